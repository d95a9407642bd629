// The screen brought to the front: it becomes the client's active window,
// the main window's commands follow it, and, when the user came from another
// input screen, the host is told which window was left and which entered
// ("PASS_WIN", once per exchange). Also the screen's return to the display
// style of its window and the place of its two command buttons.

#include "kelet.h"

#include "VlpTextBox.h"

#include "VORIREV.h"
#include "command_registry.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_arr_window.h"
#include "mdl_nihul_windows.h"
#include "mdl_screen_event.h"
#include "navigation.h"
#include "session_state.h"
#include "shell_state.h"
#include "vb/vb_values.h"
#include "window_registry_state.h"

#include <QAction>
#include <QPushButton>

namespace veltra {

void kelet::Form_Activate() {
    reported("Form_Activate", [&] {
        ShellState& shell = shellState();
        WindowRegistryState& registry = windowRegistryState();
        InputScreenState& screens = inputScreenState();
        // Back at the screen, its fields take their focus events again.
        foundationState().sw_back_from_preview = false;
        QString win_name, prog_name;
        get_curr_prog_and_win_name(win_name, prog_name);

        // Another screen, left with an unsaved row, takes the focus back.
        if (!shell.g_prev_win_name.isEmpty() && vb::Trim(shell.g_prev_win_name) != vb::Trim(win_name))
            return;
        shell.g_prev_win_name.clear();
        if (registry.sw_win_closed) {
            // A modal window was closed: the others get their own state back.
            registry.sw_win_closed = false;
            back_from_modal_win();
        }
        if (!isVisible())
            return;

        state.sw_flex_busy = false;
        const int row = flex->Row();
        const int keyCol = kelet_grid::rowKeyColumn(state.field_count);
        QString key = row >= kelet_grid::kFirstRecordRow && row < flex->Rows() && keyCol < flex->Cols()
                          ? flex->TextMatrix(row, keyCol)
                          : QString();
        QString mode;
        get_details_to_send(key, mode);
        // A resize from now on lays the screen out again.
        state.sw_enable_resize = true;
        state.sw_resize_allowed = true;
        simun_active_win_arr_win(win_num);
        shell.g_kod_peula_win = vb::Fixed(WindowCaptionFrom4gl, 20);
        set_exit_pic(QString());
        Update_ToolBar();
        enabled_new_rec(vb::Left(get_sw_new_rec(win_num), 1));
        if (VORIREV* main = VORIREV::loaded())
            if (QAction* whole = main->commands().item(QStringLiteral("f_whole_sade")))
                // The screen has no whole-text box open.
                whole->setChecked(false);
        if (rows.sw_last_row_saved && flex->Row() != paging.currentRow())
            rows.sw_last_row_saved = false;
        registry.sw_focus_win_pending = false;
        registry.sw_open_win_pending = false;

        if (vb::Trim(win_name) != vb::Trim(shell.g_deactive_win_name) && !screens.sw_kelet_unloaded &&
            vb::Trim(shell.g_active_win_name).isEmpty() && !vb::Trim(shell.g_deactive_win_name).isEmpty()) {
            shell.g_active_win_name = win_name;
            shell.g_active_prog_name = prog_name;
            shell.g_active_rec = vb::Trim(key).isEmpty() ? 1 : int32_t(vb::Val(key));
            if (frm_tikshoret* session = frm_tikshoret::loaded())
                session->send_data(QStringLiteral("PASS_WIN"), QString(), QString(),
                                   vb::Fixed(shell.g_deactive_win_name, 20) + vb::Fixed(shell.g_deactive_prog_name, 20),
                                   win_name + prog_name + QString(18, QLatin1Char(' ')), false);
        }
        registry.sw_win_change_by_host = false;
        screens.sw_kelet_unloaded = false;
        shell.g_win_mode = vb::Left(state.sw_constr, 1);
    });
}

void kelet::back_to_last_style() {
    reported("back_to_last_style", [&] {
        paging.curr_col_sade = 1;
        paging.prepare_to_first_row();
        const QString style = vb::Trim(get_style_arr_window(win_num));
        if (style == QLatin1String("zar") || style == QLatin1String("both")) {
            state.sw_show = QStringLiteral("zar");
            tipul_zar(QStringLiteral("back_to_last_style"));
        } else if (style == QLatin1String("rahav")) {
            state.sw_show = QStringLiteral("rahav");
            tipul_rahav();
        }
    });
}

void kelet::nihul_curr_screen_command() {
    reported("nihul_curr_screen_command", [&] {
        const int top = twips::fromPixels(height()) - twips::fromPixels(navigation->height()) - 600;
        for (QPushButton* button : {cmd_ishur_win, cmd_del_win})
            if (button->isVisible()) {
                button->move(button->x(), twips::toPixels(top));
                button->raise();
            }
        const int gridRight = state.flex_left + state.flex_width;
        const int confirmLeft = gridRight - twips::fromPixels(cmd_ishur_win->width());
        cmd_ishur_win->move(twips::toPixels(confirmLeft), cmd_ishur_win->y());
        const int cancelLeft = confirmLeft - (twips::fromPixels(cmd_del_win->width()) + 50);
        cmd_del_win->move(twips::toPixels(cancelLeft), cmd_del_win->y());
        calc_win_height();
    });
}

} // namespace veltra
