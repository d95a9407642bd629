#pragma once
// The shared values of the main window and the window registry: the values
// the command state is computed from, the host's print mode and the menu
// caption file; the current-window values, the six shortcut program slots
// and the batch steps of a stored set.

#include <QString>
#include <array>
#include <cstdint>

namespace veltra {

constexpr int kShortcutSlots = 6;

struct shortcut_slot {
    QString ExeBatchFile;
    int32_t WaitInSeconds = 0;
    QString Comments;
    int32_t WinStyle = 6;
    QString ScreenParm;
};

// One host record of a batch run: op, obj, obj_num, data and header.
struct batch_step {
    QString op;
    QString obj;
    QString obj_num;
    QString data;
    QString header;
};

struct ShellState {
    // The active window's one-character mode code.
    QString g_win_mode;
    // The host switched the screen into its current mode.
    bool sw_back_to_original_screen = false;
    // The window for which the command state was last computed.
    QString g_toolbar_win_name;
    // The data of the host's last PRINT_MODE record.
    QString print_mode;
    // The menu caption file (program folder + "menuV2.ini").
    QString g_menu_ini_path;
    // The window shown before the current one.
    QString g_prev_win_name;
    // The window of the action-code command (20 characters).
    QString g_kod_peula_win = QString(20, QLatin1Char(' '));
    // A window is being drawn.
    bool sw_draw_frm = false;

    // The window last activated and the one left (20 characters each).
    QString g_active_win_name = QString(20, QLatin1Char(' '));
    QString g_active_prog_name = QString(20, QLatin1Char(' '));
    QString g_deactive_win_name = QString(20, QLatin1Char(' '));
    QString g_deactive_prog_name = QString(20, QLatin1Char(' '));
    int32_t g_active_rec = 1;
    int32_t g_deactive_rec = 1;

    // The file through which the shortcut programs answer.
    QString g_external_programs_ini_path;

    // Slots 1 to 6 at positions 0 to 5.
    std::array<shortcut_slot, kShortcutSlots> arr_shortcuts{};
    QString g_shortcut6_key;

    // Steps 1 and 2 at positions 0 and 1.
    std::array<batch_step, 2> arr_batch_steps{};

    void reset();
};

ShellState& shellState();

} // namespace veltra
