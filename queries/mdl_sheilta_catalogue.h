#pragma once
// The host's catalogue of stored queries in the main window's query menus:
// the first query menu (f_sheilta_1_i) with its twin in the field pop-up
// (f_sheilta_3_i), and the second query menu (f_sheilta_2_i), which the open
// query designer's catalogue follows.

#include <QString>
#include <cstdint>

namespace veltra {

// One catalogue record of the host: object "ACCEPT" adds or refreshes a
// query, "DELETE" removes one; the object number says which menus (0 the
// first with its twin, 1 the second, 2 both, -1 the designer alone).
void tipul_add_delete_sheilta(const QString& obj, const QString& data, int16_t obj_num);

// Adds or refreshes the record's query in one menu (list flag 0 the first
// query menu or its twin, 1 the second) and returns the new count. count
// and previous are set to 0 when the list starts again.
int16_t sh_add_sheilta(int list_flag, int16_t& count, const QString& data, const QString& array,
                       int16_t& previous);
// Removes the DELETE record's query (number in columns 1-6, owner in 7-26)
// from one menu and returns the new count.
int16_t sh_del_sheilta(int list_flag, int16_t count, const QString& data, const QString& array);

namespace qry {
class FormulaEditor;
}

// Puts one catalogue record's query into the open designer's catalogue, or
// into its copy window's list of source queries when toCopy (the menus are
// not touched: the designer asked for these lines itself).
void add_catalogue_line_to_designer(qry::FormulaEditor& designer, const QString& data, bool toCopy);

// A query name as 20 columns, its kind marker kept.
QString get_teur_sh(const QString& name);

} // namespace veltra
