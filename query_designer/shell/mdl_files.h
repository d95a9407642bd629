#pragma once
// The designer's file services: INI values in the code page of the system's
// files, the library's own folder and the temporary folder.

#include <QString>

namespace veltra::qry {

// The value of key in section; the default when the file, the section or the
// key is missing or the value is empty or blanks only. At most 9999
// characters come back.
QString read_ini_value(const QString& section, const QString& key, const QString& file, const QString& defaultValue);

// Writes the value, creating the file and the section when missing; a
// failure is silent.
void write_ini_value(const QString& section, const QString& key, const QString& value, const QString& file);

// The folder of the control's library file, ending in one separator.
QString get_curr_path();

// The temporary folder followed by one separator and the file name.
QString get_windows_temporary_path(const QString& fileName);

} // namespace veltra::qry
