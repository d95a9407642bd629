// Moving between the records the grid holds: the navigation bar's first,
// previous, next, last and new-record buttons (and the keys that make the
// same moves), the buttons enabled to match the position, the bar's "n of m"
// text and its visibility, and the window's confirm and cancel buttons.

#include "kelet.h"
#include "kelet_letters.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "VlpTextBox.h"
#include "command_toolbar.h"
#include "control_place.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "navigation.h"
#include "vb/vb_values.h"

#include <QPushButton>

namespace veltra {
namespace {

using namespace kelet_letters;

// A window narrower than the bar has no room for it.
constexpr int32_t kNarrowestWithBar = 1790;

} // namespace

// Each signal of the bar is tied to its handler here, and the two window buttons get both their
// look and their action. It expects the bar and both buttons to exist already. A second call would
// connect everything twice, so that one press would move two records.
void kelet::connect_record_navigation() {
    auto on = [this](void (::navigation::*signal)(), void (kelet::*handler)(), const char* name) {
        // The screen is the context object, so Qt drops these connections when it is destroyed and
        // no handler runs on a dead screen. The name is captured as a bare pointer, which holds
        // because the callers pass string literals. The caption is read when the signal arrives,
        // not when it is connected.
        connect(navigation, signal, this, [this, handler, name] {
            guarded(QString::fromLatin1(name) + QStringLiteral("---kelet:  ") + WindowCaptionFrom4gl,
                    [&] { (this->*handler)(); }, false);
        });
    };
    // Inside this class the plain word navigation finds the member pointer, so the bar's class has
    // to be written with the leading colons.
    on(&::navigation::FirstRec, &kelet::navigation_FirstRec, "navigation_FirstRec");
    on(&::navigation::PrevRec, &kelet::navigation_PrevRec, "navigation_PrevRec");
    on(&::navigation::NextRec, &kelet::navigation_NextRec, "navigation_NextRec");
    on(&::navigation::LastRec, &kelet::navigation_LastRec, "navigation_LastRec");
    on(&::navigation::NewRec, &kelet::navigation_NewRec, "navigation_NewRec");
    for (QPushButton* button : {cmd_ishur_win, cmd_del_win}) {
        // An image that acts as a button: no border until it is pressed.
        button->setFlat(true);
        button->setProperty("BorderStyle", 0);
        connect(button, &QPushButton::pressed, this, [button] { window_button_MouseDown(button); });
        connect(button, &QPushButton::released, this, [button] { window_button_MouseUp(button); });
    }
    // Qt emits released before clicked, so the border is already off again when these two run.
    connect(cmd_ishur_win, &QPushButton::clicked, this, [this] { cmd_ishur_win_Click(); });
    connect(cmd_del_win, &QPushButton::clicked, this, [this] { cmd_del_win_Click(); });
}

// --- The records -------------------------------------------------------------------------

int32_t kelet::count_records() { return flex->Rows() - 1; }

void kelet::prepare_to_first_row() { paging.prepare_to_first_row(); }

// Tells the moves whether the grid's last row may be landed on. With kYes it counts once something
// has been entered in it; while still blank it is just the place for the next record. A setting
// other than kYes or kNo gives false.
bool kelet::last_row_is_record() {
    const QString newRecords = vb::Trim(get_sw_new_rec(win_num));
    const bool lastBlank = check_blank_line(flex->Rows() - 1, QString());
    return (newRecords == kYes && !lastBlank) || (newRecords == kNo && lastBlank);
}

// --- The moves ---------------------------------------------------------------------------

void kelet::first_record() {
    traced("first_record", [&] {
        // The position goes back first, because the form view is then redrawn from it. The grid
        // view is sent to row 1 explicitly and keeps its column.
        prepare_to_first_row();
        if (state.sw_show == QLatin1String("rahav"))
            focus_first_last_rec();
        else if (state.sw_show == QLatin1String("zar"))
            flex_curr_screen_event(QStringLiteral("set_focus"), 1, flex->Col(), QString());
    });
}

// Both views end on the same grid row, though they reach it differently: the form through
// curr_rec, which counts from 0, the grid through a row number, which counts from 1 below the
// heading.
void kelet::last_record() {
    traced("last_record", [&] {
        const int n = count_records();
        const bool lastIsRecord = last_row_is_record();
        if (state.sw_show == QLatin1String("rahav")) {
            // With six grid rows n is 5. If the last row counts, rec is 4, which with first_row 1
            // is grid row 5; otherwise rec is 3, grid row 4. A grid holding just one uncounted row
            // gives -1, and the position is left alone.
            const int rec = lastIsRecord ? n - 1 : n - 2;
            if (rec < 0)
                return;
            paging.curr_rec = rec;
            paging.first_row = 1;
            focus_first_last_rec();
        } else if (state.sw_show == QLatin1String("zar")) {
            const int row = lastIsRecord ? flex->Rows() - 1 : flex->Rows() - 2;
            if (row >= 1)
                flex_curr_screen_event(QStringLiteral("set_focus"), row, flex->Col(), QString());
        }
    });
}

// A negative count means "as many as the grid holds now"; the bar's button passes -1. The count
// limits the form view only.
void kelet::next_record(int count) {
    traced("next_record", [&] {
        if (count < 0)
            count = count_records();
        if (state.sw_show == QLatin1String("zar")) {
            // With six grid rows, going from row 3 to 4 needs no check, going from 4 to 5 needs
            // the last row to count as a record, and from 5 nothing moves.
            const int next = flex->Row() + 1;
            const int last = flex->Rows() - 1;
            if (next < last || (next == last && last_row_is_record()))
                flex->setRow(next);
        } else if (state.sw_show == QLatin1String("rahav")) {
            // The record after the current one must be a row of the grid.
            if (paging.curr_rec < count && paging.curr_rec + 1 < paging.max_rows &&
                paging.currentRow() + 1 <= flex->Rows() - 1) {
                // The position must change before the redraw, and the redraw comes before the
                // focus, so that the field is entered with the new record's text in it. With six
                // grid rows curr_rec may go from 3 to 4, grid row 5, but no further.
                ++paging.curr_rec;
                paging.first_row = 1;
                disp_tochen_line_rahav();
                // Column 0 means that no field is current yet: the record is shown and the focus
                // stays where it was.
                if (paging.curr_col_sade >= 1)
                    curr_screen_event(QStringLiteral("set_focus"), sadot.value(paging.curr_col_sade),
                                      paging.curr_col_sade, false, QString());
            }
        }
    });
}

void kelet::prev_record() {
    traced("prev_record", [&] {
        if (state.sw_show == QLatin1String("zar")) {
            // Row 0 is the heading, so row 1 is the furthest up the grid can go.
            if (flex->Row() - 1 >= 1)
                flex->setRow(flex->Row() - 1);
        } else if (state.sw_show == QLatin1String("rahav")) {
            if (paging.curr_rec >= 1) {
                --paging.curr_rec;
                paging.first_row = 1;
                disp_tochen_line_rahav();
                curr_screen_event(QStringLiteral("set_focus"), sadot.value(paging.curr_col_sade),
                                  paging.curr_col_sade, false, QString());
            }
        }
    });
}

// Expects curr_rec and first_row to be set already; it redraws the form from them and enters the
// current field again, so the user stays in the same column across the jump.
void kelet::focus_first_last_rec() {
    traced("focus_first_last_rec", [&] {
        if (state.sw_show != QLatin1String("rahav"))
            return;
        disp_tochen_line_rahav();
        if (paging.curr_col_sade > 0)
            curr_screen_event(QStringLiteral("set_focus"), sadot.value(paging.curr_col_sade), paging.curr_col_sade,
                              false, QString());
    });
}

// --- The buttons' states and the position text ----------------------------------------------

void kelet::enabled_prev_next_command() {
    traced("enabled_prev_next_command", [&] {
        const bool atFirst = paging.first_row == 1 && paging.curr_rec == 0;
        navigation->setEnablePrevRec(!atFirst);
        navigation->setEnableFirstRec(!atFirst);

        const bool newRecords = vb::Trim(get_sw_new_rec(win_num)) == kYes;
        int n = count_records();
        // The blank row waiting for a new record is no record yet.
        if (newRecords && check_blank_line(flex->Rows() - 1, QString()))
            --n;
        const int cur = paging.currentRow();
        // With six grid rows, the last of them blank and waiting, n is 4: on row 3 the user can go
        // on, on row 4 the last record is reached, and row 5, the waiting one, is n + 1. Without
        // that last test the buttons would light up on the waiting row.
        const bool canNext = cur != n && n != 0 && cur != n + 1;
        navigation->setEnableLastRec(canNext);
        navigation->setEnableNextRec(canNext);

        const bool canNew = newRecords && n - 1 < paging.max_rows;
        // The toolbar button and the menu item belong to the main window, which may not be loaded;
        // the bar is the screen's own and is set either way.
        if (VORIREV::loaded()) {
            screen_event(QStringLiteral("enabled"), mainToolbarButton(QStringLiteral("t_new")), canNew);
            screen_event(QStringLiteral("enabled"), mainMenuItem(QStringLiteral("f_new")), canNew);
        }
        navigation->setEnableNewRec(canNew);
        init_txt_navigation_text();
    });
}

// A lighter refresh than enabled_prev_next_command: it takes the plain row count, without looking
// for a blank last row, and leaves the new-record commands as they are.
void kelet::enabled_navigation() {
    traced("enabled_navigation", [&] {
        const int n = count_records();
        prev_navigation(n);
        next_navigation(n);
        init_txt_navigation_text();
    });
}

void kelet::prev_navigation(int) {
    traced("prev_navigation", [&] {
        const bool atFirst = paging.first_row == 1 && paging.curr_rec == 0;
        navigation->setEnablePrevRec(!atFirst);
        navigation->setEnableFirstRec(!atFirst);
    });
}

void kelet::next_navigation(int count) {
    traced("next_navigation", [&] {
        // The sum is the current grid row: curr_rec 4 with first_row 1 is row 5, the last when
        // count is 5.
        const bool notLast = paging.curr_rec + paging.first_row != count;
        navigation->setEnableLastRec(notLast);
        navigation->setEnableNextRec(notLast);
    });
}

void kelet::init_txt_navigation_text() {
    traced("init_txt_navigation_text", [&] {
        int n = count_records();
        // Here the last row is left out without checking whether it is blank; the comparison with
        // cur below makes up for it when the user stands on that row.
        if (n != 0 && vb::Trim(get_sw_new_rec(win_num)) == kYes)
            --n;
        if (n == 0)
            n = 1;
        // The total is never shown smaller than the position. With six grid rows and new records
        // allowed n is 4, so row 2 reads 2 of 4, while on row 5 n is raised and it reads 5 of 5.
        const int cur = paging.currentRow();
        if (n < cur)
            n = cur;
        navigation->setText(QString(15, QLatin1Char(' ')) + QString::number(cur) +
                            GetCaption(QStringLiteral("NavigationOf"), QStringLiteral("מ:")) + QLatin1Char(' ') +
                            QString::number(n));
        navigation->setToolTip(QString::number(cur) + QLatin1Char('/') + QString::number(n));
    });
}

void kelet::visible_navigation(const QString& letter) {
    traced("visible_navigation", [&] {
        // Both conditions must hold, and a width exactly at the limit still hides the bar. The
        // width is measured at the call, so a later resize needs another call to take effect.
        navigation->setVisible(letter == kYes && place::innerWidth(this) > kNarrowestWithBar);
    });
}

// --- The bar's events --------------------------------------------------------------------------

namespace {

// Every button of the bar first clears the message line, and moves nothing
// while the row being left is unsaved (the grid gets the focus back).
template <class Move>
void navigationEvent(kelet& screen, Move&& move) {
    foundationState().sw_keep_hodaa = false;
    del_hodaa();
    if (screen.unsaved_lefted_row()) {
        if (screen.flex->isVisible())
            screen.flex->setFocus();
        // The move is dropped even when the grid is hidden and cannot be given the focus.
        return;
    }
    move();
}

} // namespace

// The unsaved-row check lives in this wrapper, not in first_record, so code that calls
// first_record directly must do its own check. The same holds for the other bar events.
void kelet::navigation_FirstRec() {
    traced("navigation_FirstRec", [&] { navigationEvent(*this, [&] { first_record(); }); });
}

void kelet::navigation_PrevRec() {
    traced("navigation_PrevRec", [&] { navigationEvent(*this, [&] { prev_record(); }); });
}

void kelet::navigation_NextRec() {
    traced("navigation_NextRec", [&] { navigationEvent(*this, [&] { next_record(-1); }); });
}

void kelet::navigation_LastRec() {
    traced("navigation_LastRec", [&] { navigationEvent(*this, [&] { last_record(); }); });
}

void kelet::navigation_NewRec() {
    // The message line is cleared before the move, so the no_new_rec message that new_record shows
    // on a refusal stays visible.
    traced("navigation_NewRec", [&] { navigationEvent(*this, [&] { new_record(); }); });
}

// --- The window's confirm and cancel buttons ----------------------------------------------------

void kelet::cmd_del_win_Click() {
    traced("cmd_del_win_Click", [&] {
        del_hodaa();
        // Cancelling is left to the main window's command; when that window is not loaded, the
        // press just clears the message.
        if (VORIREV* main = VORIREV::loaded())
            main->f_del_win_Click();
    });
}

void kelet::cmd_ishur_win_Click() {
    traced("cmd_ishur_win_Click", [&] {
        del_hodaa();
        if (state.sw_show == QLatin1String("zar")) {
            // 999 confirms the grid as the End key would.
            state.num_col_before_end = int16_t(flex->Col());
            int16_t key = 999, shift = 0;
            flex_KeyUp(key, shift);
        } else if (state.sw_show == QLatin1String("rahav")) {
            // The form gets its key at the current field, through the same handler as a typed key,
            // so confirming by mouse and by keyboard take one path.
            int16_t key = 35, shift = 0;
            TipulKeyDown(paging.curr_col_sade, key, shift);
        }
    });
}

void kelet::window_button_MouseDown(QPushButton* button) {
    button->setProperty("BorderStyle", 1);
    button->setFlat(false);
}

// Undoes window_button_MouseDown. Qt also emits released when the pointer is dragged off a pressed
// button, so the border goes then too, without a click.
void kelet::window_button_MouseUp(QPushButton* button) {
    button->setProperty("BorderStyle", 0);
    button->setFlat(true);
}

} // namespace veltra
