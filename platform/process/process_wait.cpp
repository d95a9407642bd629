/*
 * Waits for a process in three ways: blocked in poll on a process descriptor, inside a nested
 * event loop watching such a descriptor, or through a QProcess started here. The first two take a
 * bare process id and leave the process alone; the third owns its child and kills it once the
 * bound has passed.
 */
#include "process/process_wait.h"

#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace veltra::process {

WaitOutcome waitForProcessEnd(qint64 pid, int timeoutMs) {
    if (pid <= 0)
        return WaitOutcome::NotOpened;
    // A process descriptor becomes readable when its process ends.
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0)
        return WaitOutcome::NotOpened;
    pollfd watch{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&watch, 1, timeoutMs < 0 ? -1 : timeoutMs);
    while (ready < 0 && errno == EINTR);
    ::close(fd);
    return ready > 0 ? WaitOutcome::Ended : WaitOutcome::TimedOut;
}

WaitOutcome waitForProcessEndInEventLoop(qint64 pid, int timeoutMs) {
    if (pid <= 0)
        return WaitOutcome::NotOpened;
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0)
        return WaitOutcome::NotOpened;
    pollfd watch{fd, POLLIN, 0};
    WaitOutcome outcome = WaitOutcome::Ended;
    // A process that has ended by now is seen here without entering a loop. The block's scope also
    // destroys the notifier before the descriptor it watches is closed.
    if (::poll(&watch, 1, 0) <= 0) {
        QEventLoop loop;
        QSocketNotifier ended(fd, QSocketNotifier::Read);
        QObject::connect(&ended, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, [&] {
            outcome = WaitOutcome::TimedOut;
            loop.quit();
        });
        // With a negative time the timer is never started, so outcome keeps its initial Ended.
        if (timeoutMs >= 0)
            bound.start(timeoutMs);
        loop.exec();
    }
    ::close(fd);
    return outcome;
}

BoundedRun runToEndBlocking(const QString& program, const QStringList& arguments, const QByteArray& input,
                            int boundMs) {
    constexpr int kStartMs = 10000;
    constexpr int kEndedMs = 2000;
    BoundedRun run;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, arguments);
    if (!child.waitForStarted(kStartMs))
        return run;
    run.started = true;
    child.write(input);
    // QProcess buffers the input, and the channel closes only once those bytes are written, which
    // goes on during the wait below.
    child.closeWriteChannel();
    // An end seen already before the wait counts as an end in time.
    const bool inTime = child.waitForFinished(boundMs) || child.state() == QProcess::NotRunning;
    if (!inTime) {
        // The second wait lets the killed child be reaped; exitCode stays -1.
        child.kill();
        child.waitForFinished(kEndedMs);
        return run;
    }
    run.ended = true;
    run.exitCode = child.exitCode();
    return run;
}

} // namespace veltra::process
