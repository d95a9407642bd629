#pragma once
// The queries a user ran last in an entry: a small profile file per user and
// entry (last_sh/<user>_List_run_sh_<entry>.z2u, section "LastSheiltaList",
// key the list flag and the query number, value the time of the last run),
// and the block of the three latest in the input screen's pop-up menu
// (f_sheilta_last_three). get_last_three_run_sh, operate_f_sheilta_i and
// ipus_g_num_sheilta_list_last_3 are in mdl_sheilta.h.

#include <QDateTime>
#include <QString>

namespace veltra {

// The list file of the signed-in user and the current entry; empty when
// either name would reach outside the folder (logged).
QString get_sh_list_path();
// Records the current time as the query's last run (list flag "0" or "1").
// Nothing is written when the folder last_sh is missing.
void update_last_run_sh(const QString& list_flag, const QString& number, const QString& name,
                        const QString& user, int sw);
// Puts one line of the file into the three slots, latest first, when it is
// later than one of them.
void search_last_three_run_sh(const QString& line, QString& first, QString& second, QString& third);
// Fills the block from the slots that are not empty.
void load_last_three_sh_menu(const QString& first, const QString& second, const QString& third);
// Splits a line's key and looks the query up in its menu.
void piruk_key(const QString& line, QString& number, QString& name, QString& user, QString& list_flag,
               bool& enabled);
// Finds a query by number in a query menu's items 1 to count; the last
// match wins.
void get_caption_menu_sh(const QString& number, const QString& array, const QString& count, QString& name,
                         QString& user, bool& enabled);

// The stored time text of a run, and its reading back ("dd/MM/yyyy
// HH:mm:ss"; a two-digit year is 20yy). An invalid QDateTime when the text
// is none.
QString lastRunTimeText(const QDateTime& when);
QDateTime lastRunTime(const QString& text);

} // namespace veltra
