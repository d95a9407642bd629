// The life of one row between two host dialogues: entering it (default
// values into a blank new row, then the row opened with the host), the one
// rule that tells a blank row, the first field that may take entry, the end
// of the row (mandatory fields, then UPDATE), the test that a key typed into
// the last key column is not another row's, and the grid row that takes a
// new record.

#include "kelet.h"
#include "kelet_letters.h"

#include "VORIREV.h"
#include "StackModule.h"
#include "VlpTextBox.h"
#include "event_guard.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_arr_window.h"
#include "mdl_flex.h"
#include "mdl_system.h"
#include "navigation.h"
#include "session_state.h"
#include "shell_state.h"
#include "vb/vb_values.h"
#include "window_update/window_update.h"

namespace veltra {
namespace {

using namespace kelet_letters;
// Passed in as the key, eight blanks make get_details_to_send look up the current row's own key in
// the form modes.
const QString kEightBlanks = QString(8, QLatin1Char(' '));

// Trailing blanks are dropped first, so a value padded to a fixed width still matches.
bool constructWindow(const QString& sw_constr) {
    const QString kind = vb::RTrim(sw_constr);
    return kind == QLatin1String("CONSTR_R") || kind == QLatin1String("CONSTR_Z");
}

// Six empty arguments overwrite the held action, so a confirmation that tipul_end stored is
// dropped rather than carried on.
void clearHeldAction() {
    update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
}

} // namespace

// --- The blank-row rule --------------------------------------------------------------

bool kelet::check_blank_line(int row, const QString& came_from) {
    // A row is blank while each cell is empty or still equals the host's value in arr_natun. With
    // a host value of "5", a cell "5" or "" leaves the row blank and "6" does not; " 5" does not
    // either, as only the trimmed text matches. For "copy_line" a differing key cell is passed
    // over.
    const StackScope trace(QStringLiteral("check_blank_line"));
    if (state.sw_show == QLatin1String("IDKUN"))
        return false;
    // A negative row stands for no row at all and counts as blank, before the grid is read.
    if (row < 0)
        return true;
    // Declared outside the try so that the report can name the field at which the reading failed.
    int i = 0;
    try {
        const bool copyLine = came_from == QLatin1String("copy_line");
        for (i = 1; i <= state.num_sadot; ++i) {
            const QString s = flex->TextMatrix(row, kelet_grid::fieldColumn(i));
            // value() gives an empty string when arr_natun is shorter than the field count, so
            // text in such a cell counts as typed.
            const QString e = rows.arr_natun.value(i - 1);
            const QString trimmed = vb::Trim(s);
            const bool key = arr_sade[i - 1].key == kYes;
            if (!trimmed.isEmpty() && trimmed != e && !key)
                return false;
            // An emptied cell passes even where the host had given a value.
            if (trimmed.isEmpty() || s == e)
                continue;
            // Only blanks around it differ from the host's value, or a key
            // field differs: a copied line's key is not the user's typing.
            if (!(key && copyLine))
                return false;
        }
    } catch (const vb::VbError& e) {
        // The row and the grid's size tell where a caller went wrong.
        reportEscaped(e.number(),
                      e.description() + QStringLiteral(" ,absolute_row=") + QString::number(row) +
                          QStringLiteral(" ,i=") + QString::number(i) + QStringLiteral(",flex.MaxRow=") +
                          QString::number(flex->Rows()) + QStringLiteral("flex.MaxCol=") +
                          QString::number(flex->Cols()),
                      QStringLiteral("check_blank_line"), false);
        // After a failure the row counts as filled, so tipul_default_values does not write
        // defaults over it.
        return false;
    }
    // With no fields the loop proves nothing, and the row is not called blank.
    return state.num_sadot > 0;
}

bool kelet::get_sw_blank_line() {
    bool blank = false;
    traced("get_sw_blank_line", [&] { blank = check_blank_line(paging.currentRow(), QString()); });
    return blank;
}

// Unlike get_sw_blank_line, this follows the grid's own current row in "zar". For "IDKUN" the row
// does not matter, since check_blank_line answers false before reading it.
bool kelet::check_if_curr_rec_is_empty() {
    bool empty = false;
    traced("check_if_curr_rec_is_empty", [&] {
        int row = 0;
        if (state.sw_show == QLatin1String("zar"))
            row = flex->Row();
        else if (state.sw_show == QLatin1String("rahav"))
            row = paging.currentRow();
        empty = check_blank_line(row, QString());
    });
    return empty;
}

// --- Entering a row ------------------------------------------------------------------------

void kelet::tipul_before_row(int16_t& last_row) {
    // Decides whether the row is blank, fills in its defaults, then opens it with the host if that
    // is still due. last_row is the caller's record of the row last opened and changes only when
    // send_before_row is about to run.
    traced("tipul_before_row", [&] {
        ShellState& shell = shellState();
        if (shell.sw_draw_frm) {
            // The host drew the window since the last entry: what it shows
            // now is the row's saved state.
            init_arr_last_row();
            init_arr_empty();
        }
        // Lowered at once, so the saved state is taken once for each drawing and not at every
        // entry.
        shell.sw_draw_frm = false;

        const QString& mode = state.sw_show;
        int tested = 0;
        if (mode == QLatin1String("zar"))
            tested = flex->Row();
        else if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN"))
            tested = paging.currentRow();
        // The verdict is taken before the defaults are written and is handed on to
        // send_before_row, which then opens the row as "EMPTY".
        bool blank = check_blank_line(tested, QString());
        tipul_default_values(blank);
        if (mode == QLatin1String("zar"))
            enabled_prev_next_command();

        const int r = paging.currentRow();
        if (r > paging.max_rows) {
            // The window holds no more records: back to the last saved row,
            // and nothing is asked of the host.
            ipus_flag_back_to_empty_row();
            flag_force_before_row = false;
            back_to_last_row();
            tipul_focus(QString(), QString::number(paging.curr_col_sade), QString(), QString(), QString(), QString());
            // Leaves before last_row is touched, so the caller still holds the row opened earlier.
            return;
        }
        // Entering the same row again sends nothing: with last_row 3 and r 3, a saved row and no
        // force flag, the else branch runs; r 4 sends BEFORE_ROW. "IDKUN" sends it at every entry.
        if (mode == QLatin1String("IDKUN") || flag_force_before_row || last_row != r || !rows.sw_last_row_saved) {
            last_row = int16_t(r);
            ipus_flag_back_to_empty_row();
            flag_force_before_row = false;
            // The main window shows the row once the host has answered.
            window_update::lock(VORIREV::loaded());
            // The field number counts from 1; send_before_row takes one off to index arr_sade.
            int16_t field = int16_t(get_idx_arr_sade().toInt());
            send_before_row(field, blank);
        } else {
            ipus_flag_back_to_empty_row();
            flag_force_before_row = false;
        }
    });
}

// Writes the starting values of a blank row into the grid first, then copies them to the form.
// "IDKUN" leaves at the first test, because check_blank_line never calls its row blank.
void kelet::tipul_default_values(bool& sw_blank_line) {
    traced("tipul_default_values", [&] {
        const int r = paging.currentRow();
        if (!sw_blank_line || r > paging.max_rows) {
            if (state.sw_show == QLatin1String("IDKUN"))
                disp_tochen_line_rahav();
            return;
        }
        const int keyCol = kelet_grid::rowKeyColumn(state.num_sadot);
        // Only a row without a key gets a number, so a second entry keeps the first one. A grid of
        // 6 rows passes 5.
        if (keyCol < flex->Cols() && vb::Trim(flex->TextMatrix(r, keyCol)).isEmpty())
            set_num_row_to_curr_row(flex->Rows() - 1, QStringLiteral("ADD"));
        for (int i = 1; i <= state.num_sadot; ++i) {
            const sade_details& field = arr_sade[i - 1];
            // The default is written as the host gave it; no word in it is
            // read as a command.
            flex_update_natun(i, field.mechdal, r);
            // Comes after the default and so wins over it: a locked column repeats the value of
            // the row above. The test for r >= 2 keeps row 0 from being copied.
            if (r >= 2 && field.sw_locked_col == kYes)
                flex_update_natun(i, flex->TextMatrix(r - 1, kelet_grid::fieldColumn(i)), r);
        }
        // Read back from the grid, so the form shows the outcome of both writes above.
        if (state.sw_show == QLatin1String("rahav"))
            for (int i = 1; i <= state.num_sadot && i < sadot.size(); ++i)
                if (sadot[i])
                    sadot[i]->setText(flex->TextMatrix(r, kelet_grid::fieldColumn(i)));
    });
}

// The force flag falls here only together with flag_back_to_empty_row; callers that need it down
// in any case clear it themselves.
void kelet::ipus_flag_back_to_empty_row() {
    traced("ipus_flag_back_to_empty_row", [&] {
        if (flag_back_to_empty_row) {
            flag_back_to_empty_row = false;
            flag_force_before_row = false;
        }
    });
}

// The result is an index from 0, or -1 when field_closed refuses each field; the other field
// numbers here count from 1. The -1 case also changes the screen: the grid modes lose their
// current-record mark, the others hand the focus to the navigation.
int16_t kelet::check_if_there_is_at_list_one_field_to_enter() {
    int16_t first = -1;
    traced("check_if_there_is_at_list_one_field_to_enter", [&] {
        for (int i = 0; i < state.num_sadot; ++i)
            if (!field_closed(i)) {
                first = int16_t(i);
                return;
            }
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar") || mode == QLatin1String("criteria")) {
            // No field takes entry: no record is shown as current.
            state.sw_deferred_focus = false;
            if (flex->Rows() > kelet_grid::kFirstRecordRow && flex->Cols() > kelet_grid::fieldColumn(1)) {
                // Raised for the Select alone; a return placed between these lines would leave it
                // raised.
                state.sw_flex_busy = true;
                flex->Select(kelet_grid::kFirstRecordRow, kelet_grid::fieldColumn(1));
                state.sw_flex_busy = false;
            }
            // Stops before the last grid row: with 6 rows, 0 to 4 are marked. Cells with the
            // "more_rows" picture keep it.
            for (int r = 0; r <= flex->Rows() - 2; ++r)
                if (flex->CellPicture(r, kelet_grid::kMarkerColumn) != QLatin1String("more_rows"))
                    flex->setCellPicture(r, kelet_grid::kMarkerColumn, QStringLiteral("no_curr_rec"));
        } else if (!navigation->isHidden()) {
            navigation->setFocus();
        }
    });
    return first;
}

void kelet::end_sadot() {
    traced("end_sadot", [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar") || mode == QLatin1String("criteria") || mode == QLatin1String("rahav") ||
            mode == QLatin1String("IDKUN"))
            tipul_focus(QString(), QString::number(state.num_sadot), QString(), QStringLiteral("ONEWAY"),
                        QStringLiteral("RIGHT"), QString());
    });
}

// --- The end of the row --------------------------------------------------------------------

void kelet::sof_shura(const QString& w_how) {
    // Tests the mandatory fields, then sends UPDATE if the window takes updates. The first missing
    // field stops the row end: nothing is sent and the focus goes to that field.
    traced("sof_shura", [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("IDKUN") || mode == QLatin1String("criteria"))
            return;
        const int r = paging.currentRow();
        if (!get_sw_locked_row() && !state.sw_no_bdika) {
            for (int i = 1; i <= state.num_sadot; ++i) {
                const sade_details& field = arr_sade[i - 1];
                // A mandatory key field is tested only when its key_blank is kNo; otherwise it may
                // stay empty.
                const bool tested = field.hova == QStringLiteral("ח") &&
                                    (field.key == kNo || (field.key == kYes && field.key_blank == kNo));
                if (!tested || !vb::Trim(flex->TextMatrix(r, kelet_grid::fieldColumn(i))).isEmpty())
                    continue;
                display_hodaa(QStringLiteral("must_data"), vb::StrReverse(field.teur));
                // The held confirmation depends on this row's end, so it must not outlive the
                // refusal.
                if (sessionState().g_continue_op == QLatin1String("ISHUR_WIN"))
                    clearHeldAction();
                if (mode == QLatin1String("rahav") || mode == QLatin1String("zar"))
                    tipul_focus(QString(), QString::number(i), QString(), QString(), QString(), QString());
                return;
            }
        }
        QString data;
        // Runs ahead of the update test, so such a window drops its held action even when no
        // UPDATE follows.
        if (constructWindow(state.sw_constr)) {
            clearHeldAction();
            tipul_make_sql(QStringLiteral("MAKE_SQL"), data);
        }
        if (get_sw_update(win_num) != kYes)
            return;
        QString key = kEightBlanks, unused;
        // The blank key asks for the current row's; its number then picks the grid row for the
        // blank test, "12" giving row 12.
        get_details_to_send(key, unused);
        set_arrbind_flex_row();
        // A blank row that ends is no longer an untouched new row.
        if (check_blank_line(int(vb::Val(key)), QString()) && !rows.arr_natun.isEmpty())
            rows.arr_natun[0] = QStringLiteral("ROW NOT EMPTY ");
        state.sw_end_row_pending = false;
        send_record(QStringLiteral("UPDATE"), w_how, QString(), data, keyed_header(key));
    });
}

// --- Keys and new rows ---------------------------------------------------------------------

bool kelet::flex_check_duplicate_key(QString& value, int& found_row) {
    // Returns true and sets found_row when another row has the same key; found_row stays -1
    // otherwise. It works only when the current field is the last key column, as the key is
    // incomplete before that.
    bool duplicate = false;
    found_row = -1;
    traced("flex_check_duplicate_key", [&] {
        const int keys = t_num_frez_cols;
        if (keys <= 0)
            return;
        const int r = paging.currentRow();
        const QString& mode = state.sw_show;
        int f = 0;
        if (mode == QLatin1String("rahav"))
            f = paging.curr_col_sade;
        else if (mode == QLatin1String("zar"))
            f = flex->Col();
        if (f != keys)
            return;
        const int c = mode == QLatin1String("zar") ? flex->Col() : f;
        // Column 0 is first saved without the new value. It gets the full key at the end, once no
        // other row has it, so a refused value never reaches it.
        flex->setTextMatrix(r, c, QString());
        flex_save_key_at_zero_col(flex, r);
        flex->setTextMatrix(r, c, value);

        // Column by column: the joined text of column 0 would make "1"+"23"
        // the same key as "12"+"3".
        QStringList key;
        // Read after the value was written back, so the last part is the new text.
        for (int k = 1; k <= keys; ++k)
            key << flex->TextMatrix(r, kelet_grid::fieldColumn(k));
        for (int other = kelet_grid::kFirstRecordRow; other < flex->Rows() && found_row < 0; ++other) {
            bool same = true;
            // Case is ignored, so "ab1" and "AB1" are the same key.
            for (int k = 1; k <= keys && same; ++k)
                same = flex->TextMatrix(other, kelet_grid::fieldColumn(k)).compare(key[k - 1], Qt::CaseInsensitive) == 0;
            if (same && other != r)
                found_row = other;
        }
        if (found_row > 0) {
            display_hodaa(QStringLiteral("exist_key"));
            if (mode == QLatin1String("zar")) {
                // The cell and its open editor both hold the refused text, so both go back to the
                // text at entry.
                flex->setTextMatrix(r, flex->Col(), rows.cell_text_at_entry);
                flex->setEditText(rows.cell_text_at_entry);
            }
            duplicate = true;
            return;
        }
        flex_save_key_at_zero_col(flex, r);
    });
    return duplicate;
}

// With key columns the place comes from the key. Without them a blank last row is used again: for
// 7 counted records the result is 7 if that row is blank, else 8.
int32_t kelet::find_no_new_line() {
    int32_t row = 0;
    traced("find_no_new_line", [&] {
        if (t_num_frez_cols >= 1) {
            row = find_no_new_line_by_key(flex).toInt();
            return;
        }
        const bool lastBlank = check_blank_line(flex->Rows() - 1, QString());
        row = lastBlank ? count_records() : count_records() + 1;
    });
    return row;
}

} // namespace veltra
