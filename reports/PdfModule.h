#pragma once
// PDF files of the reports: making, mailing and their temporary copies.

namespace veltra {

// Deletes the temporary PDF files left by earlier mailings
// ("Veltra_email_*.pdf" in the temporary folder); a file that cannot be
// deleted is written to the error document and the rest still go.
void KillAllEmailPdfFiles();

} // namespace veltra
