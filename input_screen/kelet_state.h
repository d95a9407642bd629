#pragma once
// The state one input screen's members share: its identity and display
// mode, the counts of its fields and form controls, the field lines being
// collected, and the one-shot switches that tie the host dialogue together.
// Its records, its position in them and its field table are value types of
// their own (kelet_rows.h, kelet_paging.h, field_table.h).

#include <QList>
#include <QString>
#include <cstdint>

namespace veltra {

// One MAKE_FLD field line as it arrived.
struct field_line {
    QString name;
    QString definition;
};

struct KeletState {
    // --- Identity and mode ----------------------------------------------------
    // The host window and program names, 20 characters each: the first two
    // parts of every message header.
    QString win_name = QString(20, QLatin1Char(' '));
    QString prog_name = QString(20, QLatin1Char(' '));
    // The display mode: "zar" (grid), "rahav" (form), "criteria"
    // (query-by-example entry), "IDKUN" (update mode). Not the window
    // record's one-letter criteria switch of the same name, which stays in
    // the window table.
    QString sw_show = QStringLiteral("zar");
    // The screen kind, 8 characters: "CONSTR_Z"/"CONSTR_R" for a criteria
    // window drawn as grid or form, "ט" for a text-document window, blank
    // for an ordinary screen.
    QString sw_constr = QString(8, QLatin1Char(' '));

    // --- The field definition -------------------------------------------------
    // The field lines collected since the last DRAW_FRM; field_count of
    // them are in use.
    QList<field_line> field_lines;
    int16_t field_count = 0;
    // A definition grew past the field numbering: reported once, and the
    // lines after it dropped.
    bool sw_definition_too_long = false;
    // The number of fields, set when a definition ends.
    int16_t num_sadot = 0;
    // Form columns asked for at "BOF", and the columns the form lays out.
    int16_t num_columns_rahav = 2;
    int16_t num_cols_rahav = 2;

    // --- Geometry (twips) ---------------------------------------------------------
    // Where the grid sits in the window.
    int32_t flex_top = 0;
    int32_t flex_left = 0;
    int32_t flex_width = 9000;
    int32_t flex_height = 4500;

    // --- Form controls ----------------------------------------------------------
    int16_t num_sadot_controls = 0;
    int16_t num_line_rahav = 0;
    int16_t num_opt_sadot = 0;
    int16_t num_opt_sadot_last = 0;
    // The fields whose definition the host changed with "IDKUN_FLD".
    int16_t num_idkun_sadot = 0;
    QList<int16_t> arr_idkun_sadot;

    // --- Row and field checks ------------------------------------------------------
    // The last failed check of the current field; the focus stays while set.
    QString curr_err_key;
    // The WHERE text of the update-mode request.
    QString where_idkun;

    // --- Dialogue switches and markers ------------------------------------------
    bool sw_new_row = false;
    bool sw_new_rec_first_fld = false;
    bool sw_locked_row = false;
    bool sw_no_bdika = false;
    bool sw_end_row_pending = false;
    bool sw_line_copied = false;
    bool sw_clearing_last_row = false;
    bool t_focus_no_before = false;
    bool sw_host_set_focus = false;
    bool sw_deferred_focus = false;
    // The program itself moves or refills the grid: its events do nothing.
    bool sw_flex_busy = false;
    bool sw_opt_sadot_busy = false;
    bool sw_skip_fast_find = false;
    bool sw_focus_list_at_key_up = false;
    bool sw_keep_arrays_sized = false;
    bool sw_resize_allowed = false;
    // False while the window's height is being changed by the screen.
    bool sw_enable_resize = true;
    // True while a value that is not a yes/no letter is written into a
    // cell: the option buttons and check boxes ignore clicks meanwhile.
    bool sw_cell_update = false;
    int16_t sw_auto_size_after_show = 0;
    int16_t last_flex_key = 0;
    int16_t num_col_before_end = 0;
    int32_t last_left_col = 0;
    // The grid row of the last row dialogue.
    int16_t last_row = 0;
};

} // namespace veltra
