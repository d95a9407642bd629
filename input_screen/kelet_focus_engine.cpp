// The focus engine: every time the focus reaches a field or a row the screen
// decides whether the host must be told (a new row opens the row dialogue,
// a row left unsaved is offered back, a field so marked is announced with
// "BEFORE") and whether the field may keep the focus; and every move of the
// focus the program makes goes through tipul_focus. In the grid a row or
// column change reaches the engine through FocusTime_Timer: at once, or,
// while the user runs through the rows with Up and Down, once, 200 ms after
// the last move.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "LanguageModule.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "kelet_keys.h"
#include "kelet_modes.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_window.h"
#include "mdl_flex.h"
#include "mdl_screen_event.h"
#include "mdl_system.h"
#include "session_state.h"
#include "vb/vb_values.h"
#include "z2u_word.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace veltra {
namespace {

using namespace kelet_letters;
// Not a field's name: it tells tipul_focus to step from the field numbered in w_obj_num, in the
// direction of w_kivun.
const QString kNextField = QStringLiteral("NEXT_FLD");
constexpr int kFocusDelayMs = 200;

// For such a screen tipul_focus sends the focus to a text box and searches no fields, and
// back_to_last_sade leaves the form alone.
bool textDocument(const KeletState& state) { return vb::RTrim(state.sw_constr) == QStringLiteral("ט"); }

} // namespace

// The screen takes ownership of the timer. FocusTime_Timer uses it without a null test, so this
// must be called before any grid focus is deferred. The timer is only set up here, not started.
void kelet::setFocusTimer(std::unique_ptr<ScreenTimer> timer) {
    FocusTime = std::move(timer);
    FocusTime->interval = kFocusDelayMs;
    FocusTime->timeout = [this] { FocusTime_Timer(); };
}

// --- The deferred grid focus --------------------------------------------------------

void kelet::FocusTime_Timer() {
    reported("FocusTime_Timer", [&] {
        // Stopped first, so that one start gives one run, and so that a start made by the engine
        // below is not cancelled afterwards.
        FocusTime->stop();
        // Read before paging is rewritten below: this is the row being left, and afterwards
        // currentRow() already tells the new one.
        const int old = paging.currentRow();
        const QString& mode = state.sw_show;
        if (gridMode(mode)) {
            // The row is kept as two parts whose sum is the grid row: with row 11 at the top and
            // row 14 selected, curr_rec is 10 and first_row 4.
            paging.curr_rec = flex->TopRow() - 1;
            // A selected row scrolled above the top would give zero or less; first_row then keeps
            // its value.
            if (flex->Row() - paging.curr_rec > 0)
                paging.first_row = flex->Row() - paging.curr_rec;
            paging.curr_col_sade = int16_t(flex->Col());
        }
        if (paging.first_row == 0)
            paging.first_row = 1;
        // A row left beyond the grid's last row of a host program's window
        // is no row any more: no dialogue is run for it.
        if (state.sw_deferred_focus &&
            (vb::Trim(state.prog_name).isEmpty() || old <= flex->Rows() - 1 || flex->Rows() == 2))
            tipul_setfocus(-1, old, flex->Row(), int16_t(flex->Col()), QStringLiteral("flex_BeforeRowColChange"));
        flex_focuse_line(flex, flex->Row());
        flex_focuse_col(flex, flex->Col());
        const int col = flex->Col();
        // Column c shows field c - 1, so column 0 has no field and leaves the label as it was.
        if (col > 0 && gridMode(mode) && arr_sade.contains(col - 1)) {
            lbl_curr_sade->setVisible(true);
            lbl_curr_sade->setText(vb::StrReverse(arr_sade[col - 1].teur));
        }
    });
}

// --- Arrival: the row dialogue or the field entry ---------------------------------------

void kelet::tipul_setfocus(int16_t Index, int, int NewRow, int16_t NewCol, const QString& came_from) {
    // Decides between two kinds of arrival: a changed row goes through tipul_before_row, and a
    // move within the row goes to before_field. The row change is judged from state.last_row; the
    // old row passed as the second argument is not used.
    reported("tipul_setfocus", [&] {
        // Only the window that is current in the window list reacts. The names are compared as
        // fixed texts of 20 characters, so a difference in trailing blanks does not count. A
        // forced row entry passes regardless.
        if (vb::Fixed(state.win_name, 20) != vb::Fixed(get_curr_name_arr_window(), 20) && !flag_force_before_row)
            return;
        const QString& mode = state.sw_show;
        if (formMode(mode)) {
            enabled_navigation();
            // The grid's callers pass -1, for which there is no form control to prepare.
            if (came_from != QLatin1String("sadot_click") && Index > -1)
                sadot_init_gotfocus(Index, false);
        }
        int idx = get_idx_arr_sade().toInt() - 1;
        SessionState& session = sessionState();
        if (session.sw_wait_continue) {
            // The host has not answered yet; its answer brings the focus back.
            state.sw_host_set_focus = false;
            return;
        }
        // curr_screen_event and flex_curr_screen_event raise this flag for moves the program
        // makes. Such a target was already chosen, so the closed-field test is skipped. It is kept
        // in a local because the flag is lowered here and its value is needed again further down.
        const bool hostSetOnArrival = state.sw_host_set_focus;
        if (!hostSetOnArrival) {
            if (field_closed(idx) && formMode(mode)) {
                // The move itself brings the focus back into the engine.
                left_sadot_rahav();
                idx = get_idx_arr_sade().toInt() - 1;
                // The move left changes the current field, so the index is read again. Only if
                // that field is closed too is the other direction tried.
                if (field_closed(idx))
                    right_sadot_rahav();
                return;
            }
        } else {
            state.sw_host_set_focus = false;
        }
        // A criteria grid has neither a row dialogue nor a BEFORE.
        if (mode == QLatin1String("criteria"))
            return;
        if (flag_force_before_row)
            init_arr_last_row();
        // A form compares the row kept in paging, a grid the row its caller passed. In other modes
        // this stays false and only the field is entered.
        bool changed = false;
        if (formMode(mode))
            changed = state.last_row != paging.currentRow();
        else if (mode == QLatin1String("zar"))
            changed = state.last_row != NewRow;
        // Brings the first column back into view; the test on Cols() spares a grid that has no
        // column 1.
        if (NewCol == 1 && flex->Cols() > 1)
            flex->setLeftCol(1);
        // Within the same row only the field is entered. When the row changes, before_field is not
        // called from here.
        if (!changed && !flag_force_before_row) {
            before_field(Index);
            return;
        }

        // Row entry.
        const QString prog = vb::Fixed(get_prog_name_arr_window(win_num), 20);
        // The same two-part sum as currentRow(), taken for the last row: 10 and 4 mean row 14.
        const int saved = rows.last_row_first_row + rows.last_row_curr_rec;
        const int current = paging.currentRow();
        bool unsaved = false;
        if (saved != current && !state.sw_line_copied)
            unsaved = check_unsaved_lefted_row(false);
        // The user is taken back only in a window with no host program name. Returning here keeps
        // the dialogue of the new row from opening while the old one is still unsaved.
        if (saved != current && rows.sw_last_row_saved && unsaved && vb::Trim(prog).isEmpty()) {
            back_to_last_row();
            tipul_focus(QString(), QString::number(paging.curr_col_sade), QString(), QString(), QString(), QString());
            return;
        }
        // A focus the program itself asked for does not call del_hodaa; only a move by the user
        // does.
        if (!hostSetOnArrival)
            del_hodaa();
        // before_field does this for a move within a row; since a row change does not pass there,
        // it is done here.
        if (mode == QLatin1String("IDKUN") && arr_sade.contains(idx))
            pressAltShift(int32_t(vb::Val(arr_sade[idx].type)));
        tipul_before_row(state.last_row);
        if (!session.g_key_list_parms.isEmpty())
            session.sw_set_focus_pending = true;
    });
}

// --- Field entry ---------------------------------------------------------------------------

void kelet::before_field(int16_t Index) {
    // Entry into a field takes one of three ways: the host is told BEFORE, a locked column that
    // holds a value is reported as AFTER, or an empty locked column is passed over with Enter. An
    // ordinary field that asks for no BEFORE sends nothing.
    reported("before_field", [&] {
        const QString& mode = state.sw_show;
        const int col = gridMode(mode) ? flex->Col() : paging.curr_col_sade;
        int16_t index = Index;
        idx_2_amuda_shura(index);
        const int f = get_idx_arr_sade().toInt();
        QString value;
        if (formMode(mode)) {
            const QString type = arr_sade[f - 1].type;
            enabled_f_open_mizkar(type);
            pressAltShift(int32_t(vb::Val(type)));
            // On a form Index must name a loaded control. The grid's -1 is therefore valid only in
            // the grid branch.
            if (Index < 0 || Index >= sadot.size() || !sadot[Index])
                throw vb::VbError(vb::ControlNotFound);
            value = sadot[Index]->Text();
        } else if (gridMode(mode)) {
            value = flex->Text();
        }
        // idx_2_amuda_shura has normally just made curr_col_sade equal to the grid's column, so in
        // practice it is Index -1, as passed by the grid's callers, that opens this path.
        const bool gridPath =
            mode == QLatin1String("zar") && (paging.curr_col_sade != flex->Col() || Index == -1);
        if (formMode(mode) || gridPath) {
            int16_t c = int16_t(col);
            if (mode == QLatin1String("zar"))
                c = calc_col(c);
            const sade_details& r = arr_sade[c - 1];
            const bool lockedColumn = r.sw_locked_col == kYes;
            // Three conditions together: the field may be edited, it is marked for BEFORE, and
            // this entry was not silenced through set_t_focus_no_before. If one fails, the
            // locked-column branches below are tried.
            if (sw_allow_edit(c - 1) && r.bdika_bef == kYes && !state.t_focus_no_before) {
                QString key(8, QLatin1Char(' ')), m;
                get_details_to_send(key, m);
                tipul_FixTeur(QStringLiteral("before_field"), r.name, value, r.type, c - 1);
                if (lockedColumn)
                    // After the host's answer Enter moves on past the column the
                    // user locked.
                    update_globals_for_continue(QStringLiteral("PRESS_KEY"), QString(), QString::number(flex->Col()),
                                                QStringLiteral("ENTER"), QString(), WindowCaptionFrom4gl);
                subtraction_achuz(value, r.type);
                // value is a local copy, so turning it round changes what is sent and not what the
                // field shows.
                if (r.type == QLatin1String("555"))
                    value = vb::StrReverse(value);
                send_record(QStringLiteral("BEFORE"), r.name, QString::number(f), value, full_header(key, m));
            } else if (lockedColumn && !value.isEmpty()) {
                // The user cannot change a locked value, so it is reported as accepted on arrival,
                // without waiting for Enter.
                send_after_field(int16_t(f), value);
            } else if (lockedColumn) {
                // An empty locked field has nothing to report as accepted, and
                // the user cannot type into it: it is passed over as Enter
                // there does (with the field's own checks), once this entry
                // into it has run its course.
                QTimer::singleShot(0, this, [this, f, col] {
                    reported("before_field", [&] {
                        // Before this runs a request to the host may have started or the focus may
                        // have moved on; the Enter would then act on another field, so it is
                        // dropped.
                        if (sessionState().sw_wait_continue || f != get_idx_arr_sade().toInt())
                            return;
                        int16_t key = kelet_keys::kEnter, shift = 0;
                        // The grid's column is compared as well, because get_idx_arr_sade gives 1
                        // for both column 0 and column 1 and f cannot tell them apart.
                        if (formMode(state.sw_show))
                            TipulKeyDown(int16_t(f), key, shift);
                        else if (gridMode(state.sw_show) && flex->Col() == col)
                            press_grid_key(key, shift);
                    });
                });
            }
        }
        state.t_focus_no_before = false;
    });
    // Lowered again outside the handler: a fault above skips the first reset, and the flag would
    // then silence the BEFORE of the next field entered.
    state.t_focus_no_before = false;
}

// Silences one field entry at most: before_field lowers the flag on its way out, even when no
// BEFORE was due.
void kelet::set_t_focus_no_before(bool value) { state.t_focus_no_before = value; }

// --- Moving the focus --------------------------------------------------------------------

void kelet::tipul_focus(const QString& w_obj, const QString& w_obj_num, const QString& w_data,
                        const QString& w_sug_tipul, const QString& w_kivun, const QString& w_row) {
    // The target may be a field number, NEXT_FLD, or a field's name. The grid branches mostly
    // finish the move themselves; a form first turns the target into an index, then looks for an
    // open field from there.
    reported("tipul_focus", [&] {
        const QString& mode = state.sw_show;
        if (textDocument(state)) {
            const bool rich = arr_sade.contains(0) && (vb::Trim(arr_sade[0].type) == QLatin1String("15") ||
                                                       vb::Trim(arr_sade[0].type) == QLatin1String("16"));
            if (rich && txt_sade_txt)
                txt_sade_txt->setFocus();
            else
                txt_sade_txt_old->setFocus();
            return;
        }
        // While the end of a row is pending, a step to the next field finishes the row instead of
        // moving.
        if (w_obj == kNextField && state.sw_end_row_pending) {
            tipul_end();
            return;
        }
        // Taken before update_w_row is called, for the comparison with the target row below.
        const int first = paging.first_row;
        QString row = w_row;
        update_w_row(row);
        // With no field open to entry there is no target, so nothing moves.
        if (check_if_there_is_at_list_one_field_to_enter() < 0)
            return;
        QString obj = w_obj;
        // A usable number takes the place of the name: an empty name with "1" aims at field 1. An
        // empty text, "0" or a text that is no number leaves the name in force. For NEXT_FLD the
        // number is only the starting point.
        if (!w_obj_num.isEmpty() && w_obj_num != QLatin1String("0") && vb::IsNumeric(w_obj_num) && obj != kNextField)
            obj = w_obj_num;
        bool next_row = false;
        int i = 0;
        const int gridRow = vb::IsNumeric(row) ? int(vb::Val(row)) : flex->Row();
        if (vb::IsNumeric(obj)) {
            const int n = vb::CInt(QStringView(obj));
            if (n > state.num_sadot)
                return;
            if (gridMode(mode)) {
                if (sw_allow_edit(n - 1)) {
                    flex_curr_screen_event(QStringLiteral("set_focus"), gridRow, n, QString());
                    return;
                }
                // A closed cell cannot take the entry, but the search needs a column to start
                // from. The selection is put there quietly and flex_focus_next_fld goes on from
                // it; the empty argument lets that search end the row.
                focuse_fictive(gridRow, n);
                // Makes tipul_setfocus run the row entry even if it sees no change of row.
                if (gridRow != first)
                    flag_force_before_row = true;
                flex_focus_next_fld(QString());
                return;
            }
            if (formMode(mode)) {
                i = n - 1;
                obj = arr_sade[i].name;
            }
        } else if (obj == kNextField) {
            if (vb::IsNumeric(w_obj_num)) {
                const int n = vb::CInt(QStringView(w_obj_num));
                // Puts the selection on the starting column first, because the grid's stepping
                // reads the column from the grid and not from an argument.
                if (mode == QLatin1String("zar"))
                    focuse_fictive(flex->Row(), n);
                else if (formMode(mode))
                    paging.curr_col_sade = int16_t(n);
            }
            if (gridMode(mode)) {
                const QString direction = vb::Trim(w_kivun);
                if (direction.isEmpty() || direction == QLatin1String("LEFT"))
                    flex_focus_next_fld(w_sug_tipul);
                else if (direction == QLatin1String("RIGHT"))
                    flex_focus_prev_fld();
                return;
            }
            if (formMode(mode)) {
                find_next_fld(i, obj, w_obj_num, w_data, w_kivun);
                // Lets the search run off the end of the form, so that leaving the last open field
                // ends the row.
                if (w_sug_tipul == QLatin1String("ONEWAY"))
                    next_row = true;
            }
        } else {
            i = find_in_vb(obj);
            if (mode == QLatin1String("zar") && sw_allow_edit(i)) {
                // The field's own column (its number), not the one before it.
                flex_curr_screen_event(QStringLiteral("set_focus"), flex->Row(), i + 1, QString());
                return;
            }
        }
        // In these two modes the search turns round at the ends instead of ending the row.
        if (mode == QLatin1String("IDKUN") || mode == QLatin1String("criteria"))
            next_row = false;
        find_next_fld_to_set_focus(obj, i, w_kivun, next_row);
        // An index equal to num_sadot means no open field was found, and the row ends only if that
        // was allowed. An index of -1 matches neither branch, and the focus stays.
        if (i >= state.num_sadot) {
            if (next_row)
                sof_shura(QStringLiteral("EOL"));
        } else if (i >= 0) {
            find_idx_field_to_focus(i);
        }
    });
}

// --- Moves of the grid without its events ------------------------------------------------------

void kelet::focuse_fictive(int32_t w_row, int32_t w_col) {
    // Moves the selection and the current field together without asking for a focus: the busy flag
    // is up around Select, and every way out below lowers it again.
    reported("focuse_fictive", [&] {
        state.sw_flex_busy = true;
        int16_t wc = int16_t(w_col);
        const int c = calc_col(wc);
        // The border is cleared only when the cell really changes.
        if (c != flex->Col() || w_row != flex->Row())
            clear_curr_cell_border();
        // A cell outside the grid is written to the log and the move is dropped; the selection and
        // the current field keep their values.
        if (w_row < 0 || w_row >= flex->Rows() || c >= flex->Cols() || c < 0) {
            write_err_doc_line(0, QStringLiteral("kelet:focuse_fictive,  w_col=%1, w_c = %2, w_row = %3")
                                      .arg(w_col)
                                      .arg(c)
                                      .arg(w_row));
            state.sw_flex_busy = false;
            return;
        }
        flex->Select(w_row, c);
        paging.curr_col_sade = int16_t(w_col);
        // A form's fields count from 1, so column 0 stands for the first field.
        if (formMode(state.sw_show) && paging.curr_col_sade == 0)
            paging.curr_col_sade = 1;
        state.sw_flex_busy = false;
        // Keeps the text the cell had on arrival, read after the selection has moved to it.
        rows.cell_text_at_entry = flex->TextMatrix(w_row, c);
    });
}

void kelet::flex_force_before_row(int w_row) {
    reported("flex_force_before_row", [&] {
        // With this down FocusTime_Timer runs no row dialogue for the selection made here.
        state.sw_deferred_focus = false;
        state.sw_flex_busy = true;
        clear_curr_cell_border();
        // A grid without that row (no record yet) has no row to hold.
        if (w_row >= 0 && w_row < flex->Rows())
            flex->Select(w_row, kelet_grid::kMarkerColumn);
        state.sw_flex_busy = false;
    });
}

// --- The host's FOCUS_LINE -----------------------------------------------------------------------

int16_t kelet::focus_line(const QString& w_row) {
    // Takes a row number or "EOF" and moves to the first open field of that row, searching from
    // the current field on.
    reported("focus_line", [&] {
        int16_t col = 1;
        if (paging.curr_col_sade != 0) {
            int16_t n = paging.curr_col_sade;
            col = calc_col(n);
        }
        const QString& mode = state.sw_show;
        if (mode != QLatin1String("rahav") && mode != QLatin1String("zar"))
            return;
        const int last = flex->Rows() - 1;
        // "EOF" means a place to type a new record: new_record() if the last row is blank, else
        // the last row itself. With 6 grid rows that is a second call with "5".
        if (w_row == QLatin1String("EOF")) {
            if (check_blank_line(last, QString()))
                new_record();
            else
                focus_line(QString::number(last));
            return;
        }
        const int r = vb::CInt(QStringView(w_row));
        // A row beyond the grid is ignored, and the caller gets the unchanged current row.
        if (r > last)
            return;
        // Lowered before setRow, so that the change of row does not start the engine through the
        // timer; tipul_focus below makes the move.
        state.sw_deferred_focus = false;
        flex->setRow(r);
        flex_focuse_line(flex, r);
        const int16_t f = find_first_sade_to_focus(col);
        // A form shows one record, so first_row is 1 and curr_rec holds the rest: row 7 is 6 + 1.
        // This must precede tipul_focus, which is given currentRow().
        if (mode == QLatin1String("rahav")) {
            paging.curr_rec = int16_t(r - 1);
            paging.first_row = 1;
        }
        tipul_focus(QString::number(f), QString::number(f), QString(), QString(), QString(),
                    QString::number(paging.currentRow()));
        if (mode == QLatin1String("rahav"))
            disp_tochen_line_rahav();
    });
    // Read after the handler, so a row is returned even when the move was refused or failed.
    return int16_t(paging.currentRow());
}

// --- The focus back to the current field --------------------------------------------------------------

void kelet::back_to_last_sade() {
    reported("back_to_last_sade", [&] {
        if (state.num_sadot <= 0)
            return;
        // A number beyond the fields falls back to the first field.
        if (paging.curr_col_sade > state.num_sadot)
            paging.curr_col_sade = 1;
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("rahav")) {
            if (textDocument(state))
                return;
            const int n = paging.curr_col_sade;
            VlpTextBox* field = n >= 0 && n < sadot.size() ? sadot[n] : nullptr;
            // A hidden or disabled control is left alone, and no other field is looked for.
            if (field && field->isEnabled() && field->isVisible())
                field->setFocus();
        } else if (mode == QLatin1String("zar")) {
            // Selecting the same cell again also refreshes the current field and the remembered
            // cell text.
            if (flex->isEnabled() && flex->isVisible())
                focuse_fictive(flex->Row(), flex->Col());
        }
    });
}

void kelet::prepare_to_focuse_exist_record(int16_t n) {
    reported("prepare_to_focuse_exist_record", [&] {
        // Record 0 stands for none, and paging goes back to its first row.
        if (n == 0) {
            paging.prepare_to_first_row();
            return;
        }
        if (state.sw_show == QLatin1String("zar")) {
            // Raised as a VB error, which is reported, because a C++ remainder by zero is
            // undefined and could not be caught.
            if (paging.num_rows_in_screen == 0)
                throw vb::VbError(vb::DivisionByZero);
            paging.curr_rec = int16_t(n % paging.num_rows_in_screen);
            paging.first_row = 1;
        } else if (state.sw_show == QLatin1String("rahav")) {
            paging.curr_rec = n;
            paging.first_row = 1;
        }
    });
}

} // namespace veltra
