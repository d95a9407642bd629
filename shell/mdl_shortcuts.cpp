#include "mdl_shortcuts.h"

#include "shell_state.h"

namespace veltra {

void InitShortcuts() {
    ShellState& shell = shellState();
    for (shortcut_slot& slot : shell.arr_shortcuts) {
        slot.ExeBatchFile.clear();
        slot.WaitInSeconds = 0;
        slot.WinStyle = 6;
        slot.ScreenParm.clear();
    }
    shell.g_shortcut6_key.clear();
}

int32_t GetShellWinStyle(const QString& setting) {
    if (setting.size() == 1 && setting[0] >= QLatin1Char('0') && setting[0] <= QLatin1Char('4'))
        return setting[0].unicode() - '0';
    return 6;
}

} // namespace veltra
