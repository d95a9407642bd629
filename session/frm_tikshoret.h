#pragma once
// The hidden communication form, loaded for the whole run: the connection
// target and session codes, the host fault switch, the wait watchdog, and
// send_data, the one routine through which the client tells the host
// something.

#include "input_lock/input_lock.h"
#include "record_writer.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

namespace veltra {

class frm_tikshoret : public QObject, public input_lock::IWindowsHook {
    Q_OBJECT
public:
    explicit frm_tikshoret(QObject* parent = nullptr);
    ~frm_tikshoret() override;

    // The loaded communication form, or nullptr.
    static frm_tikshoret* loaded();

    QString host;
    int port = 0;
    QString conc;
    QString hevra;
    QString shana;
    QString init_title;
    // A host or link fault has been put into the fault window: later sends
    // are treated as a lost link.
    bool sw_comm_fault = false;
    // The wait watchdog (5 seconds).
    QTimer tmr_stop_process;

    void send_data(QString& op, QString& obj, QString& obj_num, QString& data, QString& header, bool& force);
    void send_data(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                   const QString& header, bool force = false);
    void tcpclient_Close(bool& write_recent, int16_t& grace);
    void tcpclient_Close(bool write_recent = false, int grace = 0);
    void UpdateStatusToTimerStopProccess(bool& enabled, int16_t& interval, const QString& caller);
    void UpdateStatusToTimerStopProccess(bool enabled, int interval, const QString& caller);

    // The type-ahead hooks' procedure: the journal's released keys go into
    // the type-ahead buffer as the characters they type; the get-message
    // hook's notice that the journal was cancelled stops the recording.
    int32_t IWindowsHook_HookProc(int32_t eType, int32_t nCode, int32_t wParam,
                                  const input_lock::HookRecord& lParam, bool& bConsume) override;

    // The host link the records are written to (none: nothing is sent).
    void setRecordWriter(std::unique_ptr<RecordWriter> writer);
    RecordWriter* recordWriter() const { return writer_.get(); }
    // The link's state in the socket control's numbers; closed without one.
    int socketState() const;

    // The operation as the logs show it: the login record's operation is the
    // scrambled password, which no log ever holds.
    static QString loggedOperation(const QString& op);

private:
    std::unique_ptr<RecordWriter> writer_;
};

} // namespace veltra
