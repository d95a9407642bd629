#pragma once
// The program started as a process of its own, as a user or another client
// starts it: a stand-in host, a program folder with clerk7's station file
// pointing at it, and, when a test must see and work the program's windows,
// a private X server.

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

namespace veltra::testing {

inline QString programPath() {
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
    // The program start() starts, and its program folder: when empty, a
    // private folder named to the program by VELTRA_PROGRAM_DIR; when set,
    // the program's own folder, as an installed program has it.
    QString program = programPath();
    QString programFolder;
    // Further station settings of clerk7 (sections and keys, CR LF lines).
    QString stationSettings;
    // Further variables of the program's environment.
    QProcessEnvironment extraEnvironment;

    void start(const QStringList& arguments, const QString& script = QStringLiteral("timeout 15000\naccept\n")) {
        ASSERT_TRUE(sim.loadScript(script)) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(dir.isValid());
        const QString folder = programFolder.isEmpty() ? dir.filePath("program") : programFolder;
        const QString temp = dir.filePath("tmp");
        QDir().mkpath(folder + "/veltra_ws");
        QDir().mkpath(temp);
        QFile station(folder + "/veltra_ws/clerk7_details.ini");
        ASSERT_TRUE(station.open(QIODevice::WriteOnly));
        station.write(veltra::codepage::encode(QStringLiteral("[UserDefine]\r\nHost=127.0.0.1\r\nPort=%1\r\n"
                                                              "[Printers]\r\nName=Office Laser\r\n")
                                                   .arg(sim.port()) +
                                               stationSettings));
        station.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (programFolder.isEmpty())
            env.insert("VELTRA_PROGRAM_DIR", folder);
        else
            env.remove("VELTRA_PROGRAM_DIR");
        env.insert("VELTRA_TEMP_DIR", temp);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (display.state() == QProcess::Running) {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", displayName);
        }
        for (const QString& name : extraEnvironment.keys())
            env.insert(name, extraEnvironment.value(name));
        client.setProcessEnvironment(env);
        client.start(program, arguments);
        ASSERT_TRUE(client.waitForStarted(5000)) << program.toStdString();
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

} // namespace veltra::testing
