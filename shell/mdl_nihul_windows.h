#pragma once
// Window availability: the typed character of a tab, and the modal state of
// an input window.

#include <QString>
#include <cstdint>

namespace veltra {

// The tab number of a character code: "1"-"9" (and 97-105) give 1-9,
// "A"-"Z" give 10-35, every other code -1.
int32_t get_tab_val(int key_code);

// "כ" makes the window modal: the exit button dimmed and disabled, the tab
// strip disabled; any other letter undoes that.
void tipul_modaly_win(const QString& sw_modal, int16_t num);

// Activates the registered window of that name and marks it active; the
// busy window goes first.
void focus_win(const QString& win_name, const QString& prog_name);

} // namespace veltra
