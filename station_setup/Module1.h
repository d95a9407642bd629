#pragma once
// The settings program's small routines: its folders, the platform it runs
// on, and the text and key rules of its boxes.

#include <QString>

namespace veltra::station {

// The base folder given on the command line; empty when none was.
QString& g_base_folder();

// g_base_folder when set, else the program's folder; with add_backslash.
QString get_base_path();
// Appends the folder separator when the text does not end in one.
void add_backslash(QString& text);
// The base folder followed by "veltra_ws".
QString get_settings_folder();

// The platform identifier the program answers as: 2, a system of the NT
// family; the display-font frame of the first family stays hidden.
int get_os_platform();
// A 32-bit program on a 64-bit system.
bool is_wow64();
// A system of the later generation: the Send Key frames show.
bool is_vista_or_later();

// Whether the text ends with the ending, letter case ignored; false when
// the text is shorter.
bool ends_with_text(const QString& text, const QString& ending);
// True when the path names a file or folder; false also on any error.
bool file_exists(const QString& path);
// The key's character code kept for a digit, Backspace (8) and, when
// allowed, "-"; any other key becomes 0 (swallowed).
int digits_only_key(int key_code, bool minus_allowed);
// Removes every leading "0" ("007" becomes "7", "0" becomes empty).
QString& strip_leading_zeros(QString& text);

} // namespace veltra::station
