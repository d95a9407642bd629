#pragma once
// The hidden communication form, loaded for the whole run: the one TCP link
// to the host and its supervision (the wait watchdog and the connect time
// limit), the receiving of host records and the session's dispatcher, the
// one routine through which the client tells the host something, and the
// login: version check, login record and the opening of the menu.

#include "host_timers.h"
#include "input_lock/input_lock.h"
#include "record_writer.h"
#include "sliced_work.h"
#include "socket_log.h"

#include "socket/host_socket.h"
#include "wire/host_record.h"
#include "wire/record_framing.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veltra {

namespace qry {
class FormulaEditor;
}
struct ProgramVersion;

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
    // A host or link fault has been put into the fault window: from then on
    // nothing more is sent to the host.
    bool sw_host_fault = false;
    // The wait watchdog (5 seconds): armed by every record sent, stopped by
    // every record that arrives.
    QTimer tmr_stop_process;
    // The time a connection may take, from the first attempt until the
    // host's first record (20 seconds); then the user is asked whether to
    // try again.
    QTimer tmr_no_connect;
    // The TCP link to the host.
    HostSocket tcpclient;

    // --- Start and end of the run ------------------------------------------

    // The form's load: the command line (the program's arguments as one
    // text), the login dialog when user or password are missing, and the
    // session start.
    void Form_Load(const QString& command);
    // The last thing of a run: the open-entries record, the work files and
    // the link. The form counts as unloaded afterwards.
    void Form_Unload();
    // Starts the session for the user: station settings, the open-entries
    // check, and the connection to the station's host.
    void tipul_open_process(const QString& user);
    // Turns the command line into session values.
    void tipul_command(const QString& command);

    // --- The link --------------------------------------------------------------

    // Connects to the host; returns once connected, once the connection
    // failed and no further port may be tried, or once the user chose not to
    // try again. A refused port is followed by port + 1 (never the first
    // port again) until tmr_no_connect runs out; then message 17 asks.
    void OpenConnection(const QString& host_name, const QString& port_text, bool try_next_port);
    // Ends the host session on the socket (the close record, a wait of
    // `wait` tenths of a second) and closes it.
    void CloseConnection(int wait);
    // The one way every part ends the link.
    void tcpclient_Close(bool& write_recent, int16_t& grace);
    void tcpclient_Close(bool write_recent = false, int grace = 0);
    // The only way the wait watchdog is armed or stopped.
    void UpdateStatusToTimerStopProccess(bool& enabled, int16_t& interval, const QString& caller);
    void UpdateStatusToTimerStopProccess(bool enabled, int interval, const QString& caller);
    // One tick of the wait watchdog: a link the host closed ends the program;
    // where the station allows it, a wait the host does not answer offers the
    // stop-waiting window.
    void tmr_stop_process_Timer();
    // The connect time limit ran out: the link is closed and the user asked
    // whether to try again.
    void tmr_no_connect_Timer();

    // --- Records ------------------------------------------------------------

    // Tells the host something: the message log, the waiting state (input
    // locked, host timers paused, watchdog armed) and the record.
    void send_data(QString& op, QString& obj, QString& obj_num, QString& data, QString& header, bool& force);
    void send_data(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                   const QString& header, bool force = false);
    // Writes one record to the socket when it is connected; no lock, no
    // watchdog, no message log.
    void sendData(const QString& op, const QString& obj, const QString& obj_num, const QString& data,
                  const QString& header, const QString& version, bool login, bool masked = false);
    // One arrival on the socket.
    void tcpclient_DataArrival(qint64 bytesTotal);
    // The session-level dispatcher of host records; false when the record is
    // none of its operations.
    bool nihul_windows(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA);
    // The records that arrived and wait to be handled, in order. Every
    // record is acknowledged as soon as it is framed; handling goes on in
    // arrival order also while an earlier record's handler shows a modal
    // window, so no acknowledgement waits for the user. A long stream is
    // handled in slices: between two, the socket is read (and what needs
    // an answer answered), the windows repaint and the user's clicks are
    // taken.
    void handle_arrived_records();
    // Records arrived (acknowledged) and not yet handled: a long stream's
    // later slices still wait in the event loop.
    bool records_pending() const { return records_left(); }

    // --- Host timers ------------------------------------------------------------

    // The host's TIMER: timer number (from 1), "1" starts or restarts it
    // with the period in seconds, "0" stops it; the object number is kept.
    void tipul_refresh(int16_t timer_number, const QString& obj_num, const QString& data);
    // Pauses (false) or restarts (true) the host-requested timers.
    void enable_arr_timer(bool enabled);
    bool arr_timers_enabled() const { return arr_timers_enabled_; }
    // Resets the host-requested timers for the next entry: none is left
    // paused.
    void ipus_arr_timer();
    // One tick of a timer (index = host number - 1): at the end of its
    // period the active input screen's window is named to the host.
    void arr_timer_Timer(int index);
    const std::vector<timer_details>& arr_timer_details() const { return arr_timer_details_; }
    // The clock that ticks the timers (a QTimer per timer unless replaced).
    void setTimerClock(std::unique_ptr<HostTimerClock> clock);

    // --- Window-level host operations -------------------------------------

    void tipul_open_win(const QString& obj, const QString& data);
    void tipul_close_window(const QString& obj);
    void tipul_focus_win(const QString& obj, const QString& data);
    void tipul_enable_window(const QString& obj, const QString& data);
    void tipul_hide(const QString& obj);
    void tipul_init(const QString& obj, const QString& data);

    // --- Login and the opening of the menu -------------------------------------

    // The host's USER: version check, upgrade offer and the login record.
    void tipul_num_girsa(QString& version);
    // Whether this client may work with that host version.
    void CheckNumGirsa(QString& version, bool& answer);
    static bool CheckNumGirsa(const QString& version, const ProgramVersion& local);
    // The host's OPEN: the entry named at start, or the menu from its cache
    // or from the host.
    void tipul_open(const QString& obj);
    // Asks the fast-find web service for the user's database.
    void CheckWebServide(bool& test_first);

    // --- The type-ahead hooks ------------------------------------------------

    // The type-ahead hooks' procedure: the journal's released keys go into
    // the type-ahead buffer as the characters they type; the get-message
    // hook's notice that the journal was cancelled stops the recording.
    int32_t IWindowsHook_HookProc(int32_t eType, int32_t nCode, int32_t wParam,
                                  const input_lock::HookRecord& lParam, bool& bConsume) override;

    // The host link the records are written to: the socket unless another
    // one is put in its place.
    void setRecordWriter(std::unique_ptr<RecordWriter> writer);
    RecordWriter* recordWriter() const { return writer_.get(); }
    // The link's state in the socket control's numbers.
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

    enum class ConnectOutcome { Connected, Failed, TimedOut, Ended };
    ConnectOutcome connect_round(const QString& host_name, int first_port, bool try_next_port);
    // Connects to one port and waits for the outcome; false when the time
    // limit ran out or the program is ending.
    bool attempt(const QString& host_name, int port);
    bool pause_connecting(int milliseconds);
    // Message 17 after the time limit: true to try again.
    bool ask_to_try_again();
    void ConnectionLost();
    void tcpclient_Error(int number, const QString& description);
    // What the host sent that no real host sends: a record too long to be
    // one, or a record that never ends.
    void tcpclient_StreamFault(const wire::RecordFraming::Fault& fault);

    // Handlers of the dispatcher.
    void tipul_continue();
    void replay_held_action(const QString& form, bool designer);
    void restore_focus_after_window_switch();
    void type_ahead_focus(const QString& form, bool designer);
    void end_hidden_mode();
    void sof_nihul_loop();
    void end_report();
    void teur_knisa(const QString& OBJ, const QString& DATA);
    void open_host_site(const QString& address);
    void nihul_sheilta(QString& OBJ, QString& OBJ_NUM, QString& DATA, const std::function<void()>& logOk);
    // A catalogue line while the designer is loaded, by the designer's state.
    void sheilta_line_to_designer(qry::FormulaEditor& designer, QString& OBJ, QString& OBJ_NUM, QString& DATA,
                                  const std::function<void()>& logOk);
    void open_menu(const QString& OBJ);
    void close_menu();
    void login_record();

    SocketLog socket_log_;
    std::unique_ptr<RecordWriter> writer_;
    // Every arrival is read at once by the look-ahead, which sends the
    // acknowledgements, and kept as it came until the framing reads it
    // again into records to handle, up to kFramedAhead records ahead of
    // their handling: a long stream waits here in its wire form, a
    // twentieth of its records' size.
    wire::RecordFraming lookahead_;
    wire::RecordFraming framing_;
    std::deque<std::pair<QByteArray, qint64>> unframed_;
    static constexpr size_t kFramedAhead = 4000;
    // Frames what waits, up to kFramedAhead records.
    void frame_ahead();
    // The connection opens or closes: what waits is framed first.
    void reset_framing();
    // /A found the directory user: /U and /P are not taken.
    bool directory_user_ = false;
    // The entry runs in another instance, which owns its open-entries record.
    bool keep_open_entry_ = false;
    // The password handed over on the standard input, until the command line
    // takes it.
    QString handed_password_;
    // An OpenConnection waits for the socket, and the time limit ran out
    // while it waited.
    bool connecting_ = false;
    // A close of the link is waiting out its grace.
    bool closing_ = false;
    bool connect_timed_out_ = false;
    bool arr_timers_enabled_ = true;
    bool unloaded_ = false;
    // Framed and acknowledged records not yet handled, with their arrival's
    // byte count.
    std::deque<std::pair<host_record, qint64>> arrived_;
    // The records wait for a web-service call's answer.
    bool resume_after_call_ = false;
    // True while the records wait for a web-service call's answer; the
    // handling goes on once it has come.
    bool records_wait_for_call();
    void handle_next_arrived_record();
    bool records_left() const { return !arrived_.empty() || !unframed_.empty(); }
    SlicedWork arrival_work_;
    std::vector<timer_details> arr_timer_details_ = std::vector<timer_details>(1);
    std::unique_ptr<HostTimerClock> timer_clock_;
};

} // namespace veltra
