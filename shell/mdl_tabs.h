#pragma once
// The tab list: the tabs the host declares for its windows (DEC_TAB,
// DEC_ICON), numbered from 1. An input window's tab n stands on the main
// window's tab strip at position n - 1, named "t_win_" and n, with hidden
// one-blank placeholders for the numbers a declaration skipped; a report
// window's tab (one with a program name) is an entry of the report tab
// window instead. Tab n is labelled by the digit of n below 10 and by the
// letters "A" to "Z" for 10 to 35. While the host hides its windows the list
// is kept aside and the strip emptied, and afterwards both come back.

#include <QString>
#include <cstdint>

namespace veltra {

// Records the tab the declaration data names (its number in columns 1-2,
// the tab name in 3-22, the program name in 23-42 and the text from 43 on,
// the tab name when that is blank) and shows it. A number not above 0 names
// no tab: nothing happens.
void add_tab(const QString& op, const QString& win_name, const QString& data);
// Shows input-window tab n on the strip with its text and label.
void add_single_tab(int16_t n);
// Shows report-window tab n as an entry of the report tab window.
void add_single_print_tab(int16_t n);
// The number (from 1) of the first tab whose window name equals the
// 20-character name exactly; 0 when none.
int16_t get_win_name_tab(const QString& win_name);
// Empties the list and the strip and hides the tab bar.
void remove_tabs();
// Keeps a copy of the list with every strip tab's enabled state.
void save_last_tabs_details();
// Rebuilds the list and the strip from the copy, each tab with its former
// enabled state, and drops the copy.
void restore_last_tabs_details();

// The label of tab n: "1" to "9", then "A" for 10 up to "Z" for 35.
QString tab_label(int n);

} // namespace veltra
