#pragma once
// The query module: the requests about stored host queries, and which input
// window is the query-parameters window.

#include <QString>
#include <cstdint>

namespace veltra {

// Asks the host to run a stored query: the calling window, the query's
// number and name, its owner and the list flag ("1" from the designer and
// the second query menu, "0" otherwise). The host answers with the query's
// records. A pivot table or report generator without the spreadsheet sends
// nothing; the request names at most 26 open screens, whole.
void sheilta_retrieve(const QString& window_name, const QString& number, const QString& name,
                      const QString& owner, const QString& list_flag);
// Asks the host for a stored definition ("READ" into the designer, "COPY"
// to another entry): the owner is the data, the entry the header's last part.
void FormulaEditor_Read_OR_COPY_Sql(const QString& request, const QString& number, const QString& name,
                                    const QString& owner, const QString& entry);

// Asks the host for a list of stored queries: "0" the main list, "1" the
// trial list; the host answers with the catalogue records.
void send_accept_sheilta(const QString& entry_code, const QString& list_flag);
// The trial list asked for once a session: true when it was asked for now.
bool get_list_sheiltot_ashaf();
// Runs the first enabled item of the list (flag "0" main, "1" trial) whose
// query number and owner are those given, blanks aside; nothing when none.
void operate_f_sheilta_i(const QString& list_flag, const QString& array, const QString& owner,
                         const QString& number);
// Clears the block of the last three queries run: its items from the last
// in use down to item 1 are unloaded, item 0 is hidden.
void ipus_g_num_sheilta_list_last_3();

// True when the trimmed window name is the query-parameters window's.
bool is_parm_sheilta_win(const QString& win_name);

// True for a query window: the name (20 characters) begins with "SH" and is
// not the query-parameters window.
bool is_sheilta(const QString& win_name);

// A query field's caption (50 characters) without the function code that
// its last two columns may hold ("»" and one of P, C, R, S, A, N); the code
// goes to marker (left as it was when there is none). Without force the code
// is taken only when the function word is the letter's Hebrew word in visual
// order.
QString get_clean_teur_sade(const QString& teur, const QString& function_word, bool force, QString& marker);
// A catalogue name (20 characters) marked a pivot table ("®" in column 20)
// or a report generator ("©").
bool is_pivote_tbl_menu(const QString& name);
bool is_operation_menu(const QString& name);
// The open designer takes its report font again for one output column.
void refresh_font_details(int16_t& col);
// Hides an open, visible designer while the host opens a window, to be
// shown again when the host brings "SQL_BUILDER" to the front.
void hide_frm_formula_editor();
// The statement line with the names of its "?PARM.name?" placeholders
// reordered, the rest as it stands.
QString FixTeurParm(const QString& line);

// Rebuilds the main window's last-three-queries menu from the last-run
// list.
void get_last_three_run_sh();

// A query record of the host (sub-operation, data, object number): the
// definition records go to the open designer or, while it is closed, to the
// totals window.
void tipul_sheilta(const QString& obj, const QString& data, int16_t obj_num);


} // namespace veltra
