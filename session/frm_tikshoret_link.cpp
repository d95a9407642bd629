// The communication form's link to the host: opening it within the connect
// time limit, closing it with the close record, and watching it while the
// client waits for the host (a link the host dropped ends the program in
// order; where the station allows it the user may stop waiting).

#include "frm_tikshoret.h"

#include "BufferModule.h"
#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "StackModule.h"
#include "Tree.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_animation.h"
#include "frm_stop_procees.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_knisut_file.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_end.h"
#include "screen_pointer.h"
#include "session_state.h"
#include "station_settings.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QEventLoop>
#include <QPointer>

namespace veltra {
namespace {

// Between two attempts on the next port.
constexpr int kRetryPauseMs = 500;

bool connecting(int state) {
    return state == HostSocket::sckResolvingHost || state == HostSocket::sckHostResolved ||
           state == HostSocket::sckConnecting || state == HostSocket::sckConnectionPending;
}

// The names message 84 gives the socket's states.
QString stateName(int state) {
    switch (state) {
    case HostSocket::sckOpen: return QStringLiteral("Open");
    case HostSocket::sckListening: return QStringLiteral("Listening");
    case HostSocket::sckConnectionPending: return QStringLiteral("Connection pending");
    case HostSocket::sckResolvingHost: return QStringLiteral("Resolving host");
    case HostSocket::sckHostResolved: return QStringLiteral("Host resolved");
    case HostSocket::sckClosing: return QStringLiteral("Peer is closing the connection");
    case HostSocket::sckError: return QStringLiteral("Error");
    default: return QString();
    }
}

// Waits without user input for the time given; false when the form went
// away meanwhile.
bool waitTenths(QObject* form, int tenths) {
    if (tenths <= 0)
        return true;
    QPointer<QObject> self(form);
    QEventLoop loop;
    QTimer::singleShot(tenths * 100, &loop, &QEventLoop::quit);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !self.isNull();
}

bool activeWindowIsTree() {
    const QWidget* form = activeChildForm();
    return form && form->objectName() == QLatin1String("Tree");
}

} // namespace

void frm_tikshoret::OpenConnection(const QString& host_name, const QString& port_text, bool try_next_port) {
    const StackScope trace(QStringLiteral("frm_tikshoret_OpenConnection"));
    if (tcpclient.State() == HostSocket::sckConnected)
        return;
    if (tcpclient.State() != HostSocket::sckClosed) {
        tcpclient.Close();
        reset_framing();
    }
    if (!tmr_no_connect.isActive())
        tmr_no_connect.start();

    struct Waiting {
        bool& flag;
        ~Waiting() { flag = false; }
    } waiting{connecting_};
    // While the client connects the busy window shows; it goes before the
    // question and when the connecting ends.
    // Its caption names the host and port being reached, so a long wait
    // says what it waits for; a busy window that stood already gets its own
    // caption back.
    struct Busy {
        bool shown = false;
        static frm_animation* window() {
            return qobject_cast<frm_animation*>(loadedForm(QStringLiteral("frm_animation")));
        }
        void show(const QString& to, int port_number) {
            if (!IsLoaded(QStringLiteral("frm_animation"))) {
                show_frm_animation();
                shown = true;
            }
            if (frm_animation* w = window())
                w->set_caption(GetCaption(QStringLiteral("TikAnimationConnecting"), QStringLiteral("מתחבר לשרת")) +
                               QLatin1Char(' ') + to + QLatin1Char(':') + QString::number(port_number));
        }
        void hide() {
            if (shown)
                unloadForm(window());
            else if (frm_animation* w = window())
                w->set_caption(QString());
            shown = false;
        }
        ~Busy() { hide(); }
    } busy;
    QString target = host_name;
    int first = int(vb::Val(port_text));
    bool next = try_next_port;
    for (;;) {
        connecting_ = true;
        connect_timed_out_ = false;
        busy.show(target, first);
        const ConnectOutcome outcome = connect_round(target, first, next);
        connecting_ = false;
        busy.hide();
        if (outcome != ConnectOutcome::TimedOut)
            return;
        if (!ask_to_try_again())
            return;
        // Again from the station's host and port.
        target = host;
        first = port;
        next = true;
    }
}

frm_tikshoret::ConnectOutcome frm_tikshoret::connect_round(const QString& host_name, int first_port,
                                                           bool try_next_port) {
    auto stopped = [this] { return programEndRequested() ? ConnectOutcome::Ended : ConnectOutcome::TimedOut; };
    if (!attempt(host_name, first_port))
        return stopped();
    if (tcpclient.State() == HostSocket::sckConnected)
        return ConnectOutcome::Connected;
    if (!try_next_port)
        return ConnectOutcome::Failed;
    // Every later attempt goes to the port above the configured one, until
    // the time limit.
    for (;;) {
        if (!attempt(host_name, first_port + 1))
            return stopped();
        if (tcpclient.State() == HostSocket::sckConnected)
            return ConnectOutcome::Connected;
        if (!pause_connecting(kRetryPauseMs))
            return stopped();
    }
}

bool frm_tikshoret::attempt(const QString& host_name, int port_number) {
    if (tcpclient.State() != HostSocket::sckClosed) {
        tcpclient.Close();
        reset_framing();
    }
    tcpclient.setRemoteHost(host_name);
    tcpclient.setRemotePort(port_number);
    tcpclient.Connect();
    if (connecting(tcpclient.State())) {
        QEventLoop loop;
        const auto changed = connect(&tcpclient, &HostSocket::StateChanged, &loop, [&](int state) {
            if (!connecting(state))
                loop.quit();
        });
        const auto limit = connect(&tmr_no_connect, &QTimer::timeout, &loop, &QEventLoop::quit);
        loop.exec();
        disconnect(changed);
        disconnect(limit);
    }
    return !connect_timed_out_ && !programEndRequested();
}

bool frm_tikshoret::pause_connecting(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    const auto limit = connect(&tmr_no_connect, &QTimer::timeout, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(limit);
    return !connect_timed_out_ && !programEndRequested();
}

bool frm_tikshoret::ask_to_try_again() {
    tmr_no_connect.stop();
    tcpclient_Close(true, 1);
    int style = msgbox::YesNo | msgbox::Question;
    if (foundationState().sw_rtl)
        style |= msgbox::RightToLeft;
    const QString text =
        GetMessage(QStringLiteral("17"), QStringLiteral("לא מצליח ליצור קשר עם השרת האם לנסות שנית ? $1 מארח: $2 פורט: $3"),
                   QStringLiteral("\r\n"), host, QString::number(port));
    if (MsgBox(text, style) == msgbox::No) {
        stop_and_end_project();
        return false;
    }
    tmr_no_connect.start();
    return true;
}

void frm_tikshoret::tmr_no_connect_Timer() {
    const StackScope trace(QStringLiteral("frm_tikshoret_tmr_no_connect_Timer"));
    if (ask_to_try_again())
        tcpclient_Open(host, QString::number(port), true);
}

void frm_tikshoret::CloseConnection(int wait) {
    const StackScope trace(QStringLiteral("frm_tikshoret_CloseConnection"));
    const int state = socketState();
    if (state == RecordWriter::kClosed)
        return;
    if (state == RecordWriter::kConnected) {
        sendData(QStringLiteral("CLOSE_MENUSGIRA"), {}, {}, {}, {}, {}, false);
        if (!waitTenths(this, wait))
            return;
    }
    if (writer_)
        writer_->close();
    reset_framing();
}

void frm_tikshoret::tcpclient_Close(bool& write_recent, int16_t& grace) {
    const StackScope trace(QStringLiteral("tcpclient_Close"));
    StopRecoredBuffer();
    unlocked_mouse_and_key_board();
    locked_main_screen(true);
    resetScreenPointer();
    // With the link gone nothing waits for the host any more.
    sessionState().sw_wait_continue = false;
    // A close asked for while another one waits out its grace (the wait
    // runs the event loop) is that same close: the host is told once.
    if (loaded() == this && !closing_) {
        closing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{closing_};
        tmr_no_connect.stop();
        closeFrmStopProccess();
        sendData(QStringLiteral("CLOSE_MENUSGIRA") + QChar(13), {}, {}, {}, {}, {}, false);
        CloseConnection(grace);
    }
    if (write_recent)
        write_knisot_to_file();
}

void frm_tikshoret::tcpclient_Close(bool write_recent, int grace) {
    int16_t g = int16_t(grace);
    tcpclient_Close(write_recent, g);
}

void frm_tikshoret::tmr_stop_process_Timer() {
    const StackScope trace(QStringLiteral("frm_tikshoret_tmr_stop_process_Timer"));
    const int state = socketState();
    if (state == HostSocket::sckClosing) {
        ConnectionLost();
        return;
    }
    if (!stationSettings().sw_possibility_to_stop_application)
        return;
    if (state != HostSocket::sckConnected && state != HostSocket::sckClosed) {
        if (activeWindowIsTree()) {
            tcpclient_Close(true, 1);
            return;
        }
        StopRecoredBuffer();
        unlocked_mouse_and_key_board();
        // The catalogue's text is in reading order already: turning it as
        // host text would show the state's name backwards.
        tipul_hodaa(QStringLiteral("ל"),
                    GetMessage(QStringLiteral("84"), QStringLiteral("כנראה שאין תקשורת, מצב התקשורת $1 , $2"),
                               stateName(state), QString::number(state)),
                    QStringLiteral("ל"));
    }
    unlocked_mouse_and_key_board();
    QWidget* stop = loadedForm(QStringLiteral("frm_stop_procees"));
    if (stop && stop->isVisible())
        return;
    if (!stop)
        stop = new frm_stop_procees(VORIREV::loaded());
    else if (VORIREV* main = VORIREV::loaded())
        stop->setParent(main, stop->windowFlags() | Qt::Window);
    show_form_modal(stop);
}

void frm_tikshoret::ConnectionLost() {
    const StackScope trace(QStringLiteral("frm_tikshoret_ConnectionLost"));
    tmr_stop_process.stop();
    tmr_no_connect.stop();
    StopRecoredBuffer();
    unlocked_mouse_and_key_board();
    resetScreenPointer();
    MsgBox(QStringLiteral("הקשר עם השרת אבד, לכן התכנה תיסגר, ניתן לבדוק את קובץ הרישום במחיצת המשתמש"),
           msgbox::Critical, QStringLiteral("תקלת תקשורת"));
    QString kind;
    design_frm_buffer_for_takala(QStringLiteral("הקשר עם השרת אבד, ייתכן שהייתה תקלה בתכנה, ניתן לבדוק את קובץ הרישום"),
                                 kind);
    if (vb::Trim(sessionState().sw_relaunch) == QLatin1String("1"))
        open_process_by_shell(QVariant(QString()), QString());
    stop_and_end_project();
}

void frm_tikshoret::tcpclient_StreamFault(const wire::RecordFraming::Fault& fault) {
    const StackScope trace(QStringLiteral("TovrelWinSockModule.PerukStrData"));
    using Fault = wire::RecordFraming::Fault;
    if (fault.kind == Fault::RecordTooLong) {
        // The record is refused like any malformed one: written down, and
        // the records after it are handled as usual.
        write_to_err_doc(0, QStringLiteral("host record %1 of %2 characters refused (at most %3) at "
                                           "TovrelWinSockModule.PerukStrData")
                                .arg(fault.op)
                                .arg(fault.length)
                                .arg(wire::RecordFraming::kMaxRecordLength));
        return;
    }
    // A record without end is a broken host: the link goes as a lost one.
    write_to_err_doc(0, QStringLiteral("host sent %1 bytes without a record end, the link is closed at "
                                       "TovrelWinSockModule.PerukStrData")
                            .arg(fault.length));
    if (writer_)
        writer_->close();
    ConnectionLost();
}

void frm_tikshoret::tcpclient_Error(int number, const QString& description) {
    tipul_vb_err(number, QStringLiteral(" ---תקלת תקשורת עם השרת !!! ") + QChar(13) + description,
                 QStringLiteral("tcpclient_Error"), true);
}

} // namespace veltra
