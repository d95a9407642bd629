/*
 * Turns a page range into a PDF file or a printer job. The public functions settle the printer and
 * the page list first; both drawing routes then share one painting loop and differ there in the
 * scale from twips to device units. A finished PDF is not drawn again but copied or handed to lp.
 */
#include "print/print_job.h"

#include "print/page_document.h"
#include "print/page_items.h"
#include "print/page_renderer.h"
#include "print/printer_registry.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace veltra::print {
namespace {

// A QPageSize is given upright, short side first, and the orientation turns it; 20 twips make a
// point. A page of 15840 by 12240 twips becomes 612 by 792 points, landscape.
QPageLayout layoutOf(const Page& page) {
    const QSizeF points(std::min(page.width, page.height) / 20, std::max(page.width, page.height) / 20);
    return QPageLayout(QPageSize(points, QPageSize::Point), page.width > page.height ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// The pages of a job, each range once per copy.
QList<int> jobPages(const PageDocument& document, int from, int to, int copies) {
    QList<int> pages;
    from = std::max(from, 1);
    // A range wholly outside the document gives an empty list, which callers must catch before
    // paintJob takes pages.first().
    to = std::min(to, document.PageCount());
    for (int c = 0; c < std::max(copies, 1); ++c) {
        for (int p = from; p <= to; ++p)
            pages << p;
    }
    return pages;
}

// Paints the pages on a device whose page layout follows each page.
template <typename Device>
bool paintJob(Device& device, const PageDocument& document, const QList<int>& pages, double unitsPerTwip) {
    // The first page's layout must be set before begin() opens that page; each later one takes
    // effect at the newPage() after it.
    device.setPageLayout(layoutOf(document.page(pages.first())));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(layoutOf(document.page(pages[i])));
            device.newPage();
        }
        painter.save();
        painter.scale(unitsPerTwip, unitsPerTwip);
        paintPage(painter, document, pages[i]);
        painter.restore();
    }
    return painter.end();
}

} // namespace

bool writePdf(const PageDocument& document, const QString& path, int from, int to, int copies) {
    const QList<int> pages = jobPages(document, from, to, copies);
    if (pages.isEmpty())
        return false;
    QPdfWriter writer(path);
    // At 1440 dots per inch a device unit is one twip, hence the scale of 1.0 below.
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("VeltraPlus"));
    return paintJob(writer, document, pages, 1.0);
}

bool printPages(const PageDocument& document, const QString& printer, int from, int to, int copies) {
    const std::optional<Printer> target = findPrinter(printer);
    if (!target)
        return false;
    if (target->file)
        return writePdf(document, nextJobPath(target->name), from, to, copies);
    // One pass here, since setCopyCount leaves the repeating to the printer; passing copies as
    // well would turn 3 copies into 9.
    const QList<int> pages = jobPages(document, from, to, 1);
    if (pages.isEmpty())
        return false;
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(target->name);
    device.setFullPage(true);
    device.setCopyCount(std::max(copies, 1));
    return paintJob(device, document, pages, device.resolution() / 1440.0);
}

bool printPdfFile(const QString& pdfPath, const QString& printer) {
    const std::optional<Printer> target = findPrinter(printer);
    if (!target || !QFile::exists(pdfPath))
        return false;
    if (target->file)
        return QFile::copy(pdfPath, nextJobPath(target->name));
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return false;
    QProcess spooler;
    // The -- ends lp's options, so a path that starts with a dash is still read as a file.
    spooler.start(lp, {QStringLiteral("-d"), target->name, QStringLiteral("--"), pdfPath});
    return spooler.waitForFinished(30000) && spooler.exitStatus() == QProcess::NormalExit && spooler.exitCode() == 0;
}

} // namespace veltra::print
