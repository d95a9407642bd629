/*
 * Plays the unattended run of a stored set as a counter of four steps. FillSetBatchSteps puts the
 * two records to be typed into the shared shell state, and play_batch_step moves the session's
 * g_batch_step on by one and acts on the new value. The records must be filled before the first
 * step, since steps 1 and 2 read them back from arr_batch_steps.
 */
#include "mdl_batch_sets.h"

#include "VORIREV.h"
#include "frm_tikshoret.h"
#include "session_state.h"
#include "shell_state.h"

namespace veltra {

QString sets_window_header() {
    return QStringLiteral("סטים").leftJustified(20) + QStringLiteral("gcg05").leftJustified(20) +
           QStringLiteral("1").leftJustified(8) + QStringLiteral("rahav").leftJustified(10);
}

void FillSetBatchSteps(const QString& first, const QString& second) {
    auto& steps = shellState().arr_batch_steps;
    steps[0] = {QStringLiteral("AFTER"), QStringLiteral("user_name"), QStringLiteral("1"), first, sets_window_header()};
    steps[1] = {QStringLiteral("AFTER"), QStringLiteral("set_no"), QStringLiteral("5"), second, sets_window_header()};
}

void play_batch_step() {
    SessionState& s = sessionState();
    if (!s.sw_batch || s.g_batch_step >= 4)
        return;
    // The counter moves before the step acts, so a call made from inside a step meets the next
    // step, not the same one again.
    ++s.g_batch_step;
    switch (s.g_batch_step) {
    case 1:
    case 2: {
        const batch_step& step = shellState().arr_batch_steps[size_t(s.g_batch_step - 1)];
        if (frm_tikshoret* session = frm_tikshoret::loaded())
            session->send_data(step.op, step.obj, step.obj_num, step.data, step.header, false);
        break;
    }
    case 3:
        if (s.sw_batch_email) {
            s.g_curr_menu_cmd = QStringLiteral("t_email_doch");
            VORIREV::get().f_email_doch_Click();
        } else {
            s.g_curr_menu_cmd = QStringLiteral("t_print_doch");
            VORIREV::get().f_print_doch_Click();
        }
        break;
    default: VORIREV::get().f_exit_Click(); break;
    }
}

} // namespace veltra
