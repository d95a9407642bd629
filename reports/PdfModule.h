#pragma once
// PDF files of the reports: making, mailing and their temporary copies.

#include <QString>

namespace veltra {

// The full path of a PDF file to be written. The PDF output is not built
// yet: the path is kept as the host's form gives it.
QString GetFullPathAndCreateNotExists(const QString& path);

// Deletes the temporary PDF files left by earlier mailings
// ("Veltra_email_*.pdf" in the temporary folder); a file that cannot be
// deleted is written to the error document and the rest still go.
void KillAllEmailPdfFiles();

} // namespace veltra
