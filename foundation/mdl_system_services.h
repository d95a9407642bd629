#pragma once
// Small services of the system module: a free name for an export file,
// whether a field value is a document or web address, document paths kept
// relative to the station's base folder, and the warning on an unlikely
// year; the column chooser's opener, the keyboard language shown in the
// menu and whether a window of a given title is open.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace veltra {

// Changes the name into one under which no file exists yet: report.csv,
// then report_1.csv, report_2.csv and so on.
void set_excel_file_follow_name(QString& file_name);

// Sets is_link when the value is a document or a web address (beginning
// "www", or an http or https address); never clears it. An executable is
// never taken for a document.
void check_whether_doc_or_address(const QVariant& value, bool& is_link);
// The same test of a text, as the grid's cell writers ask it of every value.
bool is_doc_or_address(const QString& text);

// "save": a path under the station's base folder becomes relative to it
// (the base folder replaced by "\"); "open": a path beginning with "\" gets
// the base folder back in front. Any other mode changes nothing.
void tipul_path_shaich_file(QString& path, const QString& mode);

// For a date field with a four-digit year: asks whether to go on when the
// year lies a hundred years or more from this one. The answer (6 Yes,
// 7 No), or 0 when nothing was asked.
int16_t check_reasonable_year(const QVariant& field_type, const QString& format, const QString& value);

// Opens the column chooser for the active input screen, modally, for the
// grid command named ("print_flex" or "group_flex"); the screen fills it.
void open_frm_cols_to_select(const QVariant& caller);

// Shows the keyboard language in force in the main window's language menu:
// English checks f_lan_eng and offers "עברית" on f_lan_eng_heb, Hebrew the
// reverse; any other layout changes nothing.
void update_curr_language();

// True when one of the program's top-level windows has exactly this title.
bool is_window_title_exist(const QString& title);

} // namespace veltra
