// The keys of the form's fields: Ctrl combinations go to the shortcuts on
// key down, the character filter on key press, and every other key to the
// central key table on key up. The table moves between fields and records,
// accepts a field on Enter, asks for a lookup, ends the row, confirms or
// leaves the window. Keys that start a host dialogue park the keyboard in
// the hidden key catcher first, so that what is typed while the host works
// is recorded and replayed later.

#include "kelet.h"
#include "kelet_keys.h"

#include "VlpTextBox.h"

#include "BufferModule.h"
#include "VORIREV.h"
#include "field_types.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_widget_colours.h"
#include "kelet_modes.h"
#include "mdl_arr_window.h"
#include "mdl_shortcuts.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "navigation.h"
#include "RowPickerWs.h"
#include "session_state.h"
#include "shell_state.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <QLineEdit>
#include <QTimer>

namespace veltra {
namespace {

using namespace kelet_keys;

// True in rahav, zar and any other view but these two. tipul_shift uses it to refuse Ctrl+S,
// Ctrl+Q and the digit shortcuts, and TipulKeyDown uses it to choose what Esc does.
bool outsideUpdateAndCriteria(const QString& mode) {
    return mode != QLatin1String("IDKUN") && mode != QLatin1String("criteria");
}

// A shortcut slot with nothing set up does nothing: its empty answer must
// not wipe the field.
bool slotSetUp(int16_t slot) {
    // Slots count from 1 and the array from 0, so slot 5 is entry 4. The range test stands first
    // because && then keeps a slot outside the range from reaching the index.
    return slot >= 1 && slot <= kShortcutSlots &&
           !vb::Trim(shellState().arr_shortcuts[size_t(slot - 1)].ExeBatchFile).isEmpty();
}

VORIREV& mainWindow() { return VORIREV::get(); }

} // namespace

// --- The field's key events ---------------------------------------------------------

void kelet::sadot_KeyDown(int16_t Index, int& KeyCode, int& Shift) {
    reported("sadot_KeyDown", [&] {
        // Shift must be Ctrl and nothing else, so Ctrl together with Shift or Alt goes no further.
        // tipul_shift works on 16-bit copies, and a change it makes to them does not come back to
        // the caller.
        if (Shift != kCtrlBit)
            return;
        int16_t shift = int16_t(Shift);
        int16_t key = int16_t(KeyCode);
        tipul_shift(shift, key, Index);
    });
}

void kelet::sadot_KeyPress(int16_t Index, int& KeyAscii) {
    reported("sadot_KeyPress", [&] {
        // While sw_locked_row is clear, a typed character goes through lock_form_field_for_key
        // first; Enter is left out. KeyAscii is a reference, so the backquote or the 0 set below
        // is what the caller gets back.
        if (KeyAscii != kEnter && !state.sw_locked_row)
            lock_form_field_for_key(Index);
        // The host's records quote with an apostrophe.
        if (KeyAscii == '\'')
            KeyAscii = '`';
        else if (KeyAscii == kEnter)
            KeyAscii = 0;
    });
}

void kelet::sadot_KeyUp(int16_t Index, int KeyCode, int Shift) {
    reported("sadot_KeyUp", [&] {
        // The recorder is called before TipulKeyDown reaches accept_field, so keys typed behind
        // this Enter are already being taken. The timer is stopped so that it cannot fire for a
        // field that is being accepted.
        if (KeyCode == kEnter) {
            StartRecoredBuffer(true);
            tmFastFind->stop();
        }
        // Ctrl combinations were the key down's.
        if (Shift == kCtrlBit)
            return;
        // With the list on screen, Down moves into it and stops here; in the central table the
        // same key would call left_sadot_rahav instead.
        if (KeyCode == kDown && ListWs->isVisible()) {
            ListWs->setFocus();
            return;
        }
        int16_t key = int16_t(KeyCode);
        int16_t shift = int16_t(Shift);
        TipulKeyDown(Index, key, shift);
    });
}

void kelet::sadot_MouseDown(int16_t Index, int Button, int, float, float) {
    reported("sadot_MouseDown", [&] {
        if (sessionState().sw_wait_continue) {
            sound(QStringLiteral("LOCKED"));
            return;
        }
        // The call gets its own copy, so Index still names the clicked field for locked_sade and
        // the popup menu, whatever happens to n.
        int16_t n = Index;
        idx_2_amuda_shura(n);
        locked_sade(Index);
        tipul_PopupMenu(kelet_widgets::element(sadot, Index)->Text(), Button);
    });
}

void kelet::sadot_Validate(int16_t Index, bool& Cancel) {
    reported("sadot_Validate", [&] {
        // A non-blank curr_err_key refuses the move out of the field and shows that message.
        // Cancel may also arrive already set; in both cases the caret goes back only if a form
        // field is still the active control.
        const QString& failed = state.curr_err_key;
        if (!vb::Trim(failed).isEmpty()) {
            display_hodaa(failed);
            Cancel = true;
        }
        if (Cancel && GetActiveControlName() == QLatin1String("sadot"))
            sadot_init_gotfocus(Index, false);
    });
}

// --- The central key table ---------------------------------------------------------

void kelet::TipulKeyDown(int16_t field, int16_t& key, int16_t& shift) {
    // The order of the tests matters: waiting for the host blocks everything, then come the texts
    // that stand for a command, the tab keys, the row lock and the modifier combinations, and last
    // the plain keys. sadot_KeyUp has already dropped plain Ctrl combinations, so the Ctrl tests
    // here serve other callers, such as BeforeTipulKeyUp.
    reported("TipulKeyDown", [&] {
        FoundationState& f = foundationState();
        if (sessionState().sw_wait_continue) {
            sound(QStringLiteral("LOCKED"));
            return;
        }
        f.sw_keep_hodaa = false;
        // The Ctrl key by itself leaves the message standing while sw_is_buffer is set; any other
        // key takes it away.
        if (!(key == kCtrl && f.sw_is_buffer))
            del_hodaa();

        VlpTextBox* control = kelet_widgets::element(sadot, field);
        // Field n is described by record n - 1, so field 1 reads arr_sade[0]. Element 0 of sadot
        // is the template and has no record of its own.
        const sade_details& record = arr_sade[field - 1];
        if (isFieldType(record, {1, 5, 257, 261})) {
            const QString text = vb::Trim(control->Text());
            // A formula may be longer than the number it gives.
            if (text == QLatin1String("=") && f.sw_math_parser_ok)
                control->setMaxLength(0);
            // A field whose whole text equals the sixth shortcut's key runs slot 6, and the
            // program's answer replaces that text. The return stands outside the slot test, so the
            // key goes no further even when slot 6 is not set up.
            const QString six = vb::Trim(shellState().g_shortcut6_key);
            if (!six.isEmpty() && six == text) {
                int16_t slot = 6;
                if (slotSetUp(slot))
                    control->setText(RunShortcutProgram(*this, slot));
                return;
            }
        }
        // A true answer means that the key has been dealt with, and the table must not act on it a
        // second time.
        if (tipul_tabs(key, shift))
            return;
        // F8 and Delete get past this point only while sw_locked_row is clear, so their cases in
        // the switch need no such test.
        if (((key == kS && shift == kCtrlBit) || key == kDelete || key == kF8) && state.sw_locked_row) {
            locked_sade(field);
            return;
        }
        if (key != kEnter && !state.sw_locked_row)
            lock_form_field_for_key(field);
        if (key == kEnd && shift == kCtrlBit) {
            end_sadot();
            return;
        }
        // tipul_shift answers plain Shift for F8 alone and does nothing for a sum of several
        // modifier bits. In rahav, Shift+End therefore stops here and does not end the row.
        if (state.sw_show == QLatin1String("rahav") && (shift == kShiftBit || shift >= 3)) {
            tipul_shift(shift, key, field);
            return;
        }

        // A reference, not a copy: after StartRecoredBuffer or another call the tests below read
        // the view as it is then.
        const QString& mode = state.sw_show;
        switch (key) {
        case kEnter:
            accept_field(field);
            break;
        case kPageUp:
            if (paging.curr_rec > 0) {
                StartRecoredBuffer(true);
                sadot_page_up();
            }
            break;
        case kPageDown: {
            StartRecoredBuffer(true);
            // Row 0 counts in Rows(), so 11 rows make 10 the last. On that row more rows are asked
            // for if t_flag_next_show is set; above it, rahav steps to the next record.
            const int lastRow = flex->Rows() - 1;
            if (lastRow == paging.currentRow() && t_flag_next_show) {
                ++paging.curr_rec;
                ask_more_rows();
            } else if (paging.currentRow() < lastRow && mode == QLatin1String("rahav")) {
                next_record(lastRow);
            }
            break;
        }
        case kHome:
            if (paging.curr_col_sade > 1)
                home_sadot();
            break;
        case kEnd: {
            StartRecoredBuffer(true);
            if (mode == QLatin1String("criteria")) {
                mainWindow().f_sql_st_Click();
            } else if (mode == QLatin1String("IDKUN")) {
                mainWindow().f_after_idkun_orech_Click();
            } else {
                // The mark is set before the Enter is simulated, because that call runs the whole
                // way through TipulKeyDown to accept_field before it returns. Fields of types 501
                // to 503 skip the Enter and go straight to tipul_end. So do other fields when
                // check_blank_line answers true and max_rows is above 1; with max_rows at 1 they
                // take the Enter in either case.
                state.sw_end_row_pending = true;
                const int16_t current = paging.curr_col_sade;
                const bool choiceField = isFieldType(arr_sade[current - 1], {501, 502, 503});
                if (!choiceField &&
                    (!check_blank_line(paging.currentRow(), QString()) || paging.max_rows <= 1))
                    sadot_KeyUp(current, kEnter, 0);
                else
                    tipul_end();
            }
            break;
        }
        case kEsc:
            if (outsideUpdateAndCriteria(mode)) {
                // A window with no program name in the window table is unloaded directly; one that
                // has a name leaves through the main window's exit command.
                if (vb::Trim(get_prog_name_arr_window(win_num)).isEmpty()) {
                    int16_t cancel = 0;
                    Form_Unload(cancel);
                } else {
                    mainWindow().f_exit_Click();
                }
            } else {
                mainWindow().f_original_screen_Click();
            }
            break;
        case kDown:
            left_sadot_rahav();
            break;
        case kUp:
            prev_sade();
            break;
        case kF8:
            if (!locked_sadot_key())
                Iturit(QStringLiteral("FIND"));
            break;
        case kF2:
            sadot_init_gotfocus(field, true);
            break;
        case kDelete:
            // An empty replacement text removes the selected characters. With sw_is_buffer clear,
            // the table does nothing more for Delete.
            if (f.sw_is_buffer)
                control->setSelText(QString());
            break;
        default:
            break;
        }
    });
}

// --- Shortcuts -----------------------------------------------------------------------

void kelet::tipul_shift(int16_t& Shift, int16_t& KeyCode, int16_t Index) {
    // Compares Shift for equality, so a combination of modifiers matches neither branch. Index is
    // used only when a digit shortcut fills a form field; in zar the target is the grid's current
    // cell.
    reported("tipul_shift", [&] {
        const QString& mode = state.sw_show;
        if (Shift == kShiftBit) {
            if (KeyCode == kF8)
                Iturit(QStringLiteral("HAKAMA"));
            return;
        }
        if (Shift != kCtrlBit)
            return;
        if (KeyCode == kS || KeyCode == kQ) {
            if (!outsideUpdateAndCriteria(mode))
                return;
            if (mode == QLatin1String("zar")) {
                const QString edited = flex->EditText();
                if (!edited.isEmpty() && edited != flex->Text()) {
                    // The cell goes back to its kept text before the host
                    // is asked: the open edit was not accepted.
                    const QString kept = rows.cell_text_at_entry;
                    // Clear empties the selected cells, so the kept text must be written after it.
                    // If the cell held 120 and the open edit says 125, the matrix, the editor and
                    // the cell text all go back to 120 before send_action runs.
                    flex->Clear(grid::ClearSelection, grid::ClearText);
                    flex->setTextMatrix(flex->Row(), flex->Col(), kept);
                    flex->setEditText(kept);
                    flex->setText(kept);
                    general().Delay(1);
                }
            }
            send_action(KeyCode);
        } else if (KeyCode == kSemicolon) {
            set_curr_date();
        } else if (KeyCode >= '1' && KeyCode <= '5') {
            if (!outsideUpdateAndCriteria(mode))
                return;
            // The digit's character code becomes the slot number: '3' is 51, less 48 for '0',
            // which gives 3. Slot 6 is reached by a field's text in TipulKeyDown, not by a digit.
            int16_t slot = int16_t(KeyCode - '0');
            if (!slotSetUp(slot))
                return;
            const QString answer = RunShortcutProgram(*this, slot);
            if (mode != QLatin1String("zar")) {
                kelet_widgets::element(sadot, Index)->setText(answer);
            } else {
                // The answer is written to the stored cell, the open editor and the current text
                // alike, so that none of them keeps the old value.
                flex->setTextMatrix(flex->Row(), flex->Col(), answer);
                flex->setEditText(answer);
                flex->setText(answer);
            }
        }
    });
}

void kelet::sadot_page_up() {
    reported("sadot_page_up", [&] {
        // The step is raised as the navigation bar's own signal, so it reaches whatever is
        // connected to that bar's PrevRec. In other views the call does nothing.
        if (state.sw_show == QLatin1String("rahav"))
            emit navigation->PrevRec();
    });
}

// --- A remembered key ------------------------------------------------------------------

void kelet::BeforeTipulKeyUp(const QString& ControlName, int16_t KeyCode, int16_t Shift, int16_t Index) {
    reported("BeforeTipulKeyUp", [&] {
        // F12 is answered first, whichever control the key was remembered for. Otherwise the name
        // must match exactly, capital letter included, and a key for any other control is dropped.
        if (KeyCode == kF12) {
            mainWindow().f_criteria_Click();
            return;
        }
        int16_t key = KeyCode;
        int16_t shift = Shift;
        if (ControlName == QLatin1String("Flex")) {
            // For the grid, a remembered End is turned into the confirm key before flex_KeyUp sees
            // it.
            if (key == kEnd)
                key = kConfirm;
            flex_KeyUp(key, shift);
        } else if (ControlName == QLatin1String("Sadot")) {
            TipulKeyDown(Index, key, shift);
        }
    });
}

// --- The key catcher -----------------------------------------------------------------------

void kelet::txtMax_KeyPress(int& KeyAscii) {
    if (KeyAscii == kEnter)
        KeyAscii = 0;
}

void kelet::txtMax_KeyUp(int KeyCode, int) {
    reported("txtMax_KeyUp", [&] {
        FoundationState& f = foundationState();
        // Enter in the key catcher counts only while sw_txt_max is set. The flag is cleared before
        // the focus moves, so a second Enter finds it off and does not move the focus again.
        if (KeyCode != kEnter || !f.sw_txt_max)
            return;
        StartRecoredBuffer(true);
        f.sw_txt_max = false;
        const QString& place = f.g_buffer_focus_ctl;
        if (place == QLatin1String("flex")) {
            flex->setFocus();
        } else if (place == QLatin1String("txt_mask_zar")) {
            if (QWidget* mask = findChild<QWidget*>(place))
                mask->setFocus();
        } else if (place == QLatin1String("sadot")) {
            // The field takes the focus back, not only its caret: the key
            // catcher is out of sight.
            const int16_t n = int16_t(f.g_buffer_focus_row);
            // Element 0 is the template, so a field to return to starts at 1. An unloaded element
            // is null and is passed over.
            if (n >= 1 && n < sadot.size() && sadot[n])
                sadot[n]->setFocus();
            sadot_init_gotfocus(n, false);
        } else if (place == QLatin1String("navigation")) {
            navigation->hide();
            navigation->show();
        }
    });
}

} // namespace veltra
