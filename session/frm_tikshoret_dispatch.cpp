// The communication form's receiving and its dispatcher: an arrival goes
// through the framing, which acknowledges what the host waits for and hands
// each complete record to DataTreatement; nihul_windows takes the session's
// own operations (login, menu, messages, the end of loops and of the run).

#include "frm_tikshoret.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "StackModule.h"
#include "Tree.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"
#include "main_commands.h"
#include "mdl_batch_sets.h"
#include "mdl_knisut_file.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_info.h"
#include "report_stream.h"
#include "screen_pointer.h"
#include "session_state.h"

#include "vb/vb_values.h"
#include "window_update/window_update.h"

#include <QComboBox>
#include "flex_grid.h"
#include <QMdiSubWindow>
#include <QRegularExpression>

namespace veltra {
namespace {

// A fault text of the host this long (trimmed) is in the host message
// layout and is shown as it came.
constexpr qsizetype kHostLayoutLength = 87;

QString yes() { return QStringLiteral("כ"); }
QString no() { return QStringLiteral("ל"); }

QString activeFormName() {
    const QWidget* form = activeChildForm();
    return form ? form->objectName() : QString();
}

} // namespace

void frm_tikshoret::tcpclient_DataArrival(qint64 bytesTotal) {
    const StackScope trace(QStringLiteral("TovrelWinSockModule.PerukStrData"));
    QByteArray bytes;
    tcpclient.GetData(bytes);
    framing_.arrival(bytes, bytesTotal);
}

bool frm_tikshoret::nihul_windows(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) {
    const StackScope trace(QStringLiteral("frm_tikshoret_nihul_windows"));
    SessionState& s = sessionState();
    // The host waits for no answer to these: the acknowledgement went out on
    // receipt, and the message log notes it.
    auto logOk = [this] { send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), false); };
    // A fault inside the dispatcher is reported, and the record counts as
    // handled: it goes to no window.
    bool handled = true;
    guarded(QStringLiteral("frm_tikshoret_nihul_windows"), [&] {
        if (OP == QLatin1String("CONTINUE")) {
            tipul_continue();
        } else if (OP == QLatin1String("TAKALA")) {
            const QString text = vb::Trim(DATA).size() >= kHostLayoutLength ? DATA : FixTeur_kelet(DATA, true);
            msg_locked(OP, text);
            logOk();
            if (vb::Trim(s.sw_relaunch) == QLatin1String("1"))
                open_process_by_shell(QVariant(QString()), QString());
            stop_and_end_project();
        } else if (OP == QLatin1String("LOOP_EOF")) {
            const bool menu = s.curr_mode == QLatin1String("MENU");
            sof_nihul_loop();
            if (!menu) {
                unloadForm(loadedForm(QStringLiteral("frm_animation")));
                logOk();
            }
        } else if (OP == QLatin1String("OPEN")) {
            s.open_text = vb::StrReverse(DATA);
            tipul_open(OBJ);
        } else if (OP == QLatin1String("MENU")) {
            s.curr_mode = QStringLiteral("MENU");
            Tree::load().build_tree(OBJ, DATA, QStringLiteral("nihul_windows"));
        } else if (OP == QLatin1String("USER")) {
            tipul_num_girsa(OBJ);
        } else if (OP == QLatin1String("HODAA")) {
            if (vb::Trim(DATA).isEmpty() && !vb::Trim(s.g_hodaa_sof_bizua).isEmpty()) {
                tipul_hodaa(no(), vb::StrReverse(s.g_hodaa_sof_bizua), no());
                s.g_hodaa_sof_bizua.clear();
            } else {
                tipul_hodaa(yes(), DATA, foundationState().sw_rtl ? yes() : no());
            }
            logOk();
        } else if (OP == QLatin1String("MSG")) {
            // A batch run has nobody to ask: the host gets Yes at once.
            if (s.sw_batch)
                send_data(yes(), QString(), QString(), QString(), QString(), true);
            else
                tipul_msg(yes(), OBJ, DATA);
        } else if (OP == QLatin1String("OPEN_MENU")) {
            open_menu(OBJ);
        } else if (OP == QLatin1String("CLOSE_MENU")) {
            close_menu();
        } else {
            handled = nihul_dochot(OP, OBJ, OBJ_NUM, DATA);
        }
    });
    return handled;
}

void frm_tikshoret::tipul_continue() {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_continue"));
    SessionState& s = sessionState();
    FoundationState& f = foundationState();
    s.sw_wait_host = QStringLiteral("False");
    s.sw_before_row_sent = false;
    const QString form = activeFormName();
    s.sw_in_loop = false;
    enable_arr_timer(true);

    if (s.g_continue_op == QLatin1String("CLOSE_PROG")) {
        const QString header = QStringLiteral("                סטים") + QStringLiteral("gcg05               1      rahav");
        update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
        send_data(QStringLiteral("CLOSE_PROG"), QString(), QString(), QString(), header, false);
        return;
    }

    s.sw_wait_continue = false;
    // The lock goes with the windows that take input back here; for any
    // other window only the window-update lock is released.
    if (!f.sw_locked || form == QLatin1String("Tree") || form == QLatin1String("frm_print") ||
        form == QLatin1String("kelet"))
        unlocked_mouse_and_key_board();
    else
        window_update::unlock();
    f.sw_is_buffer = f.sw_is_buffer_setting;
    if (form == QLatin1String("Tree")) {
        if (Tree* tree = Tree::loaded(); tree && tree->flex_tree->isVisible())
            tree->combo_knisot->setEnabled(true);
    }
    locked_main_screen(true);
    resetScreenPointer();

    // The held action is taken out of the store; the windows that carry one
    // out replay it.
    update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());

    // A batch run plays its next step once nothing waits for the host.
    if (s.sw_wait_host == QLatin1String("False"))
        play_batch_step();
}

void frm_tikshoret::sof_nihul_loop() {
    const StackScope trace(QStringLiteral("frm_tikshoret_sof_nihul_loop"));
    SessionState& s = sessionState();
    if (s.curr_mode == QLatin1String("MENU"))
        Tree::load().end_build_tree(QStringLiteral("nihul_big_arrival"));
    if (!s.sw_sp_print)
        s.curr_mode.clear();
}

void frm_tikshoret::open_menu(const QString& OBJ) {
    SessionState& s = sessionState();
    s.run_program_parm.clear();
    s.curr_knisa = QStringLiteral("000");
    ClearBuffer(true);
    unlocked_mouse_and_key_board();
    unloadForm(loadedForm(QStringLiteral("frm_animation")));

    QString title = GetCaption(QStringLiteral("mdi_caption_0"),
                               programTitle() + QString(6, QLatin1Char(' ')) + QStringLiteral("משתמש:  ") +
                                   QStringLiteral("$1"));
    title.replace(QRegularExpression(QStringLiteral("\\$1"), QRegularExpression::CaseInsensitiveOption),
                  s.login_user.leftJustified(20, QLatin1Char(' '), true));
    VORIREV& main = VORIREV::get();
    main.setWindowTitle(title);

    Tree& tree = Tree::load();
    if (!main.isVisible())
        main.showMaximized();
    tree.setEnabled(true);
    tree.show();
    tipul_hodaa(QString(), QStringLiteral("הפעלת התכנית נכשלה, ייתכן כי נדרש רענון תפריט..."), no());
    if (auto* frame = qobject_cast<QMdiSubWindow*>(tree.parentWidget()))
        frame->showMaximized();
    if (OBJ == yes())
        dell_first_or_last_knisa(QStringLiteral("last"));
    const bool empty = tree.flex_tree->Rows() == 0;
    if (empty) {
        s.curr_knisa.clear();
        tipul_open(QString());
    }
    tcpclient_Close(false, 1);
    tree.combo_knisot->setFocus();
    if (!empty)
        send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), false);
}

void frm_tikshoret::close_menu() {
    Form_Unload();
    if (sessionState().sw_takala)
        write_knisot_to_file();
    end_project();
}

} // namespace veltra
