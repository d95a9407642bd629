// When the main window's command state follows the screen: at each
// activation the screen decides whether to rebuild it whole, refresh only
// its more-rows command, or leave it (a window the host is still opening);
// the main window's routines do the setting.

#include "kelet.h"

#include "VORIREV.h"
#include "frm_print_menu.h"
#include "kelet_fault.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "shell_state.h"
#include "vb/vb_values.h"
#include "window_registry_state.h"

namespace veltra {

void kelet::Update_ToolBar() {
    const WindowRegistryState& registry = windowRegistryState();
    if (state.prog_name != QString(20, QLatin1Char(' '))) {
        // A report window's screen: its entry on the report tab strip is the
        // current one; the main window's own tab stays where it is.
        frm_print_menu::get().focus_lbl_tab_print(state.win_name);
        refrsh_toolbar();
        return;
    }
    if (!registry.sw_open_win_pending || registry.sw_focus_win_pending) {
        refrsh_toolbar();
        if (VORIREV* main = VORIREV::loaded())
            main->focus_tab();
    }
}

void kelet::refrsh_toolbar() {
    traced("refrsh_toolbar", [&] {
        if (state.sw_show == QLatin1String("criteria")) {
            disp_comm_bot_criteria(win_num);
            return;
        }
        if (state.sw_show == QLatin1String("IDKUN")) {
            disp_comm_bot_idkun_orech();
            return;
        }
        QString& designed = shellState().g_toolbar_win_name;
        const QString name = vb::Fixed(state.win_name, 20);
        if (designed != name) {
            design_curr_win();
            designed = name;
        }
        sw_enable_more_rows_4gl(paging.show_request_state);
    });
}

void kelet::design_curr_win() {
    traced("design_curr_win", [&] {
        window_details record;
        get_win_details(win_num, record);
        enable_icons(record, win_num);
        sw_enable_more_rows_4gl(paging.show_request_state);
        if (state.sw_show == QLatin1String("zar"))
            disp_comm_bot_zar(win_num, state.sw_show);
        else if (state.sw_show == QLatin1String("rahav"))
            disp_comm_bot_rahav();
    });
}

} // namespace veltra
