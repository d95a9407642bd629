#pragma once
// The hidden communication form, loaded for the whole run: the connection
// target and session codes, the host fault switch, the wait watchdog, and
// send_data, the one routine through which the client tells the host
// something.

#include "input_lock/input_lock.h"
#include "record_writer.h"

#include "socket/host_socket.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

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
    // The TCP link to the host.
    HostSocket tcpclient;

    // The form's load: the command line (the program's arguments as one
    // text), the login dialog when user or password are missing, and the
    // session start.
    void Form_Load(const QString& command);
    // The last thing of a run: the open-entries record, the work files and
    // the link.
    void Form_Unload();
    // Starts the session for the user: station settings, the open-entries
    // check, and the connection to the station's host.
    void tipul_open_process(const QString& user);
    // Connects the link to the host's port.
    void OpenConnection(const QString& host_name, const QString& port_text, bool try_next_port);

    // Turns the command line into session values.
    void tipul_command(const QString& command);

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
    // The value of the switch whose slash stands at position slash (1-based)
    // and whose first occurrence stands at first, up to the delimiter; none
    // when it is empty. The scan goes on after it.
    static std::optional<QString> tipul_part_of_command(qsizetype slash, qsizetype first, const QString& command,
                                                        qsizetype& scan, QChar delimiter);
    void apply_command_switch(char letter, const std::optional<QString>& value);
    void take_batch_switch(const QString& value);
    void take_directory_user();
    void take_handed_password(const QString& command);

    std::unique_ptr<RecordWriter> writer_;
    // /A found the directory user: /U and /P are not taken.
    bool directory_user_ = false;
    // The entry runs in another instance, which owns its open-entries record.
    bool keep_open_entry_ = false;
    // The password handed over on the standard input, until the command line
    // takes it.
    QString handed_password_;
};

} // namespace veltra
