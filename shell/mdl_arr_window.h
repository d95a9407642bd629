#pragma once
// The window table: one record for every open input screen, in a fixed
// table of which positions 0 to 19 are used (so at most 20 windows at a
// time). A window is known by its window number (from 1, 0 marks a free
// position), by its name (20 characters, compared exactly) and by its system
// number, its form's place in the loaded-forms list. These operations are
// the table's only writers; every other part asks them which window is
// active, finds a window, reads its switches, closes it or gives it the
// focus. Records are always found by their number or name: a window's
// position says nothing about its number.

#include "window_registry_state.h"

#include <QString>
#include <cstdint>

class QObject;
class QWidget;

namespace veltra {

// Positions 0 to 19 hold windows; the table's last position stays free.
constexpr int kWindowPositions = 20;

// --- Registration and removal ------------------------------------------------

// Registers the window whose form was just loaded: the first free position
// takes the record with a new number (the highest in use + 1), the active
// window as its caller and the form's system number; the new window becomes
// the active one. Returns its number. A full table stores nothing, marks no
// window active, reports the refusal (a message and the error document),
// unloads the new form and returns 0: a screen given 0 must not go on.
int16_t ins_arr_window(window_details& record);
// Frees the window of that system number; the system numbers behind it move
// one down and the highest-numbered window becomes the active one.
void del_arr_window(int16_t sys_num);
// A form at that place of the loaded forms went: the windows recorded above
// it are now one place lower.
void forms_moved_down_above(int16_t place);
// A form that holds no window record (a dialog or tool window of the
// queries) leaves the loaded forms: the windows loaded after it move down a
// place with it. Nothing for a form that is not loaded.
void unload_unregistered_form(QObject* form);
// Unloads an input window and frees its record. A negative system number is
// the programmer's fault "win_to_close", which ends the program. Closing a
// modal window sets sw_win_closed.
void close_window(int16_t sys_num, int16_t num, QString& win_name);
// Clears one position; its active mark, def_col31 and the modal and action
// switches stay as they were.
void initialize_arr_window_to_null(int16_t position);
// Every registered window's system number moves one down: the background
// form, which stands before every input window, was unloaded.
void dec_sys_num_arr_window();

// --- The active window --------------------------------------------------------

// Marks the window of that number active and every other one not.
void simun_active_win_arr_win(int16_t num);
// The active window's number (0), system number (-1) and name (empty), or
// the value in brackets when no window is active.
int16_t get_num_arr_window();
int16_t get_sys_num_arr_window();
QString get_curr_name_arr_window();
// The highest window number in use; 0 when none.
int16_t get_max_num_arr_window();
// Blanks the names of the window last activated and of the one left (20
// blanks each) and sets both record numbers to 1.
void ipus_active_deactive_parms();

// --- Look-ups --------------------------------------------------------------------

// The system number of the first window of that name (padded or cut to 20
// characters), -1 when none; the stop-process window is unloaded first so
// that system numbers match the loaded-forms list.
int16_t get_index_arr_window(const QString& win_name);
int16_t getIndexArrWindow(const QString& win_name);
// The first window of that name whose form is visible: its number goes to
// num (untouched when none) and its system number is returned, -1 when none.
int16_t get_first_sys_idx_win_visible(const QString& win_name, int16_t& num);
// Copies the record of the window with that number; untouched when none.
void get_win_details(int16_t num, window_details& record);
// The window's own enabled state by system number: true when none has it;
// setting it for a system number no window has does nothing.
bool get_win_sw_enabled(int16_t sys_num);
void set_win_sw_enabled(int16_t sys_num, bool value);

// Gives a registered window (or the query designer window, "SQL_BUILDER")
// the focus. A name no window has is the programmer's fault "win_name",
// which ends the program. When the window already is the active input
// screen and no other window is wanted, the screen runs its activation
// again. A disabled window is left alone.
void focus_win(const QString& win_name, const QString& unused);

// --- One field of a window, by its number -------------------------------------
// A read for a number no window has gives the empty value.

QString get_name_arr_window(int16_t num);
QString get_prog_name_arr_window(int16_t num);
int16_t get_height_arr_window(int16_t num);
void set_height_arr_window(int16_t num, double height);
int32_t get_width_arr_window(int16_t num);
void set_width_arr_window(int16_t num, double width);
QString get_style_arr_window(int16_t num);
QString get_sw_new_rec(int16_t num);
QString get_del_rec(int16_t num);
QString get_sw_insert_rec(int16_t num);
QString get_sw_show_arr_window(int16_t num);
QString get_sw_idkun_arr_window(int16_t num);
QString get_sw_order_arr_window(int16_t num);
QString get_order_arr_window(int16_t num);
QString get_sw_update(int16_t num);
QString get_sw_ishur_win(int16_t num);
QString get_sw_ishur_win_arr_window(int16_t num);
QString get_sw_navigation_arr_window(int16_t num);
QString get_sw_close_win(int16_t num);

// --- The forms behind the records ------------------------------------------------

// The loaded form at a system number, or nullptr.
QWidget* formAtSystemNumber(int sys_num);
// Whether a form is an input screen.
bool isInputScreen(const QObject* form);
// The table position of the window with that number, -1 when none.
int positionOfWindow(int16_t num);

} // namespace veltra
