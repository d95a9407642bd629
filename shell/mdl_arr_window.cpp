#include "mdl_arr_window.h"

#include "shell_state.h"

namespace veltra {
namespace {

// The record of the first used position 0 to 19 with that window number.
const window_details* byNumber(int16_t num) {
    const auto& table = windowRegistryState().arr_window;
    for (int i = 0; i < 20; ++i)
        if (table[i].num != 0 && table[i].num == num)
            return &table[i];
    return nullptr;
}

QString field(int16_t num, QString window_details::*member) {
    const window_details* record = byNumber(num);
    return record ? record->*member : QString();
}

} // namespace

void get_win_details(int16_t num, window_details& record) {
    if (const window_details* found = byNumber(num))
        record = *found;
}

QString get_sw_new_rec(int16_t num) { return field(num, &window_details::sw_new_rec); }
QString get_sw_show_arr_window(int16_t num) { return field(num, &window_details::sw_show); }
QString get_sw_idkun_arr_window(int16_t num) { return field(num, &window_details::sw_idkun); }
QString get_sw_order_arr_window(int16_t num) { return field(num, &window_details::sw_order); }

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
