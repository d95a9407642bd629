#pragma once
// Print jobs of a page document: a PDF file, or one job on a printer of the
// registry (a file printer's next numbered PDF, or the system's printer).

#include <QString>

namespace veltra::print {

class PageDocument;

// Pages from to to (1-based, inclusive), copies times over, into a PDF
// file; false when the file cannot be written or the range holds no page.
bool writePdf(const PageDocument& document, const QString& path, int from, int to, int copies = 1);

// One job of pages from to to on the named printer; false when the printer
// is unknown or the job cannot be made.
bool printPages(const PageDocument& document, const QString& printer, int from, int to, int copies = 1);

// A finished PDF file as one job on the named printer: a file printer's
// next job is a copy of it, the system's printers get it through the print
// spooler's lp (by argument list). False when the printer is unknown or the
// job was not taken.
bool printPdfFile(const QString& pdfPath, const QString& printer);

} // namespace veltra::print
