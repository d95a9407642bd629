#pragma once
// The host session's shared values that the rest of the client reads: the
// user's credentials, the entry being run, the log switches of the command
// line and the fault and relaunch switches.

#include <QString>

namespace veltra {

struct SessionState {
    // Credentials, blank-padded to 20 and 10 characters.
    QString login_user;
    QString login_password;
    // The scrambled password of the login record (10 characters).
    QString hidden_password;
    // Code of the entry being run.
    QString curr_knisa;

    bool sw_log_to_file = false; // socket log (/F)
    bool sw_msg_log = false;     // message log (/Z)

    // A client fault has been shown.
    bool sw_takala = false;
    // "1" when the client starts itself again after a fatal condition.
    QString sw_relaunch;

    // "True" from a send until the host's CONTINUE; empty before the first.
    QString sw_wait_host;
    // The host is sending a data loop.
    bool sw_in_loop = false;
    // The session of a local entry has ended.
    bool sw_nituk_tikshoret = false;
    // A text the host asked to show at the end of the current action.
    QString g_hodaa_sof_bizua;
    // Station setting MessageWithSound: "1" gives messages a beep.
    QString g_message_with_sound;

    // The user action held while the client waits, carried out at the
    // host's CONTINUE; all six empty when none is held.
    QString g_continue_op;
    QString g_continue_obj;
    QString g_continue_obj_num;
    QString g_continue_data;
    QString g_continue_header;
    QString g_continue_win;

    // Fast find works through the web service (station settings).
    bool sw_find_with_ws = false;

    // Key values of the switch /K.
    QString g_key_list_parms;
    // Full path of the running program.
    QString exe_path;

    void reset();
};

SessionState& sessionState();

} // namespace veltra
