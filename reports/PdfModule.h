#pragma once
// PDF files of the reports: the preview's document or a page range of it
// written by the print layer, one file per save request, the distribution of
// a report to its recipients by e-mail and fax (the pages of a recipient
// that cannot be served printed instead), and the temporary files and
// output folders.

#include <QString>
#include <cstdint>

namespace veltra {

class frm_print;
namespace print {
class PrintPreview;
}

// Writes pages from_page to to_page (both 0: the whole document) of the
// preview into the file named, its extension replaced by ".pdf"; a folder
// that does not exist gives the temporary folder instead. The caller's name
// becomes the file written. Signs the file when asked (and not batch).
bool ConvertToPdf(print::PrintPreview& vp, QString& file_name, bool show, bool sign, bool batch, int32_t from_page,
                  int32_t to_page);
bool ConvertSavePdfRequests(frm_print& preview);
bool SendPdfEmails(frm_print& preview);
void send_pdf_email_or_fax(uint8_t send_kind, const QString& address, const QString& file_name, int32_t from_page,
                           int32_t to_page, bool batch, bool sign);

// Deletes the temporary PDF files left by earlier mailings
// ("Veltra_email_*.pdf" in the station folder, else the temporary folder);
// a file that cannot be deleted is written to the error document and the
// rest still go.
void KillAllEmailPdfFiles();
bool DeleteFileIfExists(const QString& path);

// The PDF product's version as a number without its dots (1.7.3 gives 173);
// -1 when none is known.
int16_t GetPdfCreatorVersionFromRegistry();
int16_t GetPdfCreatorVersion();
QString GetAppDataFolder();
QString GetPdfCreatorIniPath();
// PDF files are written by the print layer, so PDF output is always there.
bool IsPdfCreatorAvailable();
// Returns once the file's size has stopped changing.
void CheckFileSize(const QString& path);

// Creates the missing folders of the path and returns the path to use (a
// network path as it is; a missing drive gives the file's name in the
// station folder).
QString GetFullPathAndCreateNotExists(const QString& path);

} // namespace veltra
