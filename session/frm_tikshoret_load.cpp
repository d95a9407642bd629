// The communication form's load and unload and the start of the session for
// a user: the command line, the login dialog, the station settings and the
// connection to the station's host.

#include "frm_tikshoret.h"

#include "GetGlobalsModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_password.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_enters_file.h"
#include "mdl_resulation.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_end.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "process/handed_secret.h"
#include "vb/vb_values.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTabBar>
#include <QStatusBar>

namespace veltra {
namespace {

// How long a client started by another client waits for the password the
// starter hands over.
constexpr int kHandedPasswordWaitMs = 3000;

// Fault number of a host that no route reaches.
constexpr int kNoRouteToHost = 10065;

bool allBlank(const QString& text, qsizetype width) { return vb::Trim(text.left(width).leftJustified(width)).isEmpty(); }

} // namespace

void frm_tikshoret::take_handed_password(const QString& command) {
    handed_password_ = QString();
    // A client started by another client gets its user on the command line
    // and its password on its standard input; one started from a terminal
    // never waits for it.
    if (!command.contains(QLatin1String("/U")) || command.contains(QLatin1String("/P")) ||
        process::standardInputIsTerminal())
        return;
    const auto secret = process::readHandedSecret(kHandedPasswordWaitMs);
    if (secret && !secret->isEmpty())
        handed_password_ = *secret;
}

void frm_tikshoret::Form_Load(const QString& command) {
    const StackScope trace(QStringLiteral("frm_tikshoret_Form_Load"));
    SessionState& session = sessionState();
    const QString settings = station_settings_folder();
    session.path_enter_file = settings + QStringLiteral("veltra_enter.Z2U");
    session.path_knisot_file = settings + QStringLiteral("veltra_knisot.Z2U");

    take_handed_password(command);
    tipul_command(command);
    if (programEndRequested())
        return;

    const bool loginNeeded = allBlank(session.login_password, 10) || allBlank(session.login_user, 20);
    if (loginNeeded) {
        auto* dialog = new frm_password;
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->Form_Load(true);
        if (programEndRequested())
            return;
    }

    reportsState().g_doch_copies = -1;
    stationSettings().g_opening_windows_mode = QStringLiteral("0");
    if (stationSettings().g_display_negative_numbers.isEmpty())
        stationSettings().g_display_negative_numbers =
            QString::number(general().convert_constants(QStringLiteral("vbBlack")));
    foundationState().sw_general_window_ok = false;
    reportsState().g_preview_mode = 5;

    get_resolution();

    VORIREV& main = VORIREV::get();
    main.Status_Msg->hide();
    main.Timer_Status_Msg->stop();

    ipus_active_deactive_parms();
    session.g_curr_menu_cmd.clear();
    while (main.tab_win->count() > 0)
        main.tab_win->removeTab(0);

    foundationState().sw_status_bar_visible = true;
    session.path_dic_file = folders::programFolder() + QStringLiteral("duv_files/veltra_dic.rec");

    if (!loginNeeded)
        tipul_open_process(session.login_user);

    if (vb::Val(stationSettings().g_background) == 1)
        set_vorirev_backcolor(0);
}

void frm_tikshoret::tipul_open_process(const QString& user) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_open_process"));
    const QString name = vb::RTrim(user);
    try {
        if (!ReadStationSettings(name)) {
            display_takala(QStringLiteral("NO_WORK_STATION"), name);
            return;
        }
        sessionState().exe_path = QCoreApplication::applicationFilePath();
        if (!vb::Trim(sessionState().curr_knisa).isEmpty() && !check_exist_enter()) {
            // The entry runs in another instance already, which owns its
            // record in the open-entries file: end without connecting.
            keep_open_entry_ = true;
            end_project();
            return;
        }
        if (frm_password* dialog = frm_password::loaded())
            dialog->hide();
        tcpclient_Open(host, QString::number(port), true);
    } catch (const vb::VbError& e) {
        const QString place = e.number() == kNoRouteToHost
                                  ? QStringLiteral(" (tipul_open_process) default-getway שגיאה בהגדרת ")
                                  : QStringLiteral("tipul_open_process שגיאה בקריאת קובץ הגדרת משתמש");
        tipul_vb_err(e.number(), e.description(), place, true);
    }
}

void frm_tikshoret::Form_Unload() {
    if (unloaded_)
        return;
    const StackScope trace(QStringLiteral("frm_tikshoret_Form_Unload"));
    unlocked_mouse_and_key_board();
    if (!keep_open_entry_)
        del_enter_from_file();
    del_files();
    tcpclient_Close(true, 1);
    tmr_stop_process.stop();
    tmr_no_connect.stop();
    // Unloaded: records that still arrive go nowhere, and the end of the
    // program does not unload it again.
    unloaded_ = true;
    loadedForms().unload(this);
    tcpclient.disconnect(this);
}

} // namespace veltra
