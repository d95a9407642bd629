/*
 * Turns PDF files into words, page facts and images that tests can compare, by running command
 * line tools and parsing what they print. The readers go through runProgram, which reports a
 * failed run as a test failure but still returns whatever output there was. A broken run therefore
 * shows up twice: once here and again as an empty or short result in the caller.
 */
#include "print_test_support.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veltra::testing {

QString runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait also collects the output as it comes, so a long listing cannot block the program on
    // a full pipe. After 30 seconds it gives up and the test fails rather than hangs.
    const bool finished = process.waitForFinished(30000);
    EXPECT_TRUE(finished) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<PdfWord> pdfWords(const QString& path) {
    const QString html = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // One pattern matches both page and word tags, so the matches come in document order and each
    // word gets the number of the last page tag before it. A page match leaves the word groups
    // empty.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        words << PdfWord{page, text, QRectF(QPointF(x1, y1), QPointF(x2, y2))};
    }
    return words;
}

QStringList pdfWordTexts(const QString& path, int page) {
    QStringList texts;
    for (const PdfWord& word : pdfWords(path)) {
        if (word.page == page)
            texts << word.text;
    }
    return texts;
}

namespace {

QStringList infoLines(const QString& path, const QString& key) {
    // Given a page range, pdfinfo prints a size line for each page in it, here up to page 1000,
    // instead of one for the document.
    const QString info = runProgram(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QStringLiteral("1000"), path});
    QStringList found;
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // "Page    1 size: 842 x 595 pts (A4)" becomes "size: 842 x 595 pts (A4)", while "Pages:
        // 3" has no number after "Page" and stays whole, so one key test serves both.
        static const QRegularExpression prefix(QStringLiteral("^(Page\\s+\\d+\\s+)?"));
        QString rest = line;
        rest.remove(prefix);
        if (rest.startsWith(key))
            found << rest.mid(key.size()).trimmed();
    }
    return found;
}

} // namespace

int pdfPageCount(const QString& path) {
    const QStringList pages = infoLines(path, QStringLiteral("Pages:"));
    // -1 tells a missing line from a real count.
    return pages.isEmpty() ? -1 : pages.first().toInt();
}

QStringList pdfPageSizes(const QString& path) { return infoLines(path, QStringLiteral("size:")); }

QImage pdfPageImage(const QString& path, int page, int dpi) {
    // With -singlefile the tool adds only ".png" to this prefix, so the name to load is known:
    // page 1 of table.pdf gives table.pdf.page1.png.
    const QString prefix = path + QStringLiteral(".page") + QString::number(page);
    runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                            QString::number(page), QStringLiteral("-l"), QString::number(page),
                                            QStringLiteral("-png"), QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace veltra::testing
