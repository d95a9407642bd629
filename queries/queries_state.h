#pragma once
// The queries subsystem's shared values.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace veltra {

class FormulaSheet;

struct QueriesState {
    // The formula-evaluation spreadsheet, alive from its opening to its
    // closing: the application, and the sheet whose first cell evaluates
    // (held by the application).
    std::unique_ptr<QObject> xl_calc_app;
    FormulaSheet* xl_calc_sheet = nullptr;

    // The query designer is being built, and its window is to get the focus.
    bool sw_sheilta_builder = false;
    bool sw_focus_sheilta_win = false;
    // The run-time items of the query menus (f_sheilta_1_i and f_sheilta_3_i
    // share the first count, f_sheilta_2_i has the second).
    int16_t g_sheilta_idx_1 = 0;
    int16_t g_sheilta_idx_2 = 0;
    // The catalogue module's own pair of counts (first query menu with its
    // twin, second query menu), following the two above.
    int16_t arr_sh_menu_count[2] = {0, 0};
    // Items of the last-run block in use (0 to 3).
    int16_t g_num_sheilta_list_last_3 = 0;
    // Each query menu's items 1 to its count by the catalogue line they
    // show (the number, and for the second menu the owner): the first item
    // of each line. Dropped when a list starts again or loses an item.
    QHash<QString, QHash<QString, int>> sheilta_menu_items;

    // The function fields of the last query definition that arrived while
    // the designer was closed: one text per output column (element n - 1
    // for column n), in the order the host sends it; the pivot export takes
    // a non-blank one, reversed, as the field's pivot code.
    QStringList arr_func_sade;

    // The totals window's merge switch (1 merged): a variable of the one
    // window object, which outlives every opening of the window, so the
    // next opening starts from the last value.
    int16_t frm_total_sh_sw_merged = 0;

    void reset();
};

QueriesState& queriesState();

} // namespace veltra
