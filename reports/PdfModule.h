#pragma once
// PDF files of the reports: making, mailing and their temporary copies.

#include <QString>
#include <cstdint>

namespace veltra {

namespace print {
class PrintPreview;
}

// The full path of a PDF file to be written. The PDF output is not built
// yet: the path is kept as the host's form gives it.
QString GetFullPathAndCreateNotExists(const QString& path);

// Deletes the temporary PDF files left by earlier mailings
// ("Veltra_email_*.pdf" in the temporary folder); a file that cannot be
// deleted is written to the error document and the rest still go.
void KillAllEmailPdfFiles();

// The preview's outputs as PDF. Until the PDF product is driven, the print
// layer writes the file itself: PDF output is always possible, no product
// version is known (-1), the file of the document (or of the page range,
// 0 and 0 the whole document) is written, and the e-mail and fax calls
// make the PDF in the temporary folder and go no further.
bool IsPdfCreatorAvailable();
int16_t GetPdfCreatorVersion();
bool ConvertToPdf(print::PrintPreview& vp, QString& file_name, bool show, bool sign, bool batch, int16_t from_page,
                  int16_t to_page);
bool SendReportPdfByMailClient(print::PrintPreview& vp);
bool SendReportPdfByFax(print::PrintPreview& vp);

} // namespace veltra
