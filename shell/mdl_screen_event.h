#pragma once
// The command state of the main window: which menu items and toolbar
// buttons are enabled, shown and pictured for the active window, from the
// one-letter switches of its window record ("כ" yes, anything else no), from
// its display mode (rows view, form view, criteria entry, bulk update), and
// from the host's print mode. Each operation reports a run-time error under
// its own name and ends there; what it set before stays.

#include "window_registry_state.h"

#include <QString>
#include <cstdint>

class QObject;

namespace veltra {

// The one setter of a command's state: kind "visible" or "enabled" (exactly,
// in lower case) sets that property of a toolbar button, a menu item or a
// control; any other kind does nothing.
void screen_event(const QString& kind, QObject* target, bool value);

// --- The window's switches ------------------------------------------------

void enabled_new_rec(const QString& letter);
void enabled_del_rec(const QString& letter);
// "ח" allows copying too (with the button's disabled picture).
void enabled_copy_rec(const QString& letter);
void enabled_insert_rec(const QString& letter);
void enabled_copy_fld(const QString& letter);
void enabled_undo_row(const QString& letter);
void enabled_update(const QString& letter);
void enabled_ishur(const QString& letter);
void enabled_ishur_win(const QString& letter);
void enabled_del_win(const QString& letter);
void enabled_hataka(const QString& letter);
void enabled_kod_peula(const QString& letter);
void enabled_tofes(const QString& letter);
void enabled_sgira(const QString& letter);
void enabled_order(const QString& letter);
// The form/rows view button and the Window menu.
void t_window(const QString& letter);
// The show / more-rows command.
void enabled_sql_st(const QString& letter);
// Criteria entry: on when either letter is yes; the picture follows the
// show letter alone.
void enabled_show(const QString& show_letter, const QString& idkun_letter);
void enabled_print_flex(bool value);

// The view switch for the window's allowed views ("both", "zar", "rahav";
// trimmed in place) and the screen's display mode.
void zar_rahav_enabled(QString& style);
// The view menu item and the view button offer the other view: form view
// (from rows view) or rows view (from every other mode).
void offerFormView();
void offerRowsView();
// The memo items follow the type of the field that took the focus.
void enabled_f_open_mizkar(const QString& field_type);
// Every command from a copy of the active window's record.
void enable_icons(window_details record, int16_t win_num);
void sw_enabled_pre_operation(bool value);
// The status bar and its check mark; keep records the user's choice.
void visible_StatusBar1(bool visible, bool keep);
// The exit button's picture and tool tip: "tree" for the menu tree, any
// other kind for an input screen.
void set_exit_pic(const QString& kind);

// --- Screen modes -----------------------------------------------------------

void disp_comm_bot_zar(int16_t win_num, const QString& display_mode);
void disp_comm_bot_rahav();
void disp_comm_bot_criteria(int16_t win_num);
void disp_comm_bot_idkun_orech();
void clear_Toolbar_main(const QString& kind);
void disp_comm_bot_regular();
// More rows while the screen's host show is open (state 2).
void sw_enable_more_rows_4gl(int16_t show_state);
// True (-1) turns more rows on, False (0) off; other values do nothing.
void enable_more_rows_4gl(int16_t value);

// --- Report buttons -----------------------------------------------------------

// The report commands from the host's print mode: one letter per position,
// "כ" or a blank (or a missing letter) for yes.
void idkun_print_icons(const QString& print_mode);
// The report menu and buttons from the window's print switch ("כ", "ח" or
// no) and program name (20 characters; blank for none).
void visible_hadpasa(const QString& sw_hadpasa, const QString& prog_name);
// "enter_bizua" hides the toolbar and status bar while a run-mode report
// preview shows; "exit_bizua" brings them back.
void tipul_enter_or_exit_bizua(const QString& kind);
// The show button's picture and tool tip for the rows the active screen
// asks for.
void set_sql_st_icon();

} // namespace veltra
