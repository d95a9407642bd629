#pragma once
// Window availability: one input window disabled or enabled by the host, a
// modal window that disables every other input window while it is the
// active one, and every input window hidden and shown again (the host's
// hidden mode, an execution report's preview, the query totals window).
// The window table, the window tabs, the main window's exit button and the
// report tab window stay in step. Also the typed character of a tab.

#include <QString>
#include <cstdint>

namespace veltra {

// The tab number of a character code: "1"-"9" (and 97-105) give 1-9,
// "A"-"Z" give 10-35, every other code -1.
int32_t get_tab_val(int key_code);

// Enables or disables one window's form and its input-window tab. A system
// number of -1 changes only the tab; the menu tree's form keeps its state.
// Unless the caller is "modal_win", the value becomes the window's own
// state in the window table.
void enabled_win(int16_t sys_num, bool value, const QString& win_name, const QString& caller);
// value false: every input window but window num is disabled; value true:
// every input window whose own state is enabled is enabled again.
void modal_win(int16_t num, bool value);
// Every registered window whose own state is enabled is enabled again, with
// its tab.
void back_from_modal_win();
// "כ" makes the window modal: the other windows disabled, the exit button
// dimmed and disabled, the tab strip disabled; any other letter undoes that.
void tipul_modaly_win(const QString& sw_modal, int16_t num);

// "כ" hides every loaded input screen, "ל" shows every one; any other
// letter does nothing.
void hide_or_show_kelet_loop(const QString& letter);
// "כ" hides and "ל" shows every input window together with the report tab
// window, the active window keeping the focus; nothing while the print goes
// to the screen.
void hide_all_kelet_win(const QString& letter);
// Hides ("כ") or shows ("ל") the input windows around the query totals
// window, with the tab bar's visibility and the main toolbar's setting.
void sw_open_from_frm_total_sh(const QString& letter, int16_t toolbar, bool tab_bar_visible);

} // namespace veltra
