#include "mdl_arr_window.h"

#include "shell_state.h"

namespace veltra {

void ipus_active_deactive_parms() {
    ShellState& shell = shellState();
    const QString blank(20, QLatin1Char(' '));
    shell.g_active_win_name = blank;
    shell.g_active_prog_name = blank;
    shell.g_deactive_win_name = blank;
    shell.g_deactive_prog_name = blank;
    shell.g_active_rec = 1;
    shell.g_deactive_rec = 1;
}

} // namespace veltra
