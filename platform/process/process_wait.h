#pragma once
// Waiting for a process the client started, by its process id, without
// spinning: the process is opened for waiting (a process descriptor) and
// the wait blocks until it ends or the time runs out. The process need not
// be a child of the client (a detached start belongs to no one); it is left
// running when the time runs out.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace veltra::process {

enum class WaitOutcome {
    // The process could not be opened for waiting (it has ended already, or
    // the id names none).
    NotOpened,
    Ended,
    TimedOut,
};

// A negative time waits until the process ends.
WaitOutcome waitForProcessEnd(qint64 pid, int timeoutMs);

// Waits until the process ends, the event loop running meanwhile (windows
// repaint; timers and sockets are served); a negative time without a limit.
WaitOutcome waitForProcessEndInEventLoop(qint64 pid, int timeoutMs = -1);

// How a program run to its end within a bound went.
struct BoundedRun {
    bool started = false;
    // It ended (by itself) within the bound.
    bool ended = false;
    int exitCode = -1;
};

// Starts the program with its arguments (never through a shell), writes the
// input to its standard input and closes it, then waits for its end with the
// thread blocked (no events are handled meanwhile) until it ends or the
// bound runs out. A program still running then is ended. Its standard output
// and error are the caller's.
BoundedRun runToEndBlocking(const QString& program, const QStringList& arguments, const QByteArray& input,
                            int boundMs);

} // namespace veltra::process
