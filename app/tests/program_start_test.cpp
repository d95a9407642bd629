// The program itself, started as another client starts it: the user on the
// command line, the password on its standard input, and the connection to
// the station's host arrives.

#include "codepage/codepage.h"
#include "host_sim.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString programPath() {
    return QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/bin/VeltraPlus");
}

TEST(ProgramStart, AClientStartedByAnotherConnectsWithTheHandedPassword) {
    host_sim::HostSim sim;
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 15000\naccept\n"))) << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());

    QTemporaryDir dir;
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

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRA_PROGRAM_DIR", program);
    env.insert("VELTRA_TEMP_DIR", temp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    client.setProcessEnvironment(env);
    client.start(programPath(), {"/U", "clerk7"});
    ASSERT_TRUE(client.waitForStarted(5000)) << programPath().toStdString();
    client.write("abc123\n");
    client.closeWriteChannel();

    const bool connected = sim.waitForFinished(15000);
    const bool stillRunning = client.state() == QProcess::Running;
    client.kill();
    client.waitForFinished(5000);
    EXPECT_TRUE(connected) << sim.report().toStdString() << client.readAllStandardError().toStdString();
    EXPECT_TRUE(stillRunning);
}

// Started with the password on the command line, the program keeps no
// readable copy of it in its process's argument list.
TEST(ProgramStart, ThePasswordGivenWithPIsBlankedInTheProcessList) {
    for (const QStringList& arguments : {QStringList{"/U", "clerk7", "/P", "secret1"},
                                         QStringList{"/U", "clerk7", "/Psecret1"}}) {
        host_sim::HostSim sim;
        ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 15000\naccept\n"))) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        QTemporaryDir dir;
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

        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRA_PROGRAM_DIR", program);
        env.insert("VELTRA_TEMP_DIR", temp);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        client.setProcessEnvironment(env);
        client.start(programPath(), arguments);
        ASSERT_TRUE(client.waitForStarted(5000)) << programPath().toStdString();
        client.closeWriteChannel();
        // Once the client has connected it has long read its command line.
        const bool connected = sim.waitForFinished(15000);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(client.processId()));
        const bool opened = cmdline.open(QIODevice::ReadOnly);
        const QByteArray seen = cmdline.readAll();
        client.kill();
        client.waitForFinished(5000);
        EXPECT_TRUE(connected) << sim.report().toStdString();
        ASSERT_TRUE(opened);
        EXPECT_FALSE(seen.contains("secret1")) << arguments.join(' ').toStdString();
        EXPECT_TRUE(seen.contains("clerk7")) << "the rest of the command line stays";
    }
}

} // namespace
