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

// A stand-in host that takes one connection, a private program folder with
// clerk7's station file pointing at it, and the program started there.
class ProgramStart : public ::testing::Test {
protected:
    host_sim::HostSim sim;
    QTemporaryDir dir;
    QProcess client;

    void start(const QStringList& arguments) {
        ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 15000\naccept\n"))) << sim.scriptError().toStdString();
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
        client.setProcessEnvironment(env);
        client.start(programPath(), arguments);
        ASSERT_TRUE(client.waitForStarted(5000)) << programPath().toStdString();
    }

    // The running program's argument list as other local users read it.
    QByteArray commandLine() const {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(client.processId()));
        return cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll() : QByteArray();
    }

    void TearDown() override {
        client.kill();
        client.waitForFinished(5000);
    }
};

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

} // namespace
