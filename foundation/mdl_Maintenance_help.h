#pragma once
// The files of the menu of entries: an entry's help page, opened in the
// desktop's browser, and the user's menu-tree cache, replayed into the menu
// tree or searched for one entry.

#include <QString>

namespace veltra {

// The help page "H" + g_help_kod_knisa + ".htm" ("0": the general page),
// looked for in the help folder's User_Help, Special_Help and Klali in that
// order; message 29 when none has it. The help folder is the program
// folder's Veltra_Help when there is one, otherwise Veltra_Help under the
// station's HelpPath.
void open_help_knisa_file();

// The user's menu-tree cache (Tree::menu_cache_path). With w_mode false the
// cache is replayed into the menu tree, line by line as the host's menu
// records, and the list is ended. With w_mode
// true w_value is looked up: a node key (columns 6-10 of a line, compared
// trimmed and without letter case) gives the line from column 70 on (the
// description's last column and the entry code); a designation holding "g"
// found anywhere in a line gives that line's columns 6-11. Nothing found,
// or no cache: w_value stays as it is.
void GetDetailsFromMenuFile(bool& w_mode, QString& w_value);

} // namespace veltra
