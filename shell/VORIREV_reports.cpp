// The main window's report commands as a command in progress runs them (the
// batch run of a stored set): no printer dialog, the report of the active
// window printed or mailed.

#include "VORIREV.h"

#include "command_toolbar.h"
#include "event_guard.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "main_commands.h"
#include "reports_state.h"
#include "session_state.h"
#include "shell_state.h"

#include "vb/vb_values.h"

namespace veltra {
namespace {

// The toolbar's drop-down style: the print button offers the window's own
// print besides its report.
constexpr int kDropDown = 5;

kelet* activeScreen() { return qobject_cast<kelet*>(activeChildForm()); }

// The unsaved-row check of the active input screen: true when a changed row
// was left unsaved and the user was taken back to it.
bool rowHoldsBack() {
    kelet* screen = activeScreen();
    return screen && screen->unsaved_lefted_row();
}

} // namespace

void VORIREV::f_print_doch_Click() {
    guarded(QStringLiteral("f_print_doch_Click"), [this] {
        if (rowHoldsBack())
            return;
        before_print_doch(QStringLiteral("printer"));
    });
}

void VORIREV::f_email_doch_Click() {
    guarded(QStringLiteral("f_email_doch_Click"), [this] {
        if (rowHoldsBack())
            return;
        ReportsState& r = reportsState();
        r.sw_email_doch = true;
        r.g_email_doch_count = 0;
        before_print_doch(QStringLiteral("email_or_fax"));
    });
}

void VORIREV::before_print_doch(const QString& target) {
    kelet* screen = activeScreen();
    QString win_name;
    QString program = QStringLiteral("stm");
    if (screen)
        screen->get_curr_prog_and_win_name(win_name, program);
    if (vb::Trim(program).isEmpty() && screen) {
        // A window without a report program prints what the host makes of
        // it.
        if (ToolbarButton* print = mainToolbarButton(QStringLiteral("t_print_doch")); print->Style() == kDropDown)
            shellState().g_print_target = target == QLatin1String("printer")        ? QStringLiteral("printer")
                                          : target == QLatin1String("email_or_fax") ? QStringLiteral("email")
                                                                                    : QStringLiteral("text");
        screen->send_op(QStringLiteral("CALL_PRINT"));
        return;
    }
    prepare_for_preview(target == QLatin1String("printer")        ? QStringLiteral("direct_print")
                        : target == QLatin1String("email_or_fax") ? QStringLiteral("direct_email")
                                                                  : QStringLiteral("direct_text"),
                        QString());
}

void VORIREV::prepare_for_preview(const QString& output_mode, const QString& data) {
    QString win_name = QString(20, QLatin1Char(' '));
    QString prog_name = QString(20, QLatin1Char(' '));
    if (kelet* screen = activeScreen())
        screen->get_curr_prog_and_win_name(win_name, prog_name);
    ReportsState& r = reportsState();
    r.g_next_doch_output = output_mode;
    r.g_doch_max_pages = 0;
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->send_data(QStringLiteral("RETRIEVE"), QString(), QString(), data, win_name + prog_name, false);
}

} // namespace veltra
