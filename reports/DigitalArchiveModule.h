#pragma once
// The document archive: the outside program ArgRelay.exe started with a
// command word, the user's and the session's values and, for "scan" and
// "show", the record shown in the entry's main input screen (window number
// 1), and waited for until it ends. The archive context (table, entry
// description and key fields of that screen) is set while the screen reads
// its field definitions and cleared when it closes; it shows and hides the
// record commands of the main window's archive menu.
//
// Each value is one argument of the program, never passed through a shell;
// the user's password goes on the program's standard input (one line), its
// place on the command line holding "-", since a command line can be read
// by every process of the machine.

#include <QString>

namespace veltra {

// Stores the context of the main input screen from its first key field with
// a table, or, once a context is held, the further key field (the last of
// several is kept).
void SetDigitalArchiveContext(const QString& table, const QString& entry_teur, const QString& field_name);
// Empties the context and hides the record commands.
void ClearDigitalArchiveContext();

void DigitalArchiveSearch();
// "scan" for the current record, then the user is asked to scan.
void DigitalArchiveScan();
void DigitalArchiveScanAdd();
void DigitalArchiveShow();
void DigitalArchiveSignDoc();

struct archive_key_values {
    QString key_value_1;
    QString key_value_2;
    bool found = false;
};
// The key values of the current record of the main input screen; found is
// false when there is no such screen or its first key value is blank.
archive_key_values getMainFormKeyValues();

// The archive program's folder: the program folder and "DocumentManagement".
QString GetArgRelayFolder();

} // namespace veltra
