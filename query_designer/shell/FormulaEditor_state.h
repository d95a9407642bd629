#pragma once
// The state values of one designer control: what its members expose or
// depend on beside the texts of its visible elements.

#include "dictionary/dictionary_files.h"
#include "dictionary/dictionary_names.h"
#include "dictionary/catalogue_tree.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace veltra::qry {

struct FormulaEditorState {
    bool ShowKnisaFlg = false;
    QString sw_auto;          // the yes letter while the statement is the generated one
    QString no_knisa;         // menu entry the query belongs to
    int num_duv = 0;          // generator whose dictionary is loaded; -1 the general one
    QString StatusForRead;    // "REGULAR", "HATAKA", "DUV_LIST" or "EnterChanged"
    QString login_user;       // the signed-in user given to Load_Editor
    QString sw_UpAdd;         // "ADD" or "UPDATE"
    bool sql_set_flag = false;  // the control itself writes the statement box
    bool type_set_flag = false; // type_sheilta (let) changes the type list
    qint32 help_idx = 0;

    // Shared values Load_Editor sets.
    QString curr_path;
    QString default_parm_iturit_path;
    int optimal_width = 0;
    int optimal_height = 0;
    int curr_h_res = 0;
    int curr_v_res = 0;
    int res_factor_1020 = 0;
    int res_factor_615 = 0;
    QString curr_tree;

    // The tables of the loaded generator dictionary (none for the general
    // one), for the statement builder's aliases and joins.
    std::vector<duv_table_rec> arr_duv_tables;
    int32_t duv_tables_count = 0;
    // The tables, fields and aliases of the loaded dictionary.
    DictionaryNames dictionary_names;

    // The statement the builder made last: a hand edit that differs from it
    // turns sw_auto into the no letter.
    QString last_auto_sql;
    // The statement box enlarged by its zoom, and the height it had before:
    // the zoom alone knows its state, whatever height a screen gave the box.
    bool formula_zoomed = false;
    double formula_normal_height = 0;
    // The height each catalogue tree had when its button enlarged it (the
    // layout's own, rescaled for the screen), by the tree's element name.
    QHash<QString, double> tree_normal_heights;
    // Rows of the screen tree when it was first finished; parameter nodes
    // added later lie below.
    int screen_base_rows = 0;

    // Catalogue trees and the generator window.
    // The builder's placing state and folders, one set for the four trees.
    catalogue_builder tree_builder;
    // While set, a pick in the generator tree raises no AfterSelecetDuv.
    bool sw_no_duv_event = false;
    // The dictionary tree's font: the station's font for Z2U text.
    QString z2u_font = QStringLiteral("Zivori_D2I_rod_2");

    // Tool bar, tabs and query type.
    bool sw_copy_not_saved = false;    // a copied query is not saved yet
    bool sw_fill_type_list = false;    // the type list is being filled: no questions
    bool sw_quiet_type_change = false; // code sets the type: its click does nothing more
    int current_tab = 0;               // the tab SSTab1_Click hands over as the previous one
    // Errors the members' trap reported so far: a save check that ended in
    // one has no answer to go by.
    int trapped_errors = 0;

    // The header, the catalogue and the copy window.
    // The automatic letter of the query the copy window copied last.
    QString sw_auto_copy;

    // Definition grids in use.
    // The grid column and row under the pointer at the last right press in
    // a definition grid, for the pop-up menus' commands.
    int16_t mouse_col = 0;
    int16_t mouse_row = 0;
    // The alias of each table of the sort grid's last table list, in list
    // order.
    QStringList arr_table_alias;
    // The formula text of each item of the spreadsheet-function list.
    QStringList arr_excel_formula;

    // The parameters grid: the cell under the mouse at the last right-button
    // press in a definition grid, and the cell the current cell left last.
    int parms_left_row = -1;
    int parms_left_col = -1;
};

} // namespace veltra::qry
