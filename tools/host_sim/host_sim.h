#pragma once
// The stand-in host: listens on a loopback port and plays a script against
// the client that connects (README.md). Failures come back as readable
// texts naming the script line, the field and both values. Everything runs
// on the event loop; nothing waits by spinning.
//
//   host_sim::HostSim sim;
//   ASSERT_TRUE(sim.loadScript(script)) << sim.scriptError();
//   ASSERT_TRUE(sim.start());                 // any free port
//   client.connectTo("127.0.0.1", sim.port());
//   EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report();

#include "script.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

namespace host_sim {

class HostSim : public QObject {
    Q_OBJECT
public:
    explicit HostSim(QObject* parent = nullptr);
    ~HostSim() override;

    bool loadScript(const QString& text);
    bool loadScriptFile(const QString& path);
    QString scriptError() const { return scriptError_; }

    // Makes the host lenient: a client record the script does not expect
    // where it comes is answered by the first answer it matches (or taken
    // silently when none matches) and the script goes on waiting; the waits
    // have no time limit; a client that connects again while the script
    // waits for its records starts over at the script's last accept step.
    bool loadAnswers(const QString& text);
    bool loadAnswersFile(const QString& path);
    bool lenient() const { return !answers_.isEmpty(); }

    // Listens on 127.0.0.1 (port 0: any free one) and starts the script.
    bool start(quint16 port = 0);
    quint16 port() const { return server_.serverPort(); }

    bool isFinished() const { return finished_; }
    bool passed() const { return finished_ && failures_.isEmpty(); }
    QStringList failures() const { return failures_; }
    // The failures, one a line, or "passed", or where the script stands.
    QString report() const;

    // Runs the event loop until the script ends or the time is up; true when
    // it ended and passed. A time-out is a failure of its own.
    bool waitForFinished(int timeoutMs = 10000);

    // A `hold` step waits for this call: one call lets one hold pass, and a
    // call made before the host reaches its hold counts for it.
    void proceed();
    // True while the script stands at a `hold` step, every step before it
    // done.
    bool holding() const { return waiting_ == Waiting::Hold; }

    // Every record the client sent, as sent, without its carriage return.
    QList<QByteArray> received() const { return received_; }

signals:
    void finished(bool passed);

private:
    // A file's text in UTF-8; false (and scriptError() says why) when it
    // cannot be read.
    bool readFile(const QString& path, QString& text);

    enum class Waiting { Nothing, Connection, Record, Close, Quiet, Pause, Writing, Hold };

    void advance();
    bool runStep(const Step& step); // false: the step waits for an event
    bool takeConnection();
    bool needsConnection(const Step& step) const;
    void wait(Waiting what, int timeoutMs);
    void resume();
    void writeNextPiece();
    QString check(const Step& step, const QByteArray& line) const;
    // An ack-alone step's acknowledgement, just taken, came with nothing
    // else; false (and the script failed) when something did.
    bool ackCameAlone(const Step& step);
    // The first field of a read line that differs from the pattern, or empty.
    QString mismatch(const QList<std::optional<QByteArray>>& pattern, const QByteArray& read) const;
    // Lenient: answers a record no step takes, or all those waiting.
    void answer(const QByteArray& record);
    void answerWaiting();
    void startOver();

    void onNewConnection();
    void onReadyRead();
    void onDisconnected();
    void onTimeout();

    void fail(const QString& message);
    void fail(const Step& step, const QString& message);
    void finish();

    Script script_;
    QList<Answer> answers_;
    QString scriptError_;
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    bool everConnected_ = false;
    bool clientGone_ = false;
    QByteArray incoming_;        // client bytes not yet a whole record
    QList<QByteArray> records_;  // whole records no step has taken yet
    QList<QByteArray> received_; // every record
    qsizetype receivedAtLastWrite_ = 0; // records received when the host last wrote

    int next_ = 0; // the step running or next to run
    int piece_ = 0; // of a Write step
    int proceeds_ = 0; // proceed() calls no hold has taken yet
    Waiting waiting_ = Waiting::Nothing;
    int timeoutMs_ = 5000;
    QTimer timer_; // time-outs, pauses, quiet spells and write gaps
    bool started_ = false;
    bool finished_ = false;
    QStringList failures_;
};

} // namespace host_sim
