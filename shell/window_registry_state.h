#pragma once
// The window registry's shared values: the window table of open input
// screens, the tab list of the host's declared tabs (and its copy kept while
// the host hides the windows) and the window flags.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace veltra {

// One open input screen's record in the window table.
struct window_details {
    bool sw_enabled = true;
    int16_t num = 0;
    int16_t sys_num = -1;
    int16_t num_caller = 0;
    bool sw_active = false;
    QString name;     // 20 characters
    QString prog_name; // 20 characters
    int32_t width = 0;
    QString max_input_rows;
    int16_t def_cols11_15 = 0;
    int16_t height = 0;
    int16_t def_cols6_10 = 0;
    int16_t def_col25 = 0;
    QString style; // 5 characters: "both", "zar" or "rahav"
    int16_t def_col31 = 0;
    QString sw_modal;
    QString sw_kod_peula;
    QString sw_new_rec;
    QString del_rec;
    QString sw_copy_rec;
    QString sw_insert_rec;
    QString sw_copy_fld;
    QString sw_show;
    QString sw_idkun;
    QString sw_order;
    QString sw_update;
    QString sw_ishur_win;
    QString sw_del_win;
    QString sw_hataka;
    QString sw_undo_row;
    QString sw_ishur;
    QString sw_navigation;
    QString style_2;
    QString sw_hadpasa;
    QString sw_close_win;
    QString sw_tofes;
    QString sw_sgira;
    QString sw_col78;
};

// One tab the host declared.
struct tab_details {
    QString win_name;  // 20 characters
    QString tab_name;  // 20 characters
    QString prog_name; // 20 characters; blank for an input window's tab
    bool sw_enabled = true;
    QString tab_kind; // "DEC_TAB" or "DEC_ICON"
    QString tab_text;
};

struct WindowRegistryState {
    // Positions 0 to 20; 0 to 19 are used.
    std::array<window_details, 21> arr_window{};
    // Tab records from position 1 (position 0 is unused).
    QList<tab_details> arr_tabs{tab_details{}};
    int16_t g_num_tabs = 0;
    // The tab list as it was when the host hid the windows, from position 1.
    QList<tab_details> arr_last_tabs{tab_details{}};
    int16_t g_num_last_tabs = 0;

    // A modal input window is the active one.
    bool sw_modaly_win = false;
    // A window opening or taking the focus waits for the host's records.
    bool sw_open_win_pending = false;
    bool sw_focus_win_pending = false;
    // A modal window was closed: the next activated window gives the others
    // their own enabled state back.
    bool sw_win_closed = false;
    // The focus moves to another window than the active one.
    bool sw_win_change_by_host = false;
    // The report tab window is being unloaded because every window hides.
    bool sw_hiding_all_win = false;
    // The table position of the window that was active when the windows were
    // last hidden; -1 once it has had the focus back.
    int16_t g_hide_active_pos = 0;
    // The recent-entries box is being walked by code: its selections run
    // nothing.
    bool sw_knisot_combo_changed = false;

    void reset();
};

WindowRegistryState& windowRegistryState();

} // namespace veltra
