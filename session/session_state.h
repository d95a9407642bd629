#pragma once
// The host session's shared values that the rest of the client reads: the
// user's credentials, the entry being run, the log switches of the command
// line and the fault and relaunch switches.

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>
#include <cstdint>

namespace veltra {

// A record as it arrived, its four fields kept as they came (the data as
// the logs may show it), joined only when asked.
struct ArrivedRecord {
    QString op, obj, obj_num, data;
    QString joined() const { return op + obj + obj_num + data; }
};

struct SessionState {
    // Credentials, blank-padded to 20 and 10 characters.
    QString login_user;
    QString login_password;
    // The scrambled password of the login record (10 characters).
    QString hidden_password;
    // Code of the entry being run.
    QString curr_knisa;
    // How deep entries are nested: raised when the host confirms an entry.
    int16_t g_knisa_level = 0;
    // The entry the help pages are about: its description as the menu shows
    // it and its code ("0": the general page).
    QString g_help_teur;
    QString g_help_kod_knisa = QStringLiteral("0");

    bool sw_log_to_file = false; // socket log (/F)
    bool sw_msg_log = false;     // message log (/Z)

    // A client fault has been shown.
    bool sw_takala = false;
    // "1" when the client starts itself again after a fatal condition.
    QString sw_relaunch;

    // "True" from a send until the host's CONTINUE; empty before the first.
    QString sw_wait_host;
    // A record has been sent and the host has not yet answered CONTINUE.
    bool sw_wait_continue = false;
    // A row command (or a login naming an entry) has gone to the host and
    // waits for its CONTINUE.
    bool sw_before_row_sent = false;
    // The record being sent carries the value of a masked field (a
    // password): the logs show blanks in its place.
    bool sw_masked_record = false;
    // The host is sending a data loop.
    bool sw_in_loop = false;
    // The kind of the host loop being received ("MENU", "PRINT", "SHOW").
    QString curr_mode;
    // Inside a special print (between SP_PRINT and E_PRINT).
    bool sw_sp_print = false;
    // Hidden mode (HIDE): window records are acknowledged and dropped.
    bool sw_hide = false;

    // The host's version (OBJ of USER), the text of its OPEN (kept reversed
    // until shown once), and a fresh menu being asked for.
    QString host_version;
    QString open_text;
    bool sw_tipul_open = false;
    // The database the fast-find web service names for the user.
    QString g_dbase;
    // The last record that arrived, for the fault report.
    ArrivedRecord last_data_arrival;
    // Records handled and bytes received since the start of the run.
    qint64 arrival_records = 0;
    qint64 arrival_bytes = 0;
    // The session of a local entry has ended.
    bool sw_nituk_tikshoret = false;
    // A text the host asked to show at the end of the current action.
    QString g_hodaa_sof_bizua;

    // The user action held while the client waits, carried out at the
    // host's CONTINUE; all six empty when none is held.
    QString g_continue_op;
    QString g_continue_obj;
    QString g_continue_obj_num;
    QString g_continue_data;
    QString g_continue_header;
    QString g_continue_win;

    // Key values of the switch /K.
    QString g_key_list_parms;
    // Run parameter of the entry (/M), field values of the first screen
    // (/L) and the criteria state they set (3).
    QString run_program_parm;
    QString g_link_parms;
    int16_t g_criteria_state = 0;
    // The menu tree leaves the link open once it is built (/D).
    bool sw_keep_connection = false;
    // A batch run of a stored set (/B): under way, the last step played,
    // and whether its report is mailed.
    bool sw_batch = false;
    int16_t g_batch_step = 0;
    bool sw_batch_email = false;
    // The main-window command in progress ("f_ishur", ...), empty otherwise.
    QString g_curr_menu_cmd;

    // The open-entries, recent-entries and dictionary files.
    QString path_enter_file;
    QString path_knisot_file;
    QString path_dic_file;
    // The splash picture of the running version.
    QString g_splash_picture_path;
    // Full path of the running program.
    QString exe_path;

    // The name of the last OPEN_WIN, and the host closing a window itself.
    QString open_win_name;
    QString open_win_def;
    bool sw_close_by_host = false;
    // The data that arrived, kept to show with a fault: two texts an entry.
    QList<QPair<QString, QString>> arr_dataarrivel;
    int32_t g_num_dataarrivel = 0;

    // A focus move of the screen waits for the host's CONTINUE; the find
    // window is open.
    bool sw_set_focus_pending = false;
    bool sw_frm_find_loaded = false;
    // Records appended to the error document after a shown fault.
    int32_t g_fault_records_logged = 0;

    void reset();
};

SessionState& sessionState();

} // namespace veltra
