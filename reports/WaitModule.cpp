/*
 * Holds the client up for a time or until a program has ended. WaitSeconds sleeps in short steps
 * unless a waiter has been set to take its place, while runProgramToEnd runs an event loop that
 * the program's end or a timer quits.
 */
#include "WaitModule.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

namespace veltra {
namespace {

// A static inside the function exists from its first use, so a waiter can be set at any point of
// start-up.
SecondsWaiter& secondsWaiter() {
    static SecondsWaiter w;
    return w;
}

} // namespace

void WaitSeconds(double seconds, bool process_events) {
    if (secondsWaiter()) {
        secondsWaiter()(seconds);
        return;
    }
    const QDateTime end = QDateTime::currentDateTime().addMSecs(qint64(seconds * 1000));
    while (QDateTime::currentDateTime() <= end) {
        QThread::msleep(100);
        if (process_events)
            QCoreApplication::processEvents();
    }
}

void setSecondsWaiter(SecondsWaiter waiter) { secondsWaiter() = std::move(waiter); }

ProgramRun runProgramToEnd(const QString& program, const QStringList& arguments, int bound_ms,
                           const QByteArray& input) {
    ProgramRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        run.error = process.errorString();
        return run;
    }
    run.started = true;
    process.write(input);
    // Closing the channel after the write gives the program an end of input; one that reads to the
    // end would otherwise keep waiting.
    process.closeWriteChannel();
    // A program that has already ended would not signal again, and the loop would run until the
    // bound.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        bound.start(bound_ms);
        loop.exec();
    }
    if (process.state() != QProcess::NotRunning) {
        // A program that outlives its bound has failed; it is ended.
        run.error = QStringLiteral("did not end within ") + QString::number(bound_ms) + QStringLiteral(" ms");
        process.kill();
        process.waitForFinished(2000);
        return run;
    }
    run.ended = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    return run;
}

} // namespace veltra
