#pragma once
// The document archive: the outside document-management program started
// with one command word and the current context, waited for until it ends.
// Until the archive is built each command starts nothing.

namespace veltra {

void DigitalArchiveSearch();
void DigitalArchiveShow();
void DigitalArchiveScanAdd();
void DigitalArchiveSignDoc();

} // namespace veltra
