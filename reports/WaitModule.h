#pragma once
// Waiting: some seconds, or until a program the client started has ended.

#include <QString>
#include <QStringList>
#include <functional>

namespace veltra {

// Waits the seconds in steps of 100 ms (also for 0 seconds, until the clock
// has moved past the call), handling window events between the steps when
// asked.
void WaitSeconds(double seconds, bool process_events = false);

// A stand-in for the clock of WaitSeconds, for runs where the wait is only
// observed; an empty function restores the real wait.
using SecondsWaiter = std::function<void(double seconds)>;
void setSecondsWaiter(SecondsWaiter waiter);

// How a program run to its end went.
struct ProgramRun {
    bool started = false;
    bool ended = false;
    int exitCode = -1;
    QString error;
};

// Starts the program with its arguments (never through a shell), gives it
// the input on its standard input, and waits with window events handled
// until it ends or the bound runs out; a program still running then is
// ended and reported as not ended.
ProgramRun runProgramToEnd(const QString& program, const QStringList& arguments, int bound_ms,
                           const QByteArray& input = QByteArray());

} // namespace veltra
