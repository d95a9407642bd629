#pragma once
// The main window's shared values: the command in progress, the active
// window's mode code and the values the command state is computed from, the
// print mode of the host, and the paths of the menu captions and the general
// dictionary.

#include <QString>

namespace veltra {

struct ShellState {
    // The menu item name of the main-window command in progress, or empty.
    QString g_curr_menu_cmd;
    // The active window's one-character mode code.
    QString g_win_mode;
    // The host switched the screen into its current mode.
    bool sw_back_to_original_screen = false;
    // The window for which the command state was last computed.
    QString g_toolbar_win_name;
    // The data of the host's last PRINT_MODE record.
    QString print_mode;
    // Electronic PDF signing is offered at this station; the user's choice
    // to sign and the signing password (empty when none).
    bool sw_electronic_signature_visible = false;
    bool sw_sign_pdf_on = false;
    QString g_sign_pdf_password;
    // The menu caption file (program folder + "menuV2.ini").
    QString g_menu_ini_path;
    // The general dictionary file; the query designer commands show only
    // while it exists.
    QString path_dic_file;

    void reset();
};

ShellState& shellState();

} // namespace veltra
