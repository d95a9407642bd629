// The communication form's receiving and its dispatcher: an arrival goes
// through the framing, which acknowledges what the host waits for and hands
// each complete record to DataTreatement; nihul_windows takes the session's
// own operations (login, menu, messages, the end of loops and of the run).

#include "reports_state.h"
#include "frm_tikshoret.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "StackModule.h"
#include "TovrelWinSockModule.h"
#include "Tree.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "kelet.h"
#include "remote_fetch/remote_fetch.h"
#include "sliced_wait.h"
#include "mdl_Maintenance_caption.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_Maintenance_session.h"
#include "mdl_enters_file.h"
#include "mdl_screen_event.h"
#include "mdl_sheilta.h"
#include "frm_formula_editor.h"
#include "mdl_sheilta_catalogue.h"
#include "shell/FormulaEditor.h"
#include "frm_total_sh.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "mdl_nihul_windows.h"
#include "mdl_tabs.h"
#include "shell_state.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"
#include "main_commands.h"
#include "mdl_batch_sets.h"
#include "mdl_knisut_file.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_info.h"
#include "queries_state.h"
#include "report_stream.h"
#include "screen_pointer.h"
#include "session_state.h"

#include "vb/vb_values.h"
#include "office/desktop_opener.h"
#include "window_update/window_update.h"

#include <QComboBox>
#include <QHash>
#include "flex_grid.h"
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace veltra {
namespace {

// A fault text of the host this long (trimmed) is in the host message
// layout and is shown as it came.
constexpr qsizetype kHostLayoutLength = 87;

QString yes() { return QStringLiteral("כ"); }
QString no() { return QStringLiteral("ל"); }

kelet* activeScreen() { return qobject_cast<kelet*>(activeChildForm()); }

// The operations the dispatcher takes itself, found by one look-up rather
// than by comparing the record's operation with each in turn (every record
// of a screen's rows passes here on its way to the window).
enum class SessionOperation {
    Continue,
    PressKey,
    FocusFld,
    FocusNb,
    DecTab,
    DecIcon,
    OpenWin,
    CloseWin,
    FocusWin,
    EnableWin,
    Redraw,
    TeurTab,
    Takala,
    LoopEof,
    Init,
    Open,
    Menu,
    User,
    Hide,
    Non2pr,
    Repsite,
    Hodaa,
    Msg,
    Action,
    TeurKnisa,
    OpenMenu,
    CloseMenu,
    SpPrint,
    EPrint,
    Timer,
    CallPrint,
    PrintMode,
    RequestId,
    Sheilta,
    Other
};

SessionOperation sessionOperation(const QString& op) {
    static const QHash<QString, SessionOperation> operations = {
        {QStringLiteral("CONTINUE"), SessionOperation::Continue},
        {QStringLiteral("PRESS_KEY"), SessionOperation::PressKey},
        {QStringLiteral("FOCUS_FLD"), SessionOperation::FocusFld},
        {QStringLiteral("FOCUS_NB"), SessionOperation::FocusNb},
        {QStringLiteral("DEC_TAB"), SessionOperation::DecTab},
        {QStringLiteral("DEC_ICON"), SessionOperation::DecIcon},
        {QStringLiteral("OPEN_WIN"), SessionOperation::OpenWin},
        {QStringLiteral("CLOSE_WIN"), SessionOperation::CloseWin},
        {QStringLiteral("FOCUS_WIN"), SessionOperation::FocusWin},
        {QStringLiteral("ENABLE_WIN"), SessionOperation::EnableWin},
        {QStringLiteral("REDRAW"), SessionOperation::Redraw},
        {QStringLiteral("TEUR_TAB"), SessionOperation::TeurTab},
        {QStringLiteral("TAKALA"), SessionOperation::Takala},
        {QStringLiteral("LOOP_EOF"), SessionOperation::LoopEof},
        {QStringLiteral("INIT"), SessionOperation::Init},
        {QStringLiteral("OPEN"), SessionOperation::Open},
        {QStringLiteral("MENU"), SessionOperation::Menu},
        {QStringLiteral("USER"), SessionOperation::User},
        {QStringLiteral("HIDE"), SessionOperation::Hide},
        {QStringLiteral("NON2PR"), SessionOperation::Non2pr},
        {QStringLiteral("REPSITE"), SessionOperation::Repsite},
        {QStringLiteral("HODAA"), SessionOperation::Hodaa},
        {QStringLiteral("MSG"), SessionOperation::Msg},
        {QStringLiteral("ACTION"), SessionOperation::Action},
        {QStringLiteral("TEUR_KNISA"), SessionOperation::TeurKnisa},
        {QStringLiteral("OPEN_MENU"), SessionOperation::OpenMenu},
        {QStringLiteral("CLOSE_MENU"), SessionOperation::CloseMenu},
        {QStringLiteral("SP_PRINT"), SessionOperation::SpPrint},
        {QStringLiteral("E_PRINT"), SessionOperation::EPrint},
        {QStringLiteral("TIMER"), SessionOperation::Timer},
        {QStringLiteral("CALL_PRINT"), SessionOperation::CallPrint},
        {QStringLiteral("PRINT_MODE"), SessionOperation::PrintMode},
        {QStringLiteral("request id"), SessionOperation::RequestId},
        {QStringLiteral("SHEILTA"), SessionOperation::Sheilta},
    };
    return operations.value(op, SessionOperation::Other);
}

} // namespace

void frm_tikshoret::tcpclient_DataArrival(qint64 bytesTotal) {
    {
        const StackScope trace(QStringLiteral("TovrelWinSockModule.PerukStrData"));
        QByteArray bytes;
        tcpclient.GetData(bytes);
        lookahead_.arrival(bytes, bytesTotal);
        unframed_.emplace_back(std::move(bytes), bytesTotal);
        frame_ahead();
    }
    handle_arrived_records();
}

void frm_tikshoret::frame_ahead() {
    while (!unframed_.empty() && arrived_.size() < kFramedAhead) {
        auto [bytes, bytesTotal] = std::move(unframed_.front());
        unframed_.pop_front();
        framing_.arrival(bytes, bytesTotal);
    }
}

void frm_tikshoret::reset_framing() {
    // The complete records of the connection before are still handed on.
    while (!unframed_.empty()) {
        auto [bytes, bytesTotal] = std::move(unframed_.front());
        unframed_.pop_front();
        framing_.arrival(bytes, bytesTotal);
    }
    framing_.resetConnection();
    lookahead_.resetConnection();
}

bool frm_tikshoret::records_wait_for_call() {
    // Work the client does in slices while its caller waits (an export)
    // holds the records until it ends, and hands them on then.
    if (SlicedWait::active())
        return true;
    // A call to the web service waits for its answer: the host's records
    // wait behind it, as behind any call the program makes, and are handled
    // once it has its answer.
    RemoteFetchWaits& waits = RemoteFetchWaits::instance();
    if (!waits.active())
        return false;
    if (records_left() && !resume_after_call_) {
        resume_after_call_ = true;
        connect(
            &waits, &RemoteFetchWaits::ended, this,
            [this] {
                resume_after_call_ = false;
                handle_arrived_records();
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    return true;
}

void frm_tikshoret::handle_arrived_records() { arrival_work_.run(); }

void frm_tikshoret::handle_next_arrived_record() {
    if (arrived_.size() < kFramedAhead / 2)
        frame_ahead();
    if (arrived_.empty())
        return;
    auto [record, bytesTotal] = std::move(arrived_.front());
    arrived_.pop_front();
    // Named for the lambda: clang before 16 captures no structured binding.
    guarded(QStringLiteral("TovrelWinSockModule.DataTreatement"),
            [&, &held = record, total = bytesTotal] { DataTreatement(total, held); });
}

bool frm_tikshoret::nihul_windows(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) {
    // A screen's rows, the most frequent record by far, are no session
    // operation (nor a report's): they go to the window.
    if (OP == QLatin1String("SHOW"))
        return false;
    const StackScope trace(QStringLiteral("frm_tikshoret_nihul_windows"));
    SessionState& s = sessionState();
    // The host waits for no answer to these: the acknowledgement went out on
    // receipt, and the message log notes it.
    auto logOk = [this] { send_data(QStringLiteral("OK"), QString(), QString(), QString(), QString(), false); };
    // A fault inside the dispatcher is reported, and the record counts as
    // handled: it goes to no window.
    bool handled = true;
    guarded(QStringLiteral("frm_tikshoret_nihul_windows"), [&] {
        switch (sessionOperation(OP)) {
        case SessionOperation::Continue: {
            tipul_continue();
            between_teur_knisa_and_continue(2);
            break;
        }
        case SessionOperation::PressKey:
        case SessionOperation::FocusFld:
        case SessionOperation::FocusNb: {
            kelet* screen = activeScreen();
            if (OP == QLatin1String("FOCUS_NB")) {
                if (screen)
                    screen->set_t_focus_no_before(true);
                OP = QStringLiteral("FOCUS_FLD");
            }
            QString win;
            if (screen)
                win = screen->WindowCaptionFrom4gl;
            else if (QWidget* child = activeChildForm())
                win = child->windowTitle();
            update_globals_for_continue(OP, OBJ, OBJ_NUM, DATA, QString(), win);
            logOk();
            break;
        }
        case SessionOperation::OpenWin: {
            if (VORIREV* main = VORIREV::loaded())
                window_update::lock(main);
            hide_frm_formula_editor();
            tipul_open_win(OBJ, DATA);
            sw_enabled_pre_operation(is_parm_sheilta_win(OBJ) && vb::Val(shellState().g_win_mode) == 2);
            logOk();
            break;
        }
        case SessionOperation::CloseWin: {
            if (vb::Trim(s.g_continue_op) == QLatin1String("ISHUR_WIN") &&
                vb::Trim(s.g_continue_win) == vb::Trim(OBJ))
                update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
            if (is_parm_sheilta_win(OBJ)) {
                sw_enabled_pre_operation(false);
                if (kelet* screen = activeScreen())
                    screen->set_parm_sh_operation_value();
            } else if (is_sheilta(OBJ)) {
                // The query window goes: the screens and bars the totals
                // window hid come back, and the totals window goes with it.
                if (frm_total_sh* totals = frm_total_sh::loaded()) {
                    totals->restore_screens_and_bars();
                    // It was loaded before the query window: the windows
                    // above it move down a place, or the close below would
                    // look for the query window where it no longer is.
                    unload_unregistered_form(totals);
                    unloadForm(totals);
                }
            }
            tipul_close_window(OBJ);
            logOk();
            break;
        }
        case SessionOperation::FocusWin: {
            closeFrmStopProccess();
            tipul_focus_win(OBJ, DATA);
            logOk();
            break;
        }
        case SessionOperation::EnableWin: {
            tipul_enable_window(OBJ, DATA);
            logOk();
            break;
        }
        case SessionOperation::Redraw: {
            redraw_form(OBJ, DATA);
            logOk();
            break;
        }
        case SessionOperation::DecTab:
        case SessionOperation::DecIcon: {
            if (OP == QLatin1String("DEC_ICON"))
                OBJ = DATA.mid(2);
            add_tab(OP, OBJ, DATA);
            logOk();
            break;
        }
        case SessionOperation::TeurTab: {
            logOk();
            break;
        }
        case SessionOperation::Takala: {
            const QString text = vb::Trim(DATA).size() >= kHostLayoutLength ? DATA : FixTeur_kelet(DATA, true);
            msg_locked(OP, text);
            logOk();
            if (vb::Trim(s.sw_relaunch) == QLatin1String("1"))
                open_process_by_shell(QVariant(QString()), QString());
            stop_and_end_project();
            break;
        }
        case SessionOperation::LoopEof: {
            const bool menu = s.curr_mode == QLatin1String("MENU");
            sof_nihul_loop();
            if (!menu) {
                unloadForm(loadedForm(QStringLiteral("frm_animation")));
                logOk();
            }
            break;
        }
        case SessionOperation::Init: {
            const bool noConcern = vb::Trim(conc).isEmpty();
            tipul_init(OBJ, DATA.left(50));
            if (noConcern)
                add_caption_conc_hevra();
            logOk();
            break;
        }
        case SessionOperation::Open: {
            s.open_text = vb::StrReverse(DATA);
            tipul_open(OBJ);
            break;
        }
        case SessionOperation::Menu: {
            s.curr_mode = QStringLiteral("MENU");
            Tree::load().build_tree(OBJ, DATA, QStringLiteral("nihul_windows"));
            break;
        }
        case SessionOperation::User: {
            tipul_num_girsa(OBJ);
            break;
        }
        case SessionOperation::Hide: {
            tipul_hide(OBJ);
            logOk();
            break;
        }
        case SessionOperation::Non2pr: {
            DATA = GetMessage(QStringLiteral("83"), QStringLiteral(" אין נתונים להדפסה"));
            tipul_hodaa(no(), DATA, foundationState().sw_rtl ? yes() : no());
            if (!reportsState().g_print_target.isEmpty())
                update_globals_for_continue(QStringLiteral("CLOSE_PROG"), QString(), QString(), QString(), QString(),
                                            QString());
            logOk();
            break;
        }
        case SessionOperation::Repsite: {
            open_host_site(DATA);
            logOk();
            break;
        }
        case SessionOperation::Hodaa: {
            if (vb::Trim(DATA).isEmpty() && !vb::Trim(s.g_hodaa_sof_bizua).isEmpty()) {
                tipul_hodaa(no(), vb::StrReverse(s.g_hodaa_sof_bizua), no());
                s.g_hodaa_sof_bizua.clear();
            } else {
                tipul_hodaa(yes(), DATA, foundationState().sw_rtl ? yes() : no());
            }
            logOk();
            break;
        }
        case SessionOperation::Msg: {
            // A batch run has nobody to ask: the host gets Yes at once.
            if (s.sw_batch)
                send_data(yes(), QString(), QString(), QString(), QString(), true);
            else
                tipul_msg(yes(), OBJ, DATA);
            break;
        }
        case SessionOperation::Action: {
            open_process_by_shell(OBJ, QString());
            logOk();
            break;
        }
        case SessionOperation::TeurKnisa: {
            teur_knisa(OBJ, DATA);
            logOk();
            break;
        }
        case SessionOperation::OpenMenu: {
            open_menu(OBJ);
            break;
        }
        case SessionOperation::CloseMenu: {
            close_menu();
            break;
        }
        case SessionOperation::SpPrint: {
            s.sw_sp_print = true;
            logOk();
            break;
        }
        case SessionOperation::EPrint: {
            s.sw_sp_print = false;
            sof_nihul_loop();
            closeFrmStopProccess();
            // The one record whose acknowledgement the dispatcher sends.
            sendData(QStringLiteral("OK"), QString(), QString(), QString(), QString(), QString(), false);
            logOk();
            break;
        }
        case SessionOperation::Timer: {
            tipul_refresh(int16_t(vb::Val(OBJ)), OBJ_NUM, DATA);
            logOk();
            break;
        }
        case SessionOperation::CallPrint: {
            update_globals_for_continue(OP, OBJ, QString(), QString(), QString(), QString());
            logOk();
            break;
        }
        case SessionOperation::PrintMode: {
            shellState().print_mode = DATA;
            idkun_print_icons(DATA);
            logOk();
            break;
        }
        case SessionOperation::RequestId: {
            break;
        }
        case SessionOperation::Sheilta: {
            nihul_sheilta(OBJ, OBJ_NUM, DATA, logOk);
            break;
        }
        case SessionOperation::Other:
            handled = nihul_dochot(OP, OBJ, OBJ_NUM, DATA);
            break;
        }
    });
    return handled;
}

void frm_tikshoret::nihul_sheilta(QString& OBJ, QString& OBJ_NUM, QString& DATA,
                                  const std::function<void()>& logOk) {
    // A copied definition is complete: the open designer shows it as copied.
    if (OBJ == QLatin1String("COPY") && vb::Trim(DATA) == QLatin1String("EOF")) {
        if (frm_formula_editor* designer = frm_formula_editor::loaded())
            designer->refresh_after_copy();
        logOk();
        return;
    }
    const bool catalogueEnd = DATA == QLatin1String("EOF") && OBJ == QLatin1String("ACCEPT");
    frm_formula_editor* window = frm_formula_editor::loaded();
    qry::FormulaEditor* designer = window ? window->FormulaEditor1() : nullptr;
    if (OBJ != QLatin1String("ACCEPT") || !designer) {
        // Every query record but the end of a catalogue goes to the query
        // module. The end refreshes the last queries run, and opens the
        // designer the user asked for before the catalogue was there: its
        // command waited for this end.
        if (!catalogueEnd) {
            // The object number is a short integer: a record with one past
            // it is no record of the query module's, refused and logged.
            const double number = vb::Val(OBJ_NUM);
            if (number >= INT16_MIN && number <= INT16_MAX)
                tipul_sheilta(OBJ, DATA, int16_t(number));
            else
                write_to_err_doc(QVariant(0), QStringLiteral("nihul_sheilta: SHEILTA|") + OBJ +
                                                  QStringLiteral(" refused, its object number ") + OBJ_NUM +
                                                  QStringLiteral(" is no short integer"));
            if (OBJ == QLatin1String("READ_KLALI"))
                logOk();
            return;
        }
        get_last_three_run_sh();
        logOk();
        if (queriesState().sw_sheilta_builder)
            if (VORIREV* main = VORIREV::loaded())
                main->f_sheilta_builder_Click();
        return;
    }
    sheilta_line_to_designer(*designer, OBJ, OBJ_NUM, DATA, logOk);
}

void frm_tikshoret::sheilta_line_to_designer(qry::FormulaEditor& designer, QString& OBJ, QString& OBJ_NUM,
                                             QString& DATA, const std::function<void()>& logOk) {
    const QString state = designer.StatusForRead();
    const bool toCopy = state == QLatin1String("HATAKA");
    // The copy window's source list and the menu-entry box's catalogue were
    // asked for by the designer itself: their lines fill only its lists.
    if (toCopy || state == QLatin1String("EnterChanged")) {
        if (vb::Trim(DATA) != QLatin1String("EOF")) {
            del_hodaa();
            add_catalogue_line_to_designer(designer, DATA, toCopy);
            return;
        }
        logOk();
        if (toCopy) {
            designer.refresh_list_user_and_sheilta_2_copy();
            designer.Set_Focuse(QStringLiteral("combo_user_to_copy"));
        } else {
            QString regular = QStringLiteral("REGULAR");
            designer.setStatusForRead(regular);
            designer.refresh_list_user();
            designer.refresh_list_sh_according_to_user();
        }
        return;
    }
    // A query the host adds while the designer is open goes into its lists
    // too, and the query the user works on stays in the header.
    if (DATA != QLatin1String("EOF"))
        tipul_sheilta(OBJ, DATA, int16_t(vb::Val(OBJ_NUM)));
    QString user = designer.User_name(), name = designer.Name_sheilta(), number = designer.Num_sheilta();
    const QString kind = designer.type_sheilta();
    const auto keepHeader = [&] {
        designer.setUser_name(user);
        designer.setName_sheilta(name);
        designer.setNum_sheilta(number);
        designer.setType_sheilta(kind);
    };
    designer.refresh_list_user();
    keepHeader();
    designer.add_list_sh_according_2_user();
    keepHeader();
    if (DATA == QLatin1String("EOF"))
        logOk();
}

void frm_tikshoret::teur_knisa(const QString& OBJ, const QString& DATA) {
    SessionState& s = sessionState();
    if (OBJ == QLatin1String("919")) {
        s.curr_knisa = QStringLiteral("919");
    } else if (!s.curr_knisa.isEmpty() && s.curr_knisa.at(0) > QLatin1Char('9') && s.curr_knisa != OBJ) {
        s.run_program_parm = s.curr_knisa;
        s.curr_knisa = OBJ;
    }
    add_enter_to_file();
    if (!DATA.isEmpty())
        set_mdi_caption(1, OBJ, DATA);
    if (Tree::loaded())
        add_item_to_combo(DATA, OBJ);
    between_teur_knisa_and_continue(1);
}

void frm_tikshoret::open_host_site(const QString& address) {
    // The host may open a web page for the user, nothing else: a file, a
    // program or another kind of address could start anything on the
    // desktop.
    const QUrl url(vb::Trim(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        write_err_doc_line(0, QStringLiteral("REPSITE refused an address that is not a web page: ") + address);
        return;
    }
    desktop::openDocument(url.toString());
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
