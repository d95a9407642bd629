#include "print/spool_copier.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "object_factory/object_factory.h"
#include "print/page_document.h"
#include "print/print_font.h"
#include "print/print_job.h"
#include "print/printer_registry.h"
#include "print/twips_font.h"

#include <QFile>
#include <QFontMetricsF>

#include <algorithm>

namespace veltra::print {
namespace {

constexpr double kSpoolMargin = 567; // one centimetre
constexpr double kSpoolFontSize = 8;
// The smallest size a copy is shrunk to before its lines are wrapped.
constexpr double kSmallestFontSize = 5;
constexpr double kSizeStep = 0.5;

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

PrintFont spoolFont(double size) {
    PrintFont font;
    font.name = QStringLiteral("Veltra_Z2U");
    font.size = size;
    return font;
}

// The widest line at the size, in twips.
double widestLine(const QStringList& lines, double size) {
    const QFontMetricsF metrics(twipsFont(spoolFont(size)));
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

struct SpoolLayout {
    int orientation = kPortrait;
    double size = kSpoolFontSize;
};

// Every column on the paper: portrait when the widest line fits, else
// landscape, at a smaller size as far as needed and down to the smallest.
SpoolLayout spoolLayout(const QStringList& lines) {
    const double across[2] = {kA4Width - 2 * kSpoolMargin, kA4Height - 2 * kSpoolMargin};
    if (widestLine(lines, kSpoolFontSize) <= across[kPortrait])
        return {kPortrait, kSpoolFontSize};
    double size = kSpoolFontSize;
    while (size > kSmallestFontSize && widestLine(lines, size) > across[kLandscape])
        size -= kSizeStep;
    return {kLandscape, size};
}

// A line wider than the paper even at the smallest size goes on in the
// lines below it.
QStringList wrapped(const QString& line, const QFontMetricsF& metrics, double width) {
    QStringList pieces;
    QString rest = line;
    while (metrics.horizontalAdvance(rest) > width) {
        qsizetype fits = 1;
        while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= width)
            ++fits;
        pieces << rest.left(fits);
        rest = rest.mid(fits);
    }
    pieces << rest;
    return pieces;
}

} // namespace

bool tipul_copy::Copy(const QString& path, const QString& printer) {
    error_.clear();
    if (!findPrinter(printer)) {
        error_ = QStringLiteral("no printer named ") + printer;
        return false;
    }
    QFile file(folders::toNativePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file.errorString();
        return false;
    }
    const QStringList lines = spooledLines(codepage::decode(file.readAll()));
    const SpoolLayout layout = spoolLayout(lines);

    PageDocument doc;
    doc.setOrientation(layout.orientation);
    doc.MarginLeft = doc.MarginRight = doc.MarginTop = doc.MarginBottom = kSpoolMargin;
    doc.StartDoc();
    doc.Font = spoolFont(layout.size);
    doc.TextAlign = kAlignLeft;
    doc.NewPage();
    doc.CurrentX = doc.MarginLeft;
    doc.CurrentY = doc.MarginTop;
    const double pitch = layout.size * 20 * 1.25;
    const QFontMetricsF metrics(twipsFont(doc.Font));
    const double width = doc.PageWidth() - doc.MarginLeft - doc.MarginRight;
    for (const QString& line : lines) {
        for (const QString& piece : wrapped(line, metrics, width)) {
            if (doc.CurrentY + pitch > doc.PageHeight() - doc.MarginBottom) {
                doc.NewPage();
                doc.CurrentY = doc.MarginTop;
            }
            doc.CurrentX = doc.MarginLeft;
            if (piece.isEmpty())
                doc.CurrentY += pitch;
            else
                doc.Text(piece);
        }
    }
    doc.EndDoc();
    if (printPages(doc, printer, 1, doc.PageCount()))
        return true;
    error_ = QStringLiteral("the printer ") + printer + QStringLiteral(" took no job");
    return false;
}

QString tipul_copy::LastError() const { return error_; }

void register_SpoolCopier() {
    ObjectFactory::registerClass(QStringLiteral("SpoolCopier.tipul_copy"), [] { return new tipul_copy; });
}

} // namespace veltra::print
