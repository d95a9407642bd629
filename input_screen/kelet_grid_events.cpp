// The input screen's answer to its grid's events: the current-cell border
// and the current-record picture follow the cursor, each cell remembers its
// text at entry, editing and its length follow the field's rights, every
// cell move reaches the focus engine through the deferred timer, the edit
// text starts fast find and shortcut 6, the option buttons stay over their
// cells, tool tips and the scroll tip, the right-click menus, and the keys
// typed ahead while the screen waited are replayed. The grid raises a move
// as BeforeRowColChange (which may cancel) → LeaveCell → RowColChange →
// EnterCell; while the program moves the grid itself sw_flex_busy keeps
// most of these handlers quiet.

#include "kelet.h"

#include "BufferModule.h"
#include "LanguageModule.h"
#include "RowPickerWs.h"
#include "VORIREV.h"
#include "command_registry.h"
#include "event_guard.h"
#include "field_types.h"
#include "foundation_state.h"
#include "control_place.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "kelet_column_lock.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "kelet_modes.h"
#include "mdl_Maintenance.h"
#include "mdl_screen_event.h"
#include "mdl_shortcuts.h"
#include "mdl_system.h"
#include "shell_state.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QRadioButton>
#include <memory>

namespace veltra {
namespace {

// A row that shows this picture keeps it when the cursor leaves; other rows get the next one.
const QString kMoreRows = QStringLiteral("more_rows");
const QString kNoCurrRec = QStringLiteral("no_curr_rec");
// The current-cell border: its colour and its widths (left, top, right,
// bottom, between the cells vertically and horizontally).
constexpr int32_t kBorderColor = 240 + 0 * 256 + 6 * 65536;

} // namespace

// --- The connections ---------------------------------------------------------------

void kelet::connect_grid_events() {
    using grid::FlexGrid;
    // Wraps a handler so that it runs inside guarded under its event's name. The arguments are
    // passed on as they come, so a handler that takes a reference, such as a key code or a cancel
    // flag, changes the grid's own variable.
    auto on = [this](const char* name, auto&& handler) {
        return [this, label = QString::fromLatin1(name), handler](auto&&... args) {
            guarded(label, [&] { handler(args...); }, false);
        };
    };
    // The grid acts on many keys as they come up. A key that went down in
    // another window, which closed on it (Escape in a dialog), comes up in
    // the grid the keys went back to: only a key that went down here acts.
    auto down = std::make_shared<QSet<int>>();
    // The key is recorded before the handler runs, because the handler gets it by reference and
    // may change it. The four key handlers share one set, and their copies of the pointer keep it
    // alive.
    connect(flex, &FlexGrid::KeyDown, this, on("flex_KeyDown", [this, down](int& k, int s) {
                down->insert(k);
                flex_KeyDown(k, s);
            }));
    // Goes into the same set as the keys outside editing, since a key that opens or ends an edit
    // can go down in one state and come up in the other.
    connect(flex, &FlexGrid::KeyDownEdit, this, on("flex_KeyDownEdit", [this, down](int r, int c, int& k, int s) {
                down->insert(k);
                flex_KeyDownEdit(r, c, k, s);
            }));
    connect(flex, &FlexGrid::KeyPress, this, on("flex_KeyPress", [this](int& a) { flex_KeyPress(a); }));
    connect(flex, &FlexGrid::KeyPressEdit, this,
            on("flex_KeyPressEdit", [this](int r, int c, int& a) { flex_KeyPressEdit(r, c, a); }));
    // Taking the key out of the set lets one release act once, however often the key repeated
    // while it was held.
    connect(flex, &FlexGrid::KeyUp, this, on("flex_KeyUp", [this, down](int& k, int s) {
                if (!down->remove(k))
                    return;
                // The handler works on 16-bit copies, so its change to the key has to be copied
                // back for the grid to see it; a change to shift is dropped.
                int16_t key = int16_t(k), shift = int16_t(s);
                flex_KeyUp(key, shift);
                k = key;
            }));
    connect(flex, &FlexGrid::KeyUpEdit, this, on("flex_KeyUpEdit", [this, down](int r, int c, int& k, int s) {
                if (!down->remove(k))
                    return;
                int16_t key = int16_t(k);
                flex_KeyUpEdit(r, c, key, int16_t(s));
                k = key;
            }));
    connect(flex, &FlexGrid::BeforeRowColChange, this,
            on("flex_BeforeRowColChange",
               [this](int r0, int c0, int r1, int c1, bool& cancel) { flex_BeforeRowColChange(r0, c0, r1, c1, cancel); }));
    connect(flex, &FlexGrid::LeaveCell, this, on("flex_LeaveCell", [this] { flex_LeaveCell(); }));
    connect(flex, &FlexGrid::RowColChange, this, on("flex_RowColChange", [this] { flex_RowColChange(); }));
    connect(flex, &FlexGrid::EnterCell, this, on("flex_EnterCell", [this] { flex_EnterCell(); }));
    connect(flex, &FlexGrid::BeforeEdit, this,
            on("flex_BeforeEdit", [this](int r, int c, bool& cancel) { flex_BeforeEdit(r, c, cancel); }));
    connect(flex, &FlexGrid::StartEdit, this,
            on("flex_StartEdit", [this](int r, int c, bool& cancel) { flex_StartEdit(r, c, cancel); }));
    connect(flex, &FlexGrid::ChangeEdit, this, on("flex_ChangeEdit", [this] { flex_ChangeEdit(); }));
    connect(flex, &FlexGrid::Validate, this, on("flex_Validate", [this](bool& cancel) { flex_Validate(cancel); }));
    connect(flex, &FlexGrid::GotFocus, this, on("flex_GotFocus", [this] { flex_GotFocus(); }));
    connect(flex, &FlexGrid::LostFocus, this, on("flex_LostFocus", [this] { flex_LostFocus(); }));
    connect(flex, &FlexGrid::AfterScroll, this,
            on("flex_AfterScroll", [this](int a, int b, int c, int d) { flex_AfterScroll(a, b, c, d); }));
    connect(flex, &FlexGrid::BeforeScroll, this, on("flex_BeforeScroll", [this](int a, int b, int c, int d, bool& x) {
                flex_BeforeScroll(a, b, c, d, x);
            }));
    connect(flex, &FlexGrid::BeforeScrollTip, this, on("flex_BeforeScrollTip", [this](int r) { flex_BeforeScrollTip(r); }));
    connect(flex, &FlexGrid::AfterUserResize, this,
            on("flex_AfterUserResize", [this](int r, int c) { flex_AfterUserResize(r, c); }));
    connect(flex, &FlexGrid::DblClick, this, on("flex_DblClick", [this] { flex_DblClick(); }));
    connect(flex, &FlexGrid::MouseDown, this,
            on("flex_MouseDown", [this](int b, int s, int x, int y) { flex_MouseDown(b, s, x, y); }));
    connect(flex, &FlexGrid::MouseMove, this,
            on("flex_MouseMove", [this](int b, int s, int x, int y) { flex_MouseMove(b, s, x, y); }));
}

// --- The current-cell border ----------------------------------------------------------

void kelet::DoCellBorder(int32_t color, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t vertical,
                         int16_t horizontal) {
    // Without a current cell the row or column is negative and there is nothing to frame.
    reported("DoCellBorder", [&] {
        if (flex->Row() < 0 || flex->Col() < 0)
            return;
        flex->CellBorder(vb::colorFromNumber(color), left, top, right, bottom, vertical, horizontal);
    });
}

void kelet::draw_curr_cell_border() { DoCellBorder(kBorderColor, 2, 3, 2, 2, 1, 1); }

// Zero widths on all sides take the frame off the current cell, so this must run while that cell
// is still current, as in flex_LeaveCell.
void kelet::clear_curr_cell_border() { DoCellBorder(0, 0, 0, 0, 0, 0, 0); }

// Grid column col shows field col - 1. The index is not tested here, so the caller must know the
// field exists, as flex_LeaveCell does.
void kelet::flex_special_cell_font(int row, int col) {
    const sade_details& field = arr_sade[col - 1];
    const QString font = special_font_name();
    if (font.isEmpty())
        return;
    // Only the first 26 characters of the format count, without outer blanks and in either case.
    if (vb::Trim(vb::Fixed(field.format, 26)).toUpper() == QLatin1String("Z2U"))
        flex->setCellFontName(row, col, font);
    // Under negative format 1 the numeric fields take the special font too, whatever their own
    // format says.
    if (stationSettings().g_display_negative_format == 1 && isNumericFieldType(field))
        flex->setCellFontName(row, col, font);
}

// --- Moving between cells ----------------------------------------------------------------

void kelet::flex_BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol, bool& Cancel) {
    // The marker pictures follow the cursor even while sw_flex_busy is set; the steps after that
    // test are for moves the program did not make itself. The grid still stands on the old cell
    // throughout.
    reported("flex_BeforeRowColChange", [&] {
        // Down moves within the open fast-find list instead.
        if (ListWs->isVisible() && NewRow > OldRow && OldCol != state.num_sadot) {
            // Cancelling keeps the cursor in its cell. The last field's column is left out of this
            // test, so there the move goes on with the list open.
            Cancel = true;
            return;
        }
        const QString& mode = state.sw_show;
        // In criteria mode the marker is set again on a move within the same row; otherwise only a
        // change to another record row does it. The old row is tested against the grid's limits
        // because it can be -1 or lie past the last row.
        if ((mode == QLatin1String("criteria") && NewRow > 0) || (NewRow != OldRow && NewRow >= 1)) {
            if (OldRow >= 0 && OldRow < flex->Rows() &&
                flex->CellPicture(OldRow, kelet_grid::kMarkerColumn) != kMoreRows)
                flex->setCellPicture(OldRow, kelet_grid::kMarkerColumn, kNoCurrRec);
            simun_curr_rec(NewRow);
        }
        if (state.sw_flex_busy)
            return;
        // 35 is the End key. The move has not happened yet, so Col() is still the column End was
        // pressed in.
        if (state.last_flex_key == 35)
            state.num_col_before_end = int16_t(flex->Col());
        if (gridMode(mode))
            flex_up_shura_pointer();
        // Only a change to a column that has a field asks for the field's rights and keyboard
        // language; a move up or down keeps what the column already has.
        if (NewCol != OldCol && NewCol >= 1 && arr_sade.contains(NewCol - 1)) {
            const QString type = arr_sade[NewCol - 1].type;
            enabled_f_open_mizkar(type);
            pressAltShift(int32_t(vb::Val(type)));
            // Sets editing for the whole grid by the new column's field; flex_StartEdit tests the
            // rights again for the cell itself.
            flex->setEditable(sw_allow_edit(NewCol - 1) && !column_locked_by_user(arr_sade, NewCol - 1) ? 1 : 0);
        }
        // A cell left without Enter goes back to the text it had.
        if (mode != QLatin1String("criteria") && OldCol > 0 && state.last_flex_key != 35 &&
            state.last_flex_key != 13 && OldRow > 0)
            flex_update_natun(OldCol, rows.cell_text_at_entry, OldRow);
        // The key counts for one move only, so it is forgotten after the tests above have read it.
        // The entry text goes too, once it may have been written back, and flex_EnterCell stores
        // the new cell's.
        state.last_flex_key = 0;
        rows.cell_text_at_entry.clear();
    });
}

void kelet::flex_LeaveCell() {
    reported("flex_LeaveCell", [&] {
        // Kept before the busy test, so the column is also remembered for moves the program makes.
        state.last_left_col = flex->Col();
        if (state.sw_flex_busy || flex->Row() <= 0 || flex->Col() <= 0)
            return;
        // The font is set on leaving because the cell may have been shown in another font while
        // the cursor was on it; see flex_EnterCell.
        if (arr_sade.contains(flex->Col() - 1))
            flex_special_cell_font(flex->Row(), flex->Col());
        clear_curr_cell_border();
    });
}

void kelet::flex_RowColChange() {
    reported("flex_RowColChange", [&] {
        if (state.sw_flex_busy)
            return;
        // A running timer is started afresh, so a quick run of moves ends in one call after the
        // last of them. When it is idle the focus step runs at once.
        if (FocusTime->isActive())
            FocusTime->start();
        else
            FocusTime_Timer();
    });
}

void kelet::flex_EnterCell() {
    reported("flex_EnterCell", [&] {
        // The fast-find list belongs to the cell just left, so it closes even while the program
        // moves the grid.
        ListWs->hide();
        state.sw_skip_fast_find = false;
        if (state.sw_flex_busy)
            return;
        const int row = flex->Row(), col = flex->Col();
        // Fields of type 0 or 555 are shown in the grid's own font while current; flex_LeaveCell
        // puts the special font back where the field asks for it.
        if (col >= 1 && arr_sade.contains(col - 1) && isFieldType(arr_sade[col - 1], {0, 555}))
            flex->setCellFont(row, col, flex->font());
        if (foundationState().sw_is_buffer)
            SetBufferFocusPlace(QStringLiteral("flex"), row);
        if (row >= 1 && col >= 1)
            draw_curr_cell_border();
        const QString text = flex->TextMatrix(row, col);
        // A masked column's text stays out of this box, but the line below still remembers it for
        // putting back.
        txt_curr_text->setText(column_masked(col) ? QString() : text);
        // flex_BeforeRowColChange writes this text back when the cell is left without Enter: a
        // cell with 120, typed over with 150 and left by an arrow key, shows 120 again.
        rows.cell_text_at_entry = text;
        // Comes last, because a replayed key can move the cursor on and needs this cell's border
        // and entry text already in place.
        flex_replay_type_ahead(false);
    });
}

// --- The keys typed ahead ------------------------------------------------------------------

void kelet::flex_replay_type_ahead(bool from_got_focus) {
    // Replays one item of the keys typed ahead. It is called with false when a cell is entered and
    // with true when the grid gets the focus; an empty buffer or one not in use leaves everything
    // as it is.
    FoundationState& foundation = foundationState();
    if (!foundation.sw_is_buffer || foundation.g_buffer.isEmpty())
        return;
    const int16_t type = GetTypeSade();
    // The current field's type goes in so the item can be cut to suit it; a finished item means
    // there is nothing to replay.
    const buffer_step item = FixAndSplit(type);
    if (item.finished)
        return;
    constexpr int16_t kCtrl = 17;
    // An item is text with a key after it, a key alone, or text typed with Ctrl. The first two are
    // handled here and the third goes out as keystrokes below.
    if (item.text.isEmpty() || item.key_code != kCtrl) {
        if (!item.text.isEmpty()) {
            // Text for type 128 is reversed only on the way in from the focus event;
            // flex_EnterCell's call puts it in as typed.
            const QString text = from_got_focus && type == 128 ? vb::StrReverse(item.text) : item.text;
            flex->setText(text);
            // With the focus just arrived, the cell is also opened for editing, so the keys that
            // follow go into its text.
            if (from_got_focus) {
                flex->EditCell();
                flex->setEditSelStart(int(text.size()) + 2);
            }
        }
        // The text is in the cell before its key is handled, so the key acts on the new value.
        // flex_KeyUp is called directly, without the connection's test that the key went down in
        // this grid.
        int16_t key = item.key_code, shift = 0;
        if (from_got_focus)
            BeforeTipulKeyUp(QStringLiteral("Flex"), key, shift, 0);
        else
            flex_KeyUp(key, shift);
    } else {
        // The Ctrl notation of SendKeys: the text c is sent as ^(c).
        Z2USendKeys(QStringLiteral("^(") + item.text + QLatin1Char(')'));
    }
    // One item at a time, while the recorder is idle: the next key that
    // talks to the host starts it again and keeps the rest for later.
    if (from_got_focus && !foundation.g_buffer.isEmpty() && foundation.sw_buffer_stopped)
        flex_GotFocus();
}

// --- Editing ---------------------------------------------------------------------------------

void kelet::flex_BeforeEdit(int, int Col, bool&) {
    // Sets how much may be typed before the edit opens. Modes other than zar and criteria keep the
    // length already set.
    reported("flex_BeforeEdit", [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar")) {
            const sade_details& field = arr_sade[Col - 1];
            // A formula can be longer than the number it gives, so the field's length applies only
            // while no parser is at hand.
            if (isNumericFieldType(field) && foundationState().sw_math_parser_ok)
                flex->setEditMaxLength(0); // a formula may be typed
            else
                flex->setEditMaxLength(field.sade_len);
        } else if (mode == QLatin1String("criteria")) {
            // A criterion is not held to the length of the field it searches.
            flex->setEditMaxLength(0);
        }
    });
}

// The last test before a cell opens. flex_GotFocus makes the whole grid editable, so a locked row,
// a locked key and the field's own rights have to be checked here for each cell.
void kelet::flex_StartEdit(int Row, int Col, bool& Cancel) {
    reported("flex_StartEdit", [&] {
        const int f = Col - 1;
        // An option field is edited through its option buttons.
        if (state.sw_locked_row || locked_sadot_key() || !sw_allow_edit(f) || column_locked_by_user(arr_sade, f) ||
            (arr_sade.contains(f) && vb::Trim(arr_sade[f].type) == QLatin1String("501")))
            Cancel = true;
        // Runs for a refused edit too, so the cell the user tried becomes the current one and a
        // wider selection shrinks to it.
        flex->Select(Row, Col);
    });
}

// Runs at every change of the edit text and tries, in this order, a choice from a list, the
// shortcut key and fast find; the first that applies ends the method.
void kelet::flex_ChangeEdit() {
    reported("flex_ChangeEdit", [&] {
        const int row = flex->Row(), col = flex->Col();
        // A choice from the column's list is complete at once, so it is handled as if Enter (13)
        // had been pressed.
        if (!flex->ColComboList(col).isEmpty()) {
            flex->setFocus();
            int16_t key = 13;
            flex_KeyUpEdit(row, col, key, 0);
            return;
        }
        const QString edit = flex->EditText();
        const bool masked = column_masked(col);
        txt_curr_text->setText(masked ? QString() : edit);
        // Blank text in a cell that was empty starts nothing, while clearing a filled cell still
        // goes on to the tests below.
        if ((!vb::Trim(edit).isEmpty() || !flex->Text().isEmpty()) && col > 0 && arr_sade.contains(col - 1)) {
            const sade_details& field = arr_sade[col - 1];
            const QString& mode = state.sw_show;
            const QString shortcut = vb::Trim(shellState().g_shortcut6_key);
            // The shortcut works only when it is the whole text apart from outer blanks. The
            // numeric types listed are left out, as are the IDKUN and criteria modes.
            if (mode != QLatin1String("IDKUN") && mode != QLatin1String("criteria") &&
                !isFieldType(field, {1, 5, 257, 261}) && !shortcut.isEmpty() && vb::Trim(edit) == shortcut) {
                int16_t slot = 6;
                const QString answer = RunShortcutProgram(*this, slot);
                // The answer goes both into the cell and into the open edit, which would otherwise
                // still hold the shortcut text.
                flex->setText(answer);
                flex->setEditText(answer);
                txt_curr_text->setText(masked ? QString() : answer);
                return;
            }
            // Fast find needs a query on the field and the station's setting. sw_skip_fast_find
            // holds it back for one change only, since the paths below lower it again.
            if (!field.fast_find_sql.isEmpty() && !state.sw_skip_fast_find && stationSettings().sw_find_with_ws) {
                // The cell's place in the window.
                const QRect cell = flex->CellRect(row, col);
                // The cell's place is counted from the grid's corner, so the grid's own place is
                // added: a grid at 300 and a cell at 1200 give 1500.
                RiseFastFindOnSade(col, edit, place::left(flex) + cell.left(), place::top(flex) + cell.top(),
                                   cell.height() + 200, cell.width());
                state.sw_skip_fast_find = false;
                return;
            }
        }
        // Reached when no search was started; a list left from the earlier text no longer fits and
        // is closed.
        ListWs->hide();
        state.sw_skip_fast_find = false;
    });
}

void kelet::flex_Validate(bool& Cancel) {
    reported("flex_Validate", [&] {
        // A pending entry error keeps the focus in the grid.
        if (!vb::Trim(state.curr_err_key).isEmpty()) {
            // The error key is only read here, so each further try to leave the grid shows the
            // message again until the key is cleared.
            display_hodaa(state.curr_err_key, QString());
            Cancel = true;
        }
    });
}

// --- Focus ----------------------------------------------------------------------------------------

void kelet::flex_GotFocus() {
    // The place is recorded for the typed-ahead keys even while the program moves the grid; the
    // rest waits for a focus the user caused.
    reported("flex_GotFocus", [&] {
        if (foundationState().sw_is_buffer)
            SetBufferFocusPlace(QStringLiteral("flex"), flex->Row());
        if (state.sw_flex_busy)
            return;
        // A selection reaching column 2 or further is cut back to the current column.
        if (flex->ColSel() >= 2)
            flex->setColSel(flex->Col());
        if (flex->Row() >= 1 && flex->Col() >= 1) {
            // flex_LostFocus took the border off, and coming back to the same cell raises no
            // flex_EnterCell to draw it.
            draw_curr_cell_border();
            flex->setEditable(1);
        }
        // While keys remain and the recorder is stopped, the replay calls this handler again, so
        // each pass through here uses up one item.
        flex_replay_type_ahead(true);
    });
}

void kelet::flex_LostFocus() {
    reported("flex_LostFocus", [&] {
        // An open fast-find list has taken the focus for this same cell, so the cell keeps its
        // border.
        if (ListWs->isVisible() || state.sw_flex_busy)
            return;
        clear_curr_cell_border();
    });
}

// --- Scrolling and resizing --------------------------------------------------------------------------

void kelet::flex_AfterScroll(int, int, int, int) {
    reported("flex_AfterScroll", [&] {
        if (state.sw_flex_busy)
            return;
        // With the cursor's row now at the top of the view, the row pointer and the previous and
        // next commands are brought up to date.
        if (flex->Row() == flex->TopRow()) {
            flex_up_shura_pointer();
            enabled_prev_next_command();
        }
        // The option buttons are widgets of their own and do not scroll with the cells, so they
        // are placed again after each scroll.
        opt_sadot_resize();
        if (lbl_more_rows->isVisible())
            set_lbl_more_rows(*flex, *lbl_more_rows);
    });
}

void kelet::flex_BeforeScroll(int, int, int, int, bool& Cancel) {
    // Both window names are cut or padded to 20 characters, so a difference in trailing blanks
    // does not count.
    reported("flex_BeforeScroll", [&] {
        // Only the screen activated last scrolls, and not while the program
        // moves the grid or empties its last row.
        if (vb::Fixed(shellState().g_kod_peula_win, 20) != vb::Fixed(state.win_name, 20) || state.sw_flex_busy)
            Cancel = true;
        else
            Cancel = state.sw_clearing_last_row;
    });
}

void kelet::flex_BeforeScrollTip(int Row) {
    reported("flex_BeforeScrollTip", [&] {
        // The tip is built from the row the scroll bar points at, not the current one, with the
        // text of its marker column.
        flex->setScrollTipText(QStringLiteral(" Row ") + QString::number(Row) + QStringLiteral(": ") +
                               flex->TextDisplay(Row, kelet_grid::kMarkerColumn) + QLatin1Char(' '));
    });
}

// New column widths or row heights move the cells, so the option buttons have to follow.
void kelet::flex_AfterUserResize(int, int) { opt_sadot_resize(); }

// First hides the buttons of the record rows, then places those whose rows are in view, so one
// that scrolled out stays hidden.
void kelet::opt_sadot_resize() {
    reported("opt_sadot_resize", [&] {
        if (state.num_opt_sadot < 1)
            return;
        // Element r belongs to grid row r.
        for (int r = 1; r <= flex->Rows() - 2 && r < opt_sadot.size(); ++r)
            if (opt_sadot[r])
                opt_sadot[r]->hide();
        // j counts the rows in view from 1 while r is the grid row: with row 21 on top, the first
        // pass has j = 1 and r = 21.
        int j = 0;
        for (int r = flex->TopRow(); r <= flex->BottomRow() - 1; ++r) {
            ++j;
            // j was already raised, so a row without a button still takes up its place in the
            // count.
            if (r < 0 || r >= opt_sadot.size() || !opt_sadot[r])
                continue;
            // Marks the button as being placed by the program for just as long as the placing
            // takes.
            state.sw_opt_sadot_busy = true;
            flex_set_object_on_sadot(opt_sadot[r], j, r);
            state.sw_opt_sadot_busy = false;
        }
    });
    // Lowered once more outside the guarded part, for the case where placing a button failed
    // before the loop could lower it.
    state.sw_opt_sadot_busy = false;
}

// --- The mouse -----------------------------------------------------------------------------------------

void kelet::flex_DblClick() {
    reported("flex_DblClick", [&] {
        // The old message goes on any double click, but only one with a record cell current goes
        // on to act on its text.
        del_hodaa();
        if (flex->Row() >= 1 && flex->Col() >= 1)
            dbl_click_event(flex->Text());
    });
}

// The left button only handles captions. The right one opens the record menu over a record and the
// caption menu over row 0.
void kelet::flex_MouseDown(int Button, int, int, int) {
    reported("flex_MouseDown", [&] {
        const int mouseRow = flex->MouseRow(), mouseCol = flex->MouseCol();
        if (Button == grid::LeftButton) {
            // A column caption takes the cursor to the column's first record;
            // the first column's caption does not.
            if (mouseCol > 1 && mouseRow == 0 && flex->Rows() > 1)
                flex->Select(1, mouseCol);
            return;
        }
        if (Button != grid::RightButton)
            return;
        InputScreenState& screens = inputScreenState();
        // Stored before the tests below, so the mouse's place is up to date even when no menu
        // opens.
        screens.g_mouse_col = mouseCol;
        screens.g_mouse_row = mouseRow;
        if (mouseCol <= 0 || flex->Col() <= 0)
            return;
        if (mouseRow > 0) {
            // A row of -1, the mouse being outside the cells, matches neither branch and opens
            // nothing.
            tipul_PopupMenu(flex->Text(), Button);
        } else if (mouseRow == 0 && arr_sade.contains(mouseCol - 1) &&
                   tipul_PopupMenu_kot(arr_sade[mouseCol - 1], Button, state.sw_show)) {
            PopupMenu(QStringLiteral("f_kot"));
        }
    });
}

// The tip shows the whole text of the cell under the mouse, which may be wider than its column.
void kelet::flex_MouseMove(int, int, int, int) {
    reported("flex_MouseMove", [&] {
        const int row = flex->MouseRow(), col = flex->MouseCol();
        // The mouse can be over the captions, the marker column or no cell at all; the tip then
        // stays as it was.
        if (row < 1 || col < 1 || row >= flex->Rows() || col >= flex->Cols())
            return;
        // The tip is emptied and not just left alone, or the text of the cell passed before would
        // stay on a masked one.
        if (column_masked(col)) {
            flex->setToolTipText(QString());
            return;
        }
        const QString text = flex->TextMatrix(row, col);
        // A yes/no cell can hold true as -1 or as the word True in either case; any other text, an
        // empty one included, shows as no.
        if (flex->ColDataType(col) == grid::DataTypeBoolean) {
            flex->setToolTipText(text == QLatin1String("-1") || text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                                     ? QStringLiteral("כ")
                                     : QStringLiteral("ל"));
            return;
        }
        // Text that is readable only in the special font is converted first, because the tip is
        // not drawn in the cell's font.
        flex->setToolTipText(IsOnlyFontZ2U(row, col) ? general().FixTeur(text) : text);
    });
}

// --- Sorting -------------------------------------------------------------------------------------------

void kelet::flex_sort(const QVariant& col, const QString& order) {
    // Without records there is no range to sort, and the selection is left alone.
    reported("flex_sort", [&] {
        const int n = count_records();
        const int c = col.toInt();
        if (n < 1)
            return;
        // The sort works on the selected range, here one column from the first record to row n, so
        // the rows after the records keep their place.
        flex->Select(kelet_grid::kFirstRecordRow, c, n, c);
        // The order must match exactly, in small letters; another word leaves the column selected
        // but unsorted.
        if (order == QLatin1String("ascend"))
            flex->setSort(grid::SortGenericAscending);
        else if (order == QLatin1String("descend"))
            flex->setSort(grid::SortGenericDescending);
    });
}

} // namespace veltra
