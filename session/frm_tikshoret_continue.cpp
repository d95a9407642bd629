// The host's CONTINUE: control goes back to the user. The input lock goes,
// the host timers run again, the one user action held while the client
// waited is carried out on the active window (or the focus is put back
// after a window switch), a batch run plays its next step, and type-ahead
// puts the focus where the typing began. In hidden mode CONTINUE starts the
// report output instead; a held CLOSE_PROG is sent instead of all this.

#include "frm_tikshoret.h"

#include "BufferModule.h"
#include "StackModule.h"
#include "Tree.h"
#include "VORIREV.h"
#include "close_prog_header.h"
#include "foundation_state.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_arr_window.h"
#include "mdl_batch_sets.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "screen_pointer.h"
#include "session_state.h"
#include "shell_state.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"
#include "window_update/window_update.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>

namespace veltra {
namespace {

QString activeFormName() {
    const QWidget* form = activeChildForm();
    return form ? form->objectName() : QString();
}

kelet* activeScreen() { return qobject_cast<kelet*>(activeChildForm()); }

// The query designer is open and shown.
QWidget* shownDesigner() {
    QWidget* designer = loadedForm(QStringLiteral("frm_formula_editor"));
    return designer && designer->isVisible() ? designer : nullptr;
}

bool allBlank(const QString& text) { return vb::Trim(text).isEmpty(); }

void clearHeldAction() {
    update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
}

// Runs a command of the main window's menus as its menu item does.
void runMenuCommand(const char* item) {
    if (QAction* action = mainMenuItem(QString::fromLatin1(item)))
        action->trigger();
}

// A held action belongs to one window: the host's name of the window it was
// held for, compared trimmed with the active screen's.
bool heldForThisWindow(const kelet& screen, const QString& win) {
    return vb::Trim(screen.WindowCaptionFrom4gl) == vb::Trim(win);
}

QWidget* screenControl(kelet& screen, const QString& name) {
    return screen.findChild<QWidget*>(name);
}

QString tagOf(const QWidget* control) { return control ? control->property("Tag").toString() : QString(); }

} // namespace

void frm_tikshoret::tipul_continue() {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_continue"));
    SessionState& s = sessionState();
    FoundationState& f = foundationState();
    s.sw_wait_host = QStringLiteral("False");
    s.sw_before_row_sent = false;
    const QString form = activeFormName();
    s.sw_in_loop = false;
    if (!IsLoaded(QStringLiteral("frm_formula_editor")))
        enable_arr_timer(true);
    const bool designer = shownDesigner() != nullptr;

    if (s.sw_hide) {
        end_hidden_mode();
        return;
    }
    ReportsState& reports = reportsState();
    if (reports.sw_email_doch) {
        reports.sw_email_doch = false;
        reports.g_email_doch_count = 0;
    }
    if (s.g_continue_op == QLatin1String("CLOSE_PROG")) {
        // The input lock and the wait stay: the host answers the close.
        clearHeldAction();
        send_data(QStringLiteral("CLOSE_PROG"), QString(), QString(), QString(), close_prog_sets_header(), false);
        return;
    }

    s.sw_wait_continue = false;
    // The lock goes with the windows that take input back here, and when no
    // window is active at all (the host hid them), since nothing else would
    // ever release it; for any other window only the window-update lock is
    // released.
    if (!f.sw_locked)
        window_update::unlock();
    else if (kelet* screen = activeScreen(); screen && !designer)
        // The screen takes its grid, fields and input back itself.
        screen->locked_screen(0, true);
    else if (designer || form.isEmpty() || form == QLatin1String("Tree") || form == QLatin1String("frm_print") ||
             form == QLatin1String("kelet"))
        unlocked_mouse_and_key_board();
    else
        window_update::unlock();
    // The wait is over: the busy window goes with the lock, whether or not a
    // loop's end came before.
    unloadForm(loadedForm(QStringLiteral("frm_animation")));
    f.sw_is_buffer = f.sw_is_buffer_setting;
    if (!designer && form == QLatin1String("Tree")) {
        if (Tree* tree = Tree::loaded(); tree && tree->flex_tree->isVisible())
            tree->combo_knisot->setEnabled(true);
    }
    locked_main_screen(true);
    resetScreenPointer();

    if (s.g_criteria_state >= 1) {
        // The criteria of a start with field values (/L): the screen enters
        // criteria entry, then the records are asked for.
        if (s.g_criteria_state == 3) {
            s.g_criteria_state = 2;
            runMenuCommand("f_criteria");
        } else if (s.g_criteria_state == 1) {
            s.g_criteria_state = 0;
            runMenuCommand("f_sql_st");
        }
        return;
    }
    replay_held_action(form, designer);
    // A batch run plays its next step once nothing waits for the host.
    if (s.sw_wait_host == QLatin1String("False"))
        play_batch_step();
    type_ahead_focus(form, designer);
}

void frm_tikshoret::replay_held_action(const QString& form, bool designer) {
    SessionState& s = sessionState();
    ShellState& shell = shellState();
    const QString op = s.g_continue_op;
    const QString obj = s.g_continue_obj;
    const QString obj_num = s.g_continue_obj_num;
    const QString data = s.g_continue_data;
    const QString header = s.g_continue_header;
    const QString win = s.g_continue_win;
    clearHeldAction();

    if (designer) {
        QWidget* editor = shownDesigner();
        show_frm_keep_stop_process(editor, false, true, editor, true);
        editor->setFocus();
    } else if (!allBlank(shell.g_active_win_name) && !allBlank(shell.g_active_prog_name)) {
        // The user switched windows while the client waited: the focus goes
        // back into the window switched to; the held action is dropped.
        if (form == QLatin1String("kelet"))
            restore_focus_after_window_switch();
    } else if (kelet* screen = activeScreen()) {
        if (op == QLatin1String("PRESS_KEY")) {
            screen->ipus_flag_back_to_empty_row();
            screen->press_key(obj, obj_num, data);
        } else if (op == QLatin1String("FOCUS_FLD")) {
            foundationState().sw_keep_hodaa = true;
            screen->tipul_focus(obj, obj_num, data, QString(), QString(), header);
            if (!screen->t_flag_next_show) {
                const QString mode = shell.g_win_mode.left(1);
                if (mode == QLatin1String("1"))
                    screen->open_pivote_table(obj);
                else if (mode == QLatin1String("2"))
                    screen->open_data_operation(obj);
            }
        } else if (op == QLatin1String("INSERT") || op == QLatin1String("DELETE") || op == QLatin1String("IDKUN") ||
                   op == QLatin1String("SHOW") || op == QLatin1String("UNDO_ROW")) {
            if (heldForThisWindow(*screen, win))
                screen->bizua_delays_actions(op);
        } else if (op == QLatin1String("TAB")) {
            if (!heldForThisWindow(*screen, win))
                screen->bizua_delays_actions(op);
        } else if (op == QLatin1String("ISHUR_WIN")) {
            if (heldForThisWindow(*screen, win))
                screen->send_ishur_win();
            else
                screen->tipul_focus(QStringLiteral("1"), QStringLiteral("0"), QString(), QString(), QString(),
                                    QString());
        } else if (op == QLatin1String("CALL_PRINT")) {
            screen->call_print(obj);
        }
    } else if (op == QLatin1String("PRESS_KEY") && form == QLatin1String("Tree")) {
        QString o = obj, n = obj_num, d = data;
        Tree::loaded()->press_key(o, n, d);
    }

    if (s.sw_set_focus_pending && !s.sw_wait_continue) {
        if (kelet* screen = activeScreen())
            screen->tipul_key_list_parms();
        s.sw_set_focus_pending = false;
    }
}

void frm_tikshoret::restore_focus_after_window_switch() {
    kelet* screen = activeScreen();
    if (screen->check_unsaved_lefted_row(true)) {
        ipus_active_deactive_parms();
        return;
    }
    const QWidget* control = screen->ActiveControl();
    const QString name = control ? control->objectName() : QString();
    // The window the PASS_WIN named as entered: the host works with it,
    // whichever screen the user went on to meanwhile.
    focus_win(shellState().g_active_win_name, QString());
    if (kelet* switched = activeScreen())
        screen = switched;
    QString row;
    QString field = QStringLiteral("1");
    if (name == QLatin1String("sadot")) {
        field = screen->idx_2_sade(int16_t(vb::Val(control->property("Index").toString())));
    } else if (name == QLatin1String("flex") || name == QLatin1String("arr_flex_col")) {
        row = QString::number(screen->flex->Row());
        int16_t col = int16_t(screen->flex->Col());
        int16_t n = std::max<int16_t>(screen->calc_col(col), 1);
        n = screen->find_first_sade_to_focus(n);
        screen->focuse_fictive(0, 0);
        field = QString::number(n);
    } else if (name == QLatin1String("txt_mask_zar")) {
        row = QString::number(screen->flex->Row());
        field = tagOf(control);
    } else if (name == QLatin1String("txt_mask_rahav_x")) {
        field = tagOf(control);
    }
    ipus_active_deactive_parms();
    screen->flag_force_before_row = true;
    screen->tipul_focus(field, QString(), QString(), QString(), QString(), row);
}

void frm_tikshoret::type_ahead_focus(const QString& form, bool designer) {
    FoundationState& f = foundationState();
    SessionState& s = sessionState();
    if (!f.sw_is_buffer)
        return;
    // Recording goes on while the replay waits for the host.
    if (s.sw_wait_host == QLatin1String("True"))
        return;
    StopRecoredBuffer();
    kelet* screen = activeScreen();
    if (form != QLatin1String("kelet") || !screen || designer || s.sw_frm_find_loaded || f.sw_txt_max)
        return;
    const QString place = f.g_buffer_focus_ctl;
    const bool gridShown = screen->flex->isVisible();
    if (place == QLatin1String("txt_mask_rahav_x")) {
        if (QWidget* mask = screenControl(*screen, place); mask && !gridShown) {
            mask->setEnabled(true);
            mask->setVisible(true);
            mask->setFocus();
        }
    } else if (place == QLatin1String("flex")) {
        if (gridShown && screen->ActiveControl() == screen->txtMax)
            screen->flex->setFocus();
    } else if (place == QLatin1String("txt_mask_zar")) {
        if (QWidget* mask = screenControl(*screen, place); mask && gridShown) {
            mask->setVisible(true);
            mask->setFocus();
        }
    } else if (place == QLatin1String("sadot")) {
        if (!gridShown) {
            screen->txtMax->setFocus();
            const QList<QWidget*> fields = screen->findChildren<QWidget*>(QStringLiteral("sadot"));
            auto element = [&](int index) -> QWidget* {
                for (QWidget* w : fields)
                    if (w->property("Index").toInt() == index)
                        return w;
                return nullptr;
            };
            const int n = f.g_buffer_focus_row;
            if (QWidget* target = element(n < fields.size() ? n : 1))
                target->setFocus();
        }
    }
    f.g_buffer_focus_ctl.clear();
}

void frm_tikshoret::end_hidden_mode() {
    SessionState& s = sessionState();
    s.sw_hide = false;
    const QString target = reportsState().g_print_target;
    if (target == QLatin1String("screen")) {
        runMenuCommand("f_bizua");
        return;
    }
    const QString output = target == QLatin1String("printer") ? QStringLiteral("direct_print")
                           : target == QLatin1String("email") ? QStringLiteral("direct_email")
                           : target == QLatin1String("text")  ? QStringLiteral("direct_text")
                                                              : QString();
    if (output.isEmpty())
        return;
    clearHeldAction();
    VORIREV::get().prepare_for_preview(output, QString());
}

} // namespace veltra
