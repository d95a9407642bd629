#pragma once
// The window table: a registered window's record and switches by its window
// number, and the current-window values.

#include "window_registry_state.h"

#include <QString>

namespace veltra {

// Copies the record of the window with that number; untouched when none.
void get_win_details(int16_t num, window_details& record);
// A window's switches by its number; empty when no window has it.
QString get_sw_new_rec(int16_t num);
QString get_sw_show_arr_window(int16_t num);
QString get_sw_idkun_arr_window(int16_t num);
QString get_sw_order_arr_window(int16_t num);

// Blanks the names of the window last activated and of the one left (20
// blanks each) and sets both record numbers to 1.
void ipus_active_deactive_parms();

} // namespace veltra
