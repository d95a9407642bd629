// The program itself, started as another client starts it: the user on the
// command line, the password on its standard input, and the connection to
// the station's host arrives. A hostile host gets the same program: it stays
// up, or leaves through the lost-link path, with its memory bounded.

#include "program_start.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using veltra::testing::ProgramStart;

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
