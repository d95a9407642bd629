// The socket control against the stand-in host over loopback TCP.

#include "TovrelWinSock.h"
#include "WinSockCtl.h"

#include "codepage/codepage.h"
#include "host_sim.h"
#include "object_factory/object_factory.h"
#include "testing/test_support.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using veltra::HostSocket;
using veltra::tovrel_winsock::WinSockCtl;
using veltra::tovrel_winsock::WinSockRec;

namespace {

// Loads the script and starts the host while being built, so port() can be used at once. The
// EXPECT checks do not end the test after a bad script, so later assertions print report().
struct Sim {
    host_sim::HostSim host;
    explicit Sim(const QString& script) {
        EXPECT_TRUE(host.loadScript(script)) << host.scriptError().toStdString();
        EXPECT_TRUE(host.start());
    }
    QString port() const { return QString::number(host.port()); }
    bool passed(int ms = 5000) { return host.waitForFinished(ms); }
    std::string report() const { return host.report().toStdString(); }
};

// A control that writes down its messages and errors.
struct Control {
    WinSockCtl ctl;
    QStringList messages;
    QList<qint32> byteCounts;
    QList<qint32> errors;
    // The lambdas run inside the emitting call and write to this object's lists. A record's four
    // fields are joined with bars, so one with only an operation reads "LOOP|||". Both lists grow
    // together: byteCounts[i] belongs to messages[i].
    Control() {
        QObject::connect(&ctl, &WinSockCtl::DataArrival, [this](qint32 bytes, WinSockRec& r) {
            messages << r.op + "|" + r.obj + "|" + r.ObjNum + "|" + r.Data;
            byteCounts << bytes;
            EXPECT_FALSE(r.isValid);
        });
        QObject::connect(&ctl, &WinSockCtl::Error,
                         [this](qint32 number, QString&, qint32, const QString&, const QString&, qint32,
                                bool& cancelDisplay) {
                             errors << number;
                             // The flag arrives already true, so a handler that leaves it alone
                             // keeps it that way.
                             EXPECT_TRUE(cancelDisplay);
                         });
    }
    // The state is read straight after the call, with no wait between them: OpenConnection must
    // have finished the attempt by the time it returns.
    bool connectTo(const Sim& sim) {
        ctl.OpenConnection("127.0.0.1", sim.port());
        return ctl.State() == HostSocket::sckConnected;
    }
    // Runs the event loop until n messages are there or five seconds are over. It tests for at
    // least n because one arrival can bring several records.
    bool waitForMessages(qsizetype n) { return QTest::qWaitFor([&] { return messages.size() >= n; }, 5000); }
};

// A sim whose port has a free port just below it.
std::unique_ptr<Sim> simAboveAFreePort(const QString& script) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto sim = std::make_unique<Sim>(script);
        QTcpServer probe;
        // Port 0 asks the system for any free port, so listening on it would succeed without
        // saying anything about the neighbour; hence the test for more than 1. If the neighbour is
        // taken, this sim goes and the next attempt starts another.
        if (sim->host.port() > 1 && probe.listen(QHostAddress::LocalHost, sim->host.port() - 1))
            return sim; // the probe closes when it goes: that port now refuses
    }
    return nullptr;
}

} // namespace

TEST(WinSockCtl, PlaysAScriptedExchange) {
    Sim sim(R"(
record OPEN_WIN|w1|001|first window
record SHOW|flex|001|row one
send
ack
expect FOCUS_FLD|fld1|002|  typed text|win1|prog|key1|mode
record LOOP
record SHOW|flex|002|row two
record SHOW|flex|003|row three
record LOOP_EOF
send split=30 keepalive=45
ack
keepalive
record DISP_LOOP|flex|001
record DISP_LOOP|EOF
record E_PRINT
send
ack
close
)");
    Control c;
    ASSERT_TRUE(c.connectTo(sim)) << sim.report();
    // Both records of the first send must be in before the control answers, as the script expects
    // the reply only after that send and its ack.
    ASSERT_TRUE(c.waitForMessages(2)) << sim.report();
    // The last argument is a row of fixed columns: 20 characters, 20 and 8, so "mode" starts at
    // offset 48. The leading blanks of the typed text must reach the host unchanged.
    c.ctl.sendData("FOCUS_FLD", "fld1", "002", "  typed text", QString("win1").leftJustified(20) +
                   QString("prog").leftJustified(20) + QString("key1").leftJustified(8) + "mode");
    ASSERT_TRUE(sim.passed()) << sim.report();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.ctl.State() == HostSocket::sckClosing; }, 3000))
        << "the host closing leaves state 8";
    // The host sends nine records and eight are raised: the DISP_LOOP row for "flex" is dropped,
    // while the DISP_LOOP that carries EOF comes through.
    EXPECT_EQ(c.messages, (QStringList{
                              "OPEN_WIN|w1|001|first window",
                              "SHOW|flex|001|row one",
                              "LOOP|||",
                              "SHOW|flex|002|row two",
                              "SHOW|flex|003|row three",
                              "LOOP_EOF|||",
                              "DISP_LOOP|EOF||",
                              "E_PRINT|||",
                          }));
    // Two records that came in one send: the first carries the byte count and the second carries
    // 0, so adding up the counts does not count an arrival twice.
    EXPECT_GT(c.byteCounts[0], 0);
    EXPECT_EQ(c.byteCounts[1], 0);
    // The dropped DISP_LOOP row took its arrival's count with it.
    EXPECT_EQ(c.byteCounts.mid(6), (QList<qint32>{0, 0}));
    EXPECT_TRUE(c.errors.isEmpty());
    // Gives the event loop time to deliver a late state change before the state is read again.
    QTest::qWait(50);
    EXPECT_EQ(c.ctl.State(), HostSocket::sckClosing) << "state 8 stays";
}

TEST(WinSockCtl, ARefusedPortMovesTheAttemptToTheNextPort) {
    auto sim = simAboveAFreePort("expect HELLO");
    ASSERT_TRUE(sim);
    Control c;
    // With the sim on port 5001, say, the control is given 5000, is refused there and must end up
    // connected to 5001.
    c.ctl.OpenConnection("127.0.0.1", QString::number(sim->host.port() - 1));
    ASSERT_EQ(c.ctl.State(), HostSocket::sckConnected);
    EXPECT_EQ(c.ctl.RemotePort(), sim->host.port());
    EXPECT_EQ(c.errors, QList<qint32>{HostSocket::sckConnectionRefused}) << "the refusal is raised";
    // Sending the record the script waits for shows that the connection really leads to this sim,
    // which the state alone does not.
    c.ctl.sendData("HELLO");
    EXPECT_TRUE(sim->passed()) << sim->report();
}

TEST(WinSockCtl, ConnectingEndsAfterTheNextPortFailsToo) {
    QTcpServer a, b;
    int port = 0;
    // Both servers listen at the same time, which shows that p and p + 1 are free together. On a
    // failure both are closed, because a server that is still listening cannot listen on the next
    // candidate. The step of 7 keeps the pairs apart: 20000 and 20001, then 20007 and 20008.
    for (int p = 20000; p < 60000 && !port; p += 7) // two free neighbours, both closed again
        if (a.listen(QHostAddress::LocalHost, quint16(p)) && b.listen(QHostAddress::LocalHost, quint16(p + 1)))
            port = p;
        else
            a.close(), b.close();
    ASSERT_NE(port, 0);
    a.close();
    b.close();
    Control c;
    // The attempt is over when the call returns: both ports refused, the
    // control in its error state.
    c.ctl.OpenConnection("127.0.0.1", QString::number(port));
    EXPECT_EQ(c.ctl.State(), HostSocket::sckError);
    EXPECT_EQ(c.errors, (QList<qint32>{HostSocket::sckConnectionRefused, HostSocket::sckConnectionRefused}));
    EXPECT_EQ(c.ctl.RemotePort(), port + 1) << "the given port is not tried again";

    // A port that is not a number is reported as an invalid argument, and the control goes from
    // its error state to closed.
    c.ctl.OpenConnection("127.0.0.1", "no port");
    EXPECT_EQ(c.errors.last(), HostSocket::sckInvalidArg);
    EXPECT_EQ(c.ctl.State(), HostSocket::sckClosed);
}

TEST(WinSockCtl, CloseConnectionSaysGoodbyeAndClosesAfterItsWait) {
    const struct {
        qint32 tenths;
        int atLeastMs;
    } cases[] = {{1, 95}, {3, 290}};
    // The argument counts tenths of a second: 1 waits about 100 ms and 3 about 300 ms. The bounds
    // lie slightly lower to allow for timer tolerance, and there is no upper bound because a busy
    // machine may take longer.
    for (const auto& w : cases) {
        // The operation column holds ten characters: "CLOSE_MENUSGIRA"
        // reaches the host as "CLOSE_MENU".
        Sim sim("expect-raw CLOSE_MENU\nexpect-close");
        Control c;
        ASSERT_TRUE(c.connectTo(sim));
        QElapsedTimer t;
        t.start();
        c.ctl.CloseConnection(w.tenths);
        EXPECT_GE(t.elapsed(), w.atLeastMs);
        EXPECT_EQ(c.ctl.State(), HostSocket::sckClosed);
        EXPECT_TRUE(sim.passed()) << sim.report();
    }
    // Closed already: nothing is sent and nothing waits (a wait would run
    // the event loop, and the timer due at once would fire inside it).
    Control idle;
    bool ranInside = false;
    QTimer::singleShot(0, [&] { ranInside = true; });
    idle.ctl.CloseConnection();
    EXPECT_FALSE(ranInside);
    EXPECT_EQ(idle.ctl.State(), HostSocket::sckClosed);
    EXPECT_TRUE(idle.errors.isEmpty());
    // Shows that the timer was due all along, so the false above means that no event loop ran
    // inside the call.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranInside);
}

TEST(WinSockCtl, EveryByteTravelsBothWays) {
    QByteArray all;
    // Leaves 251 of the 256 values. 0xC3 and 0xC6 cannot be data here: in these raw scripts 0xC3
    // ends a message and 0xC6 stands between records.
    for (int b = 0; b < 256; ++b)
        if (b != '\n' && b != '\r' && b != 0xC3 && b != 0xC6 && b != '\\')
            all.append(char(b));
    // Writes each byte as two hex digits, 5 as \x05. The cast to uchar keeps bytes from 0x80 up
    // from turning negative where char is signed.
    auto escaped = [](const QByteArray& bytes) {
        QString s;
        for (char ch : bytes)
            s += QString("\\x%1").arg(uchar(ch), 2, 16, QLatin1Char('0'));
        return s;
    };
    // Back to the host, every blank goes as 0xC8.
    QByteArray echoed = all;
    echoed.replace(' ', '\xC8');
    // ~25~ stands for a run of 25 blanks: 5 letters and 25 blanks fill the 30 characters of
    // operation (10) and object (20), so 001 follows in its own column. ECHO has 4 letters and
    // needs 26.
    Sim sim("raw HODAA~25~001" + escaped(all) + "\\xC3\nack\nexpect-raw ECHO~26~001" + escaped(echoed));
    Control c;
    ASSERT_TRUE(c.connectTo(sim));
    ASSERT_TRUE(c.waitForMessages(1)) << sim.report();
    // Takes everything after the third bar, later bars included, since the data holds a '|' of its
    // own.
    const QString data = c.messages[0].section('|', 3);
    EXPECT_EQ(veltra::codepage::encode(data), all);
    c.ctl.sendData("ECHO", "", "001", data);
    EXPECT_TRUE(sim.passed()) << sim.report();
}

TEST(WinSockCtl, HeldPiecesBelongToOneConnection) {
    // A message cut short inside a loop, on one control's connection ...
    Sim first("raw LOOP\\xC6SHOW~6~flex~16~001half a r\npause 100\nraw ow\\xC3");
    Sim other("raw CONTINUE\\xC3");
    Control a, b;
    ASSERT_TRUE(a.connectTo(first));
    // LOOP is raised at once, while the SHOW after it is held because its end has not arrived.
    ASSERT_TRUE(a.waitForMessages(1));
    // ... touches neither another control ...
    ASSERT_TRUE(b.connectTo(other));
    ASSERT_TRUE(b.waitForMessages(1));
    EXPECT_EQ(b.messages, QStringList{"CONTINUE|||"});
    // ... nor the first control's next connection.
    ASSERT_TRUE(a.waitForMessages(2));
    // The pieces "half a r" and "ow", sent 100 ms apart, come out as one record.
    EXPECT_EQ(a.messages, (QStringList{"LOOP|||", "SHOW|flex|001|half a row"}));

    Sim third("raw LOOP\\xC6SHOW~6~flex~16~001cut");
    Control d;
    ASSERT_TRUE(d.connectTo(third));
    ASSERT_TRUE(d.waitForMessages(1));
    // Waits until the host has played its whole script, so the unfinished SHOW has been sent
    // before the connection is closed.
    ASSERT_TRUE(third.passed()) << third.report();
    d.ctl.CloseConnection(0);
    Sim fourth("raw CONTINUE\\xC3");
    ASSERT_TRUE(d.connectTo(fourth));
    ASSERT_TRUE(d.waitForMessages(2));
    // The same control connects again, and "cut" appears neither as a record nor in front of
    // CONTINUE.
    EXPECT_EQ(d.messages, (QStringList{"LOOP|||", "CONTINUE|||"}));
}

TEST(WinSockCtl, TracesTheTrafficWithoutThePassword) {
    veltra::testing::ScratchFolders folders;
    const QString path = folders.path("trace.txt");
    Sim sim("expect-raw Secret1234demo\nkeepalive\nrecord HODAA|||say \"hi\"\nsend\nack");
    Control c;
    c.ctl.setFileName(path);
    c.ctl.setWriteToFile(true);
    ASSERT_TRUE(c.connectTo(sim));
    // The host must receive the password as it is, while the trace shows ten blanks in place of
    // its ten characters.
    c.ctl.sendData("Secret1234", "demo", "", "", "", "", true);
    ASSERT_TRUE(sim.passed()) << sim.report();
    c.ctl.setWriteToFile(false);
    c.ctl.sendData("UNTRACED");

    const QByteArray bytes = veltra::testing::readFileBytes(path);
    EXPECT_FALSE(bytes.contains("Secret1234"));
    const QStringList lines = veltra::codepage::decode(bytes).split("\r\n", Qt::SkipEmptyParts);
    // Three pairs of stamp and text: the record sent, the record that arrived and the "OK" that
    // answers it. The keepalive leaves no line, nor does UNTRACED, sent after the trace was
    // switched off.
    ASSERT_EQ(lines.size(), 6) << veltra::codepage::decode(bytes).toStdString();
    const QRegularExpression stamp(R"re(^"\d\d:\d\d:\d\d:\d{1,3} - (VB|4GL)"$)re");
    EXPECT_TRUE(stamp.match(lines[0]).hasMatch() && lines[0].endsWith(" - VB\"")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "\"" + QString(10, ' ') + "demo|\"");
    EXPECT_TRUE(stamp.match(lines[2]).hasMatch() && lines[2].endsWith(" - 4GL\"")) << lines[2].toStdString();
    // Three rules in one line: the run of blanks stays in its short form (5 + 28 = 33 characters
    // before the data), the inner quotes are doubled, and the closing 0xC3 is kept, read back as
    // U+05B3.
    EXPECT_EQ(lines[3], "\"HODAA~28~say \"\"hi\"\"" + QString(QChar(0x05B3)) + "|\"");
    EXPECT_TRUE(stamp.match(lines[4]).hasMatch() && lines[4].endsWith(" - VB\"")) << lines[4].toStdString();
    EXPECT_EQ(lines[5], "\"OK|\"");
}

TEST(WinSockCtl, PropertiesPersistAndTheClassIsInTheFactory) {
    WinSockCtl ctl;
    // At 15 twips to the pixel, 1650 / 15 = 110 and 810 / 15 = 54.
    EXPECT_EQ(ctl.size(), QSize(110, 54)) << "1650 x 810 twips";
    QVariantMap bag;
    ctl.WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty()) << "defaults are not written";
    EXPECT_FALSE(ctl.WriteToFile());
    EXPECT_TRUE(ctl.ContinueWorking());

    QStringList changed;
    QObject::connect(&ctl, &WinSockCtl::PropertyChanged, [&](const QString& name) { changed << name; });
    ctl.setFileName("c:\\trace.txt");
    ctl.setWriteToFile(true);
    ctl.setContinueWorking(false);
    ctl.setRemoteHost("host1");
    ctl.setRemotePort(7001);
    // Each setter announces its property once, in the order of the calls.
    EXPECT_EQ(changed, (QStringList{"FileName", "WriteToFile", "ContinueWorking", "RemoteHost", "RemotePort"}));
    ctl.WriteProperties(bag);
    EXPECT_EQ(bag, (QVariantMap{{"FileName", "c:\\trace.txt"},
                                {"WriteToFile", true},
                                {"ContinueWorking", false},
                                {"RemoteHost", "host1"},
                                {"RemotePort", 7001}}));
    WinSockCtl restored;
    restored.ReadProperties(bag);
    EXPECT_EQ(restored.FileName(), "c:\\trace.txt");
    EXPECT_TRUE(restored.WriteToFile());
    EXPECT_FALSE(restored.ContinueWorking());
    EXPECT_EQ(restored.RemoteHost(), "host1");
    EXPECT_EQ(restored.RemotePort(), 7001);

    veltra::register_TovrelWinSock();
    EXPECT_TRUE(veltra::ObjectFactory::canCreate("TovrelWinSock.WinSockCtl"));
    // createAs hands back a plain pointer; the unique_ptr owns the control and deletes it.
    std::unique_ptr<WinSockCtl> made(veltra::ObjectFactory::createAs<WinSockCtl>("TovrelWinSock.WinSockCtl"));
    EXPECT_TRUE(made);
}
