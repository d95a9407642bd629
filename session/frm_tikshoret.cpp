#include "frm_tikshoret.h"

#include "BufferModule.h"
#include "StackModule.h"
#include "loaded_forms.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "screen_pointer.h"
#include "session_state.h"

#include <QEventLoop>

namespace veltra {
namespace {
frm_tikshoret* loadedInstance = nullptr;
constexpr int kLoginFieldLength = 10;
} // namespace

frm_tikshoret::frm_tikshoret(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("frm_tikshoret"));
    loadedForms().load(this);
    tmr_stop_process.setInterval(5000);
    loadedInstance = this;
}

frm_tikshoret::~frm_tikshoret() {
    input_lock::RemoveHook(this, input_lock::kGetMessage);
    input_lock::RemoveHook(this, input_lock::kJournalRecord);
    if (loadedInstance == this)
        loadedInstance = nullptr;
}

frm_tikshoret* frm_tikshoret::loaded() { return loadedInstance; }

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
    write_to_msg_log(QStringLiteral("VB=====OP=>") + loggedOperation(op) + QStringLiteral(" OBJ=>") + obj +
                         QStringLiteral(" OBJ_NUM=>") + obj_num + QStringLiteral(" DATA=>") + data,
                     true);
    if (op == QLatin1String("OK") && !force)
        return;
    if (socketState() != RecordWriter::kConnected || sw_comm_fault)
        return;
    locked_mouse_and_key_board(false);
    UpdateStatusToTimerStopProccess(true, 5000, QStringLiteral("sendData"));
    sessionState().sw_wait_host = QStringLiteral("True");
    writer_->write({op, obj, obj_num, data, header});
}

void frm_tikshoret::send_data(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                              const QString& header, bool force) {
    QString o = op, b = obj, n = obj_num, d = data, h = header;
    send_data(o, b, n, d, h, force);
}

void frm_tikshoret::tcpclient_Close(bool& write_recent, int16_t& grace) {
    Q_UNUSED(write_recent);
    const StackScope trace(QStringLiteral("tcpclient_Close"));
    StopRecoredBuffer();
    unlocked_mouse_and_key_board();
    resetScreenPointer();
    closeFrmStopProccess();
    if (!writer_)
        return;
    const bool connected = writer_->state() == RecordWriter::kConnected;
    if (connected) {
        writer_->write({QStringLiteral("CLOSE_MENUSGIRA"), {}, {}, {}, {}});
        if (grace > 0) {
            // Give the closing record time to leave before the link goes.
            QEventLoop wait;
            QTimer::singleShot(grace * 100, &wait, &QEventLoop::quit);
            wait.exec();
        }
    }
    writer_->close();
}

void frm_tikshoret::tcpclient_Close(bool write_recent, int grace) {
    int16_t g = int16_t(grace);
    tcpclient_Close(write_recent, g);
}

void frm_tikshoret::UpdateStatusToTimerStopProccess(bool& enabled, int16_t& interval, const QString& caller) {
    const StackScope trace(QStringLiteral("UpdateStatusToTimerStopProccess_") + caller);
    if (sessionState().sw_in_loop)
        return;
    if (enabled && interval != -1)
        tmr_stop_process.setInterval(interval);
    if (enabled)
        tmr_stop_process.start();
    else
        tmr_stop_process.stop();
}

void frm_tikshoret::UpdateStatusToTimerStopProccess(bool enabled, int interval, const QString& caller) {
    int16_t i = int16_t(interval);
    UpdateStatusToTimerStopProccess(enabled, i, caller);
}

} // namespace veltra
