#include "print/spool_copier.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "object_factory/object_factory.h"
#include "print/page_document.h"
#include "print/print_job.h"

#include <QFile>

namespace veltra::print {
namespace {

constexpr double kSpoolMargin = 567; // one centimetre
constexpr double kSpoolFontSize = 8;

QStringList spooledLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The file ends in a line break, which opens no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        line.truncate(end);
    }
    return lines;
}

} // namespace

bool tipul_copy::Copy(const QString& path, const QString& printer) {
    QFile file(folders::toNativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = spooledLines(codepage::decode(file.readAll()));

    PageDocument doc;
    doc.MarginLeft = doc.MarginRight = doc.MarginTop = doc.MarginBottom = kSpoolMargin;
    doc.StartDoc();
    doc.Font.name = QStringLiteral("Veltra_Z2U");
    doc.Font.size = kSpoolFontSize;
    doc.TextAlign = kAlignLeft;
    doc.NewPage();
    doc.CurrentX = doc.MarginLeft;
    doc.CurrentY = doc.MarginTop;
    const double pitch = kSpoolFontSize * 20 * 1.25;
    for (const QString& line : lines) {
        if (doc.CurrentY + pitch > doc.PageHeight() - doc.MarginBottom) {
            doc.NewPage();
            doc.CurrentY = doc.MarginTop;
        }
        doc.CurrentX = doc.MarginLeft;
        if (line.isEmpty())
            doc.CurrentY += pitch;
        else
            doc.Text(line);
    }
    doc.EndDoc();
    return printPages(doc, printer, 1, doc.PageCount());
}

void register_SpoolCopier() {
    ObjectFactory::registerClass(QStringLiteral("SpoolCopier.tipul_copy"), [] { return new tipul_copy; });
}

} // namespace veltra::print
