#pragma once
// Reading the client's PDF files back with poppler-utils, run as the
// programs they are.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace veltra::testing {

// The standard output of a program, which must end well.
QString runProgram(const QString& program, const QStringList& arguments);

struct PdfWord {
    int page = 0; // 1-based
    QString text;
    QRectF box; // points, from the page's top left
};
// Every word of a PDF with its box (pdftotext -bbox), page by page.
QList<PdfWord> pdfWords(const QString& path);
// The words of a page, in the order read.
QStringList pdfWordTexts(const QString& path, int page);

// pdfinfo's "Pages:" and "Page size:" lines.
int pdfPageCount(const QString& path);
QStringList pdfPageSizes(const QString& path);

// One page of a PDF drawn by pdftoppm at the resolution (dots per inch),
// through a scratch file beside the PDF.
QImage pdfPageImage(const QString& path, int page, int dpi);

} // namespace veltra::testing
