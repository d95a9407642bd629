#include "mdl_tabs.h"

#include "window_registry_state.h"

namespace veltra {

int16_t get_win_name_tab(const QString& win_name) {
    const WindowRegistryState& s = windowRegistryState();
    for (int i = 1; i <= s.g_num_tabs && i < s.arr_tabs.size(); ++i)
        if (s.arr_tabs.at(i).win_name == win_name)
            return int16_t(i);
    return 0;
}

} // namespace veltra
