#pragma once
// The text-file output of a report: every field written at its column into
// a line of 600 characters, each line kept in a work file in the code page
// of the system's files as it is complete while the report streams, and at
// its end the whole text written to one file, then handed to the spool
// copier for printing unless the station keeps text output in the file only.

#include <QByteArray>
#include <QString>

namespace veltra {

// The line being built is blanked and the collected text emptied.
void file_text_clear_variable();
// A field of the text report placed on its current line from its column
// (1-based) on; a width of 0 or less leaves the line as it is. The type
// code is trimmed in place; Hebrew types are put in the file's order.
void file_text_set_sade(const QString& text, int width, int col, QString& type_code);
void file_text_set_sade(const QString& text, int width, int col, const QString& type_code);
// Ends the current line: appended whole, with a line break after it for the
// letter "כ" and without one for "ל", and a blank line started.
void file_text_new_line(const QString& letter);
// Writes the collected text to the report's text file and prints it.
void file_text_create_file();
// The text collected so far, as the file will hold it before its last line
// break.
QByteArray file_text_collected();
// The written file to its printer (unless the station keeps it in the file
// only), then the end-of-printing message.
void file_text_print(const QString& path);

// The name of the report's text file as the station names it: the file of
// the report's save-text command, else the station's text file name (its
// tokens filled in when asked) in the exports folder or the temporary
// folder.
QString file_text_file_path();

} // namespace veltra
