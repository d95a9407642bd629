#pragma once
// The window table: a registered window's record and switches by its window
// number, and the current-window values.

#include "window_registry_state.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace veltra {

// Copies the record of the window with that number; untouched when none.
void get_win_details(int16_t num, window_details& record);
// A window's switches by its number; empty when no window has it.
QString get_sw_new_rec(int16_t num);
QString get_sw_show_arr_window(int16_t num);
QString get_sw_idkun_arr_window(int16_t num);
QString get_sw_order_arr_window(int16_t num);

// The place in the loaded-forms list of the input screen registered under
// that 20-character window name, -1 when no open window has it. The
// stop-process window is unloaded first.
QVariant get_index_arr_window(const QString& win_name);
// Frees the record of the window with that system number; every higher
// system number moves one down, and the active window is marked again.
void del_arr_window(int16_t sys_num);
// Every used record among the first 20 moves its system number one down
// (a form ahead of the input screens has left the loaded-forms list).
void dec_sys_num_arr_window();
// Marks the record of the active child window active, the others not.
void mark_active_arr_window();
// The loaded input screen of a registered window, or nullptr.
QWidget* form_of_arr_window(const window_details& record);
// Whether a record is in use (its program name is not blank).
bool arr_window_in_use(const window_details& record);

// Blanks the names of the window last activated and of the one left (20
// blanks each) and sets both record numbers to 1.
void ipus_active_deactive_parms();

} // namespace veltra
