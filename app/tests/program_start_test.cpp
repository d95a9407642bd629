// The program itself, started as another client starts it: the user on the
// command line, the password on its standard input, and the connection to
// the station's host arrives. A hostile host gets the same program: it stays
// up, or leaves through the lost-link path, with its memory bounded.

#include "codepage/codepage.h"
#include "host_sim.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

QString programPath() {
    return QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/bin/VeltraPlus");
}

// A stand-in host that takes one connection (or plays the given script), a
// private program folder with clerk7's station file pointing at it, and the
// program started there, on the offscreen platform or, when a test must see
// and answer the program's windows, on a private X server.
class ProgramStart : public ::testing::Test {
protected:
    host_sim::HostSim sim;
    QTemporaryDir dir;
    QProcess client;
    QProcess display; // a private X server, when startDisplay() ran
    QString displayName;

    void start(const QStringList& arguments, const QString& script = QStringLiteral("timeout 15000\naccept\n")) {
        ASSERT_TRUE(sim.loadScript(script)) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(dir.isValid());
        const QString program = dir.filePath("program");
        const QString temp = dir.filePath("tmp");
        QDir().mkpath(program + "/veltra_ws");
        QDir().mkpath(temp);
        QFile station(program + "/veltra_ws/clerk7_details.ini");
        ASSERT_TRUE(station.open(QIODevice::WriteOnly));
        station.write(veltra::codepage::encode(QStringLiteral("[UserDefine]\r\nHost=127.0.0.1\r\nPort=%1\r\n"
                                                              "[Printers]\r\nName=Office Laser\r\n")
                                                   .arg(sim.port())));
        station.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRA_PROGRAM_DIR", program);
        env.insert("VELTRA_TEMP_DIR", temp);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (display.state() == QProcess::Running) {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", displayName);
        }
        client.setProcessEnvironment(env);
        client.start(programPath(), arguments);
        ASSERT_TRUE(client.waitForStarted(5000)) << programPath().toStdString();
    }

    // The running program's argument list as other local users read it.
    QByteArray commandLine() const {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(client.processId()));
        return cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll() : QByteArray();
    }

    // A private X server for the program that start() starts next.
    void startDisplay() {
        display.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        ASSERT_TRUE(display.waitForStarted(5000)) << "Xvfb is missing (tools/deps installs it)";
        QByteArray number;
        while (!number.contains('\n') && display.waitForReadyRead(10000))
            number += display.readAllStandardOutput();
        ASSERT_TRUE(number.contains('\n')) << "the private X server did not start";
        displayName = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }

    // Runs xdotool on the private X server; its output, or nothing when it
    // failed or did not end in time.
    std::optional<QByteArray> xdotool(const QStringList& arguments, int timeoutMs = 10000) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", displayName);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(timeoutMs)) {
            tool.kill();
            tool.waitForFinished(1000);
            return std::nullopt;
        }
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return tool.readAllStandardOutput();
    }

    // The program's shown window with this title, waited for; empty when
    // none came.
    QString waitForWindow(const QString& title) {
        // A search fails outright when a window it is reading goes away
        // under it (the box answered just before): it is tried again
        // until the time is up.
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const std::optional<QByteArray> ids =
                xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"},
                        int(std::max<qint64>(deadline.remainingTime(), 1)));
            if (ids)
                return QString::fromLatin1(ids->split('\n').value(0));
            QThread::msleep(100);
        }
        return QString();
    }

    // Presses Enter in the window, as the user answers a box.
    bool pressEnterIn(const QString& window) {
        return xdotool({"windowfocus", window}) && xdotool({"key", "Return"});
    }

    // The program's peak resident memory so far, in KiB (VmHWM), or -1.
    qint64 peakMemoryKiB() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(client.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    // What the program wrote to its error document, decoded.
    QString errorDocument() const {
        QFile doc(dir.filePath("tmp/err_veltra_Z2U.z2u"));
        return doc.open(QIODevice::ReadOnly) ? veltra::codepage::decode(doc.readAll()) : QString();
    }

    void TearDown() override {
        client.kill();
        client.waitForFinished(5000);
        display.kill();
        display.waitForFinished(5000);
    }
};

// Far above what the client needs (about 100 MiB, more under the address
// sanitizer) and far below what the hostile input below cost without its
// limits (gigabytes for the record, a multiple of the bytes sent for the piece).
constexpr qint64 kPeakMemoryLimitKiB = 768 * 1024;

TEST_F(ProgramStart, AClientStartedByAnotherConnectsWithTheHandedPassword) {
    ASSERT_NO_FATAL_FAILURE(start({"/U", "clerk7"}));
    client.write("abc123\n");
    client.closeWriteChannel();

    const bool connected = sim.waitForFinished(15000);
    const bool stillRunning = client.state() == QProcess::Running;
    EXPECT_TRUE(connected) << sim.report().toStdString() << client.readAllStandardError().toStdString();
    EXPECT_TRUE(stillRunning);
}

// Started with the password on the command line, the program keeps no
// readable copy of it in its process's argument list.
TEST_F(ProgramStart, ThePasswordGivenWithPIsBlankedInTheProcessList) {
    ASSERT_NO_FATAL_FAILURE(start({"/U", "clerk7", "/P", "secret1"}));
    client.closeWriteChannel();
    // Once the client has connected it has long read its command line.
    EXPECT_TRUE(sim.waitForFinished(15000)) << sim.report().toStdString();
    const QByteArray seen = commandLine();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.contains("secret1"));
    EXPECT_TRUE(seen.contains("clerk7")) << "the rest of the command line stays";
}

TEST_F(ProgramStart, APasswordJoinedToItsSwitchIsBlankedToo) {
    ASSERT_NO_FATAL_FAILURE(start({"/U", "clerk7", "/Psecret1"}));
    client.closeWriteChannel();
    EXPECT_TRUE(sim.waitForFinished(15000)) << sim.report().toStdString();
    const QByteArray seen = commandLine();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.contains("secret1"));
    EXPECT_TRUE(seen.contains("/P")) << "the switch itself stays";
}

// A record of 32 KB that would expand to 268 million characters is refused
// and written down; the record after it is handled as usual.
TEST_F(ProgramStart, ARecordThatWouldExpandPastTheLimitIsRefusedAndTheNextOneHandled) {
    const QString hostile = QStringLiteral("A~65535~").repeated(4096);
    ASSERT_NO_FATAL_FAILURE(start({"/U", "clerk7", "/P", "secret1"},
                                  QStringLiteral("timeout 30000\n"
                                                 "record HODAA|||%1\n"
                                                 "send plain\n"
                                                 // refused, yet acknowledged
                                                 "ack\n"
                                                 "record USER|1.0.0\n"
                                                 "send\n"
                                                 "expect *|clerk7|*\n")
                                      .arg(hostile)));
    client.closeWriteChannel();

    // The client answers the record after the refused one with its login.
    EXPECT_TRUE(sim.waitForFinished(30000)) << sim.report().toStdString();
    EXPECT_EQ(client.state(), QProcess::Running) << client.readAllStandardError().toStdString();
    EXPECT_TRUE(errorDocument().contains(QStringLiteral("host record HODAA of ")))
        << errorDocument().toStdString();
    const qint64 peak = peakMemoryKiB();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, kPeakMemoryLimitKiB);
}

// A host that sends 64 MiB without ever ending its record is a broken host:
// past the held-piece limit the client drops the link, tells the user it is
// lost and ends, holding no more than the limit meanwhile.
TEST_F(ProgramStart, APieceWithoutEndPastTheLimitTakesTheLostLinkPath) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    ASSERT_NO_FATAL_FAILURE(start({"/U", "clerk7", "/P", "secret1"},
                                  QStringLiteral("timeout 30000\n"
                                                 "record USER|1.0.0\n"
                                                 "send\n"
                                                 "expect *|clerk7|*\n"
                                                 "fill 67108864 A\n"
                                                 "expect-close\n")));
    client.closeWriteChannel();

    EXPECT_TRUE(sim.waitForFinished(30000)) << sim.report().toStdString();
    EXPECT_TRUE(errorDocument().contains(QStringLiteral("without a record end, the link is closed")))
        << errorDocument().toStdString();
    // The link is lost: the user is told, then (the main window not shown
    // yet) the fault itself, and the program ends once both are answered.
    const QString box = waitForWindow(QStringLiteral("תקלת תקשורת"));
    ASSERT_FALSE(box.isEmpty()) << "no lost-link box";
    const qint64 peak = peakMemoryKiB();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, kPeakMemoryLimitKiB);
    EXPECT_TRUE(pressEnterIn(box));
    const QString fault = waitForWindow(QStringLiteral("תקלת SERVER "));
    ASSERT_FALSE(fault.isEmpty()) << "no fault box after the lost-link box";
    EXPECT_TRUE(pressEnterIn(fault));
    EXPECT_TRUE(client.waitForFinished(20000)) << "the program did not end after the lost link";
}

} // namespace
