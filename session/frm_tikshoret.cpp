// The communication form itself and its sending: send_data, which puts the
// client into its waiting state, and sendData, the one writer of the socket.

#include "frm_tikshoret.h"

#include "StackModule.h"
#include "TovrelWinSockModule.h"
#include "Tree.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_info.h"
#include "screen_pointer.h"
#include "session_state.h"
#include "socket_record_writer.h"

#include "vb/vb_values.h"
#include "wire/blanks.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>

namespace veltra {
namespace {
frm_tikshoret* loadedInstance = nullptr;
constexpr int kLoginFieldLength = 10;
constexpr int kWatchdogMs = 5000;
constexpr int kNoConnectMs = 20000;
// The step of sendData that writes the line, named in its fault report.
constexpr int kSendStep = 7;
} // namespace

frm_tikshoret::frm_tikshoret(QObject* parent)
    : QObject(parent), writer_(std::make_unique<SocketRecordWriter>(tcpclient, &socket_log_)),
      arrival_work_([this] { return records_left() && !records_wait_for_call(); },
                    [this] { handle_next_arrived_record(); }) {
    setObjectName(QStringLiteral("frm_tikshoret"));
    loadedForms().load(this);
    tmr_stop_process.setInterval(kWatchdogMs);
    tmr_no_connect.setInterval(kNoConnectMs);
    loadedInstance = this;

    connect(&tmr_stop_process, &QTimer::timeout, this, [this] {
        guarded(QStringLiteral("tmr_stop_process_Timer--- frm_tikshoret"), [this] { tmr_stop_process_Timer(); });
    });
    connect(&tmr_no_connect, &QTimer::timeout, this, [this] {
        // While OpenConnection waits, it asks the question itself once its
        // wait has ended.
        if (connecting_) {
            connect_timed_out_ = true;
            tmr_no_connect.stop();
            return;
        }
        guarded(QStringLiteral("tmr_no_connect_Timer--- frm_tikshoret"), [this] { tmr_no_connect_Timer(); });
    });

    // A stream that keeps the client working shows the arrow with the
    // hourglass: it works, and still takes a click.
    arrival_work_.setBusyHandler([](bool busy) {
        if (busy)
            showBusyArrowPointer();
        else if (const QCursor* shown = QGuiApplication::overrideCursor(); shown && shown->shape() == Qt::BusyCursor)
            QGuiApplication::restoreOverrideCursor();
    });
    framing_.setObserver(&socket_log_);
    // The look-ahead reads every arrival at once, for the acknowledgements
    // alone: the host waits for none behind the records still waiting here.
    // The framing that the records are handled from reads the same bytes
    // later, a little ahead of their handling.
    lookahead_.setAcknowledgementsOnly(true);
    lookahead_.setAcknowledge([this] { sendData(QStringLiteral("OK"), {}, {}, {}, {}, {}, false); });
    // The framing queues each record; handing the queue on is the arrival's
    // next step.
    framing_.setRecordHandler(
        [this](host_record& record, qint64 bytesTotal) { arrived_.emplace_back(std::move(record), bytesTotal); });
    framing_.setFaultHandler([this](const wire::RecordFraming::Fault& fault) {
        guarded(QStringLiteral("TovrelWinSockModule.PerukStrData"), [&] { tcpclient_StreamFault(fault); });
    });
    timer_clock_ = std::make_unique<QtHostTimerClock>([this](int index) { arr_timer_Timer(index); });
    connect(&tcpclient, &HostSocket::DataArrival, this, [this](qint64 bytesTotal) {
        guarded(QStringLiteral("TovrelWinSockModule.PerukStrData"), [&] { tcpclient_DataArrival(bytesTotal); });
    });
    connect(&tcpclient, &HostSocket::Connected, this, [this] { reset_framing(); });
    connect(&tcpclient, &HostSocket::Error, this, [this](int number, const QString& description) {
        // While connecting, a refused or failed attempt is the connect
        // loop's to handle: it tries the next port and, at its time limit,
        // asks the user.
        if (connecting_)
            return;
        guarded(QStringLiteral("tcpclient_Error--- frm_tikshoret"), [&] { tcpclient_Error(number, description); });
    });
}

frm_tikshoret::~frm_tikshoret() {
    input_lock::RemoveHook(this, input_lock::kGetMessage);
    input_lock::RemoveHook(this, input_lock::kJournalRecord);
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

frm_tikshoret* frm_tikshoret::loaded() { return loadedInstance && !loadedInstance->unloaded_ ? loadedInstance : nullptr; }

void frm_tikshoret::setRecordWriter(std::unique_ptr<RecordWriter> writer) { writer_ = std::move(writer); }

int frm_tikshoret::socketState() const { return writer_ ? writer_->state() : RecordWriter::kClosed; }

QString frm_tikshoret::loggedOperation(const QString& op) {
    const QString hidden = sessionState().hidden_password.leftJustified(kLoginFieldLength, QLatin1Char(' '), true);
    if (!sessionState().hidden_password.isEmpty() && op == hidden)
        return QString(kLoginFieldLength, QLatin1Char(' '));
    return op;
}

void frm_tikshoret::send_data(QString& op, QString& obj, QString& obj_num, QString& data, QString& header,
                              bool& force) {
    const StackScope trace(QStringLiteral("frm_tikshoret_send_data"));
    SessionState& session = sessionState();
    // A masked field's value goes to the host, never into a log.
    const bool masked = session.sw_masked_record;
    // The log's line is made only for a log that is on.
    if (session.sw_msg_log)
        write_to_msg_log(QStringLiteral("VB=====OP=>") + loggedOperation(op) + QStringLiteral(" OBJ=>") + obj +
                             QStringLiteral(" OBJ_NUM=>") + obj_num + QStringLiteral(" DATA=>") +
                             (masked ? QString(data.size(), QLatin1Char(' ')) : data),
                         true);
    // The acknowledgements went out on receipt; an unforced one is only
    // written to the message log.
    if (op == QLatin1String("OK") && !force)
        return;
    const int state = socketState();
    if (state != RecordWriter::kConnected || sw_host_fault) {
        // A link neither connected nor closed is the watchdog's to judge.
        if (state != RecordWriter::kClosed)
            tmr_stop_process_Timer();
        return;
    }

    locked_mouse_and_key_board(false);
    if (!session.sw_wait_continue) {
        // The waiting state is put up once per wait; nothing in it may keep
        // the record from going out.
        try {
            if (Tree* tree = Tree::loaded())
                tree->combo_knisot->setEnabled(false);
            // The active input screen locks its grid, fields and input.
            if (const int16_t sys_num = get_sys_num_arr_window(); sys_num >= 0)
                if (auto* screen = qobject_cast<kelet*>(formAtSystemNumber(sys_num)))
                    screen->locked_screen(11, false);
            showWaitPointer();
            locked_main_screen(false);
        } catch (const vb::VbError&) {
        }
        session.sw_wait_continue = true;
    }
    if (wire::trimBlanks(op) != u"ACTIVATE")
        enable_arr_timer(false);
    UpdateStatusToTimerStopProccess(true, kWatchdogMs, QStringLiteral("sendData"));
    session.sw_wait_host = QStringLiteral("True");

    const bool login = op == session.hidden_password.leftJustified(kLoginFieldLength, QLatin1Char(' '), true);
    sendData(op, obj, obj_num, data, header, QString::number(programVersion().major), login, masked);
}

void frm_tikshoret::send_data(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                              const QString& header, bool force) {
    QString o = op, b = obj, n = obj_num, d = data, h = header;
    send_data(o, b, n, d, h, force);
}

void frm_tikshoret::sendData(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                             const QString& header, const QString& version, bool login, bool masked) {
    if (!writer_ || writer_->state() != RecordWriter::kConnected)
        return;
    try {
        writer_->write({op, obj, obj_num, data, header, version, login, masked});
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description() + QStringLiteral(" At Line: ") + QString::number(kSendStep),
                     QStringLiteral("TovrelWinSockModule.sendData"), true);
    }
}

void frm_tikshoret::UpdateStatusToTimerStopProccess(bool& enabled, int16_t& interval, const QString& caller) {
    Q_UNUSED(caller);
    const StackScope trace(QStringLiteral("frm_tikshoret_UpdateStatusToTimerStopProccess"));
    // A host loop runs with its 500 ms tick until the loop is closed.
    if (sessionState().sw_in_loop)
        return;
    if (enabled && interval != -1)
        tmr_stop_process.setInterval(interval);
    if (tmr_stop_process.isActive() != enabled) {
        if (enabled)
            tmr_stop_process.start();
        else
            tmr_stop_process.stop();
    }
}

void frm_tikshoret::UpdateStatusToTimerStopProccess(bool enabled, int interval, const QString& caller) {
    int16_t i = int16_t(interval);
    UpdateStatusToTimerStopProccess(enabled, i, caller);
}

} // namespace veltra
