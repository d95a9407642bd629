// The grid's six key events. Key down decides what the grid may do on its
// own (move its current cell, open the cell editor) and does at once what
// cannot wait: the clipboard paste, the fast-find list, the deferred focus
// of Up and Down, the edit mode. Key up does the work (the key actions of
// kelet_grid_key_actions.cpp) and the grid's confirm, reached by the pseudo
// key 999: it ends the row, or in criteria entry checks every criterion and
// runs the query.

#include "kelet.h"

#include "RowPickerWs.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "field_types.h"
#include "kelet_fault.h"
#include "kelet_column_lock.h"
#include "kelet_keys.h"
#include "kelet_modes.h"
#include "mdl_flex.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QClipboard>

namespace veltra {
namespace {

using namespace kelet_keys;

// A Down in the editor asked for the fast-find list at the key's release:
// the list takes the focus when it is shown by then, and the key does no
// more.
bool listTakesKeyUp(kelet& screen) {
    if (!screen.state.sw_focus_list_at_key_up)
        return false;
    if (screen.ListWs->isVisible())
        screen.ListWs->setFocus();
    screen.state.sw_focus_list_at_key_up = false;
    return true;
}


} // namespace

bool kelet::flex_cell_may_edit() {
    int16_t col = int16_t(flex->Col());
    const int f = calc_col(QString::number(col)) - 1;
    return !state.sw_locked_row && !locked_sadot_key() && sw_allow_edit(f) && !column_locked_by_user(arr_sade, f);
}

// --- Key down --------------------------------------------------------------------

void kelet::flex_KeyDown(int& KeyCode, int Shift) {
    reported("flex_KeyDown", [&] {
        if (KeyCode == kEnter)
            tmFastFind->stop();
        if (Shift == 0) {
            if (KeyCode == kEnd) {
                int16_t key = kConfirm, shift = int16_t(Shift);
                flex_KeyUp(key, shift);
                // The confirm is the whole of the key: the grid does not
                // move to its last column after it.
                KeyCode = 0;
                return;
            }
            if (KeyCode == kUp || KeyCode == kDown || KeyCode == kPageDown || KeyCode == kPageUp) {
                foundationState().sw_is_buffer = false;
                if (KeyCode == kDown && ListWs->isVisible())
                    ListWs->setFocus();
                else if (KeyCode == kDown || KeyCode == kUp)
                    FocusTime->start();
                return;
            }
            flex->setEditable(KeyCode != kEnter && flex_cell_may_edit() ? 1 : 0);
            return;
        }
        if (KeyCode == kV) {
            if (flex_cell_may_edit() && flex->Row() >= 0 && flex->Col() >= 0) {
                QClipboard* clipboard = QApplication::clipboard();
                flex->setText(clipboard->text());
                clipboard->setText(flex->Text());
            }
            return;
        }
        int16_t shift = int16_t(Shift), key = int16_t(KeyCode);
        tipul_shift(shift, key, -1);
        KeyCode = key;
    });
}

void kelet::flex_KeyDownEdit(int, int, int& KeyCode, int Shift) {
    reported("flex_KeyDownEdit", [&] {
        const bool criteria = state.sw_show == QLatin1String("criteria");
        if (KeyCode == kEnter)
            tmFastFind->stop();
        if (!criteria && (KeyCode == kEnter || KeyCode == kEnd)) {
            ListWs->hide();
            state.sw_skip_fast_find = true;
            flex->setEditable(0);
        }
        if (KeyCode == kEnd) {
            int16_t key = kConfirm, shift = int16_t(Shift);
            flex_KeyUp(key, shift);
            KeyCode = 0;
            return;
        }
        if (!ListWs->isVisible() && !criteria && KeyCode == kDown)
            state.sw_focus_list_at_key_up = true;
    });
}

// --- Key press: the grid never takes Enter as a character, nor an apostrophe -----------

void kelet::flex_KeyPress(int& KeyAscii) {
    if (KeyAscii == kApostrophe)
        KeyAscii = kGrave;
    else if (KeyAscii == kEnter)
        KeyAscii = 0;
}

void kelet::flex_KeyPressEdit(int, int, int& KeyAscii) { flex_KeyPress(KeyAscii); }

// --- Key up ----------------------------------------------------------------------------

void kelet::flex_KeyUpEdit(int, int, int16_t& KeyCode, int16_t Shift) {
    reported("flex_KeyUpEdit", [&] {
        if (listTakesKeyUp(*this))
            return;
        if ((KeyCode == kEnter || KeyCode == kF8) && !state.sw_flex_busy) {
            QString value = flex->EditText();
            int16_t shift = Shift;
            bool from_confirm = false;
            flex_key_down_or_edit(QStringLiteral("KeyUpEdit"), KeyCode, shift, value, from_confirm);
        }
    });
}

void kelet::flex_KeyUp(int16_t& KeyCode, int16_t& Shift) {
    reported("flex_KeyUp", [&] {
        if (listTakesKeyUp(*this))
            return;
        if (Shift > 0) {
            if (KeyCode == kC) {
                QClipboard* clipboard = QApplication::clipboard();
                clipboard->clear();
                clipboard->setText(flex->Row() >= 0 && flex->Col() >= 0 ? flex->Text() : QString());
                return;
            }
            if (tipul_tabs(KeyCode, Shift))
                return;
        }
        bool from_confirm = false;
        // The real End was handled at its key down; a key released while the
        // deferred focus waits is left to it.
        if (KeyCode == kEnd || FocusTime->isActive())
            return;
        if (KeyCode == kConfirm) {
            from_confirm = true;
            KeyCode = kEnd;
        }
        if (KeyCode == kEnd) {
            ListWs->hide();
            // What the user typed into the open editor is the cell's value.
            if (flex->isEditing())
                flex->FinishEditing();
            flex_LeaveCell();
            state.sw_flex_busy = true;
            if (state.last_left_col >= 0 && state.last_left_col < flex->Cols())
                flex->setCol(int(state.last_left_col));
        }
        if (tipul_tabs(KeyCode, Shift))
            return;
        if (KeyCode == kCtrl)
            return;
        if (!state.sw_flex_busy) {
            QString value = flex->Row() >= 0 && flex->Col() >= 0 ? flex->TextMatrix(flex->Row(), flex->Col()) : QString();
            bool plain = false;
            flex_key_down_or_edit(QStringLiteral("KeyUp"), KeyCode, Shift, value, plain);
        }
        if (KeyCode != kLeft && KeyCode != kRight && KeyCode != kEnd)
            return;
        state.sw_end_row_pending = false;
        if (KeyCode != kEnd)
            return;
        state.num_col_before_end = int16_t(flex->Col());
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar")) {
            clear_curr_cell_border();
            focuse_fictive(flex->Row(), state.num_col_before_end);
            draw_curr_cell_border();
            flex_focuse_col(flex, state.num_col_before_end);
            paging.curr_col_sade = state.num_col_before_end;
            state.num_col_before_end = 0;
            state.sw_end_row_pending = true;
            const bool blank = check_blank_line(paging.currentRow(), QString());
            const int col = flex->Col();
            const bool yesNo = col >= 1 && arr_sade.contains(col - 1) && isFieldType(arr_sade[col - 1], {501, 504, 502});
            if (yesNo || (paging.max_rows > 1 && blank)) {
                tipul_end();
            } else {
                int16_t key = kEnter, shift = 0;
                QString value = flex->TextMatrix(flex->Row(), col);
                flex_key_down_or_edit(QStringLiteral("KeyUp"), key, shift, value, from_confirm);
            }
        } else if (mode == QLatin1String("criteria")) {
            locked_mouse_and_key_board(true);
            int rejected = 0;
            const int row = flex->Row();
            for (int i = 1; i <= state.num_sadot; ++i) {
                const QString text = i < flex->Cols() ? flex->TextMatrix(row, i) : QString();
                if (flex_enter_in_criteria(i, row, text, QStringLiteral("check_all_val_before_make_where_st"))) {
                    rejected = i;
                    break;
                }
            }
            if (rejected == 0) {
                if (VORIREV* main = VORIREV::loaded())
                    main->f_sql_st_Click();
                // An illegal criterion in another row sent nothing: nothing
                // will come to unlock the input.
                if (!sessionState().sw_wait_continue)
                    unlocked_mouse_and_key_board();
            } else {
                unlocked_mouse_and_key_board();
                tipul_focus(QString(), QString::number(rejected), QString(), QString(), QString(), QString());
            }
        }
    });
}

bool kelet::focusNextPrevChild(bool next) {
    // A Tab in the grid or its cell editor goes to the grid's own key
    // handling, where it is a key without an action: the focus stays on the
    // grid the user sees instead of going to a control out of sight. A grid
    // the form view hides lets it go on to the form's fields.
    QWidget* focus = QApplication::focusWidget();
    if (focus && flex && flex->isVisible() && (focus == flex || flex->isAncestorOf(focus)))
        return false;
    return QWidget::focusNextPrevChild(next);
}

} // namespace veltra
