// The stand-in host against a bare TCP client that writes and reads bytes
// by hand: what it sends, what it accepts and what it reports.

#include "host_codec.h"
#include "host_sim.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using host_sim::HostSim;

namespace {

// The readyRead slot appends to got as the event loop runs, so a test sees new bytes after
// receive, QTest::qWait or another wait that processes events, not straight after send. The slot
// holds this, so a Client has to stay where it was constructed.
struct Client {
    QTcpSocket socket;
    QByteArray got;
    explicit Client(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { got += socket.readAll(); });
        // waitForConnected blocks without running the event loop. That works for a host in this
        // same process because the system completes the handshake on a listening port before the
        // application takes the connection.
        socket.connectToHost("127.0.0.1", port);
        socket.waitForConnected(2000);
    }
    // flush hands the bytes to the system at once instead of at the next turn of the event loop.
    // Records that must come together are therefore passed as one string, such as "X\rOK\r".
    void send(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }
    // True once got holds at least n bytes in all, counted from the last clear and not from this
    // call. A test that wants only new bytes clears got first; one that does not asks for a
    // running total, such as 2 * packet. Waiting through qWaitFor keeps events going, which is
    // what lets got grow.
    bool receive(qsizetype n, int ms = 3000) {
        return QTest::qWaitFor([&] { return got.size() >= n; }, ms);
    }
};

// Runs a script against bytes the client sends once connected; the
// failures, or "passed".
QString play(const QString& script, const QByteArray& clientSends) {
    HostSim sim;
    if (!sim.loadScript(script))
        return "script: " + sim.scriptError();
    // The host has to be started before the client is made, since the client connects to the port
    // the host reports. The result of waitForFinished is left aside: the report that play returns
    // tells a pass from a failure and names the step.
    sim.start();
    Client c(sim.port());
    c.send(clientSends);
    sim.waitForFinished(3000);
    return sim.report();
}

} // namespace

// Each script here is refused while it is loaded, so no host is started and no client connects.
// The split and keepalive cases count on the size of the packet: "record A" makes the letter and
// the end byte, 2 bytes, so split=9 and keepalive=3 both fall outside it.
TEST(HostSimScript, ScriptErrorsNameTheirLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"accept\nfrobnicate", "line 2: unknown step \"frobnicate\""},
        {"send", "line 1: send needs the records of its packet first"},
        {"record OPEN_WIN|w1", "line 1: records that no send step sends"},
        {"record OPEN_WINDOWS|w1\nsend", "line 1: OP is wider than its 10 columns"},
        {"record |w1\nsend", "line 1: a record needs its OP"},
        {"record A|b|c|d|e\nsend", "line 1: a record has four fields"},
        {"record A|\\q\nsend", "line 1: unknown escape \\q"},
        {"record A|\\x4\nsend", "line 1: \\x needs two hexadecimal digits"},
        {"record A|\xE4\xB8\xAD\nsend", "line 1: code page 1255 has no byte for"},
        {"record A\nsend split=9", "line 2: split=9 must lie inside the 2 bytes"},
        {"record A\nsend keepalive=3", "line 2: keepalive=3 lies beyond the packet's 2 bytes"},
        {"record A\nsend fast", "line 2: send knows plain"},
        {"expect 1|2|3|4|5|6|7|8|9|10", "line 1: expect has at most nine fields"},
        {"pause soon", "line 1: pause needs a number of milliseconds"},
        {"close now", "line 1: close takes nothing after it"},
        {"fill ab", "line 1: fill needs a count and the bytes"},
        {"print a|0|1|1|1|0|12|f|x|y", "line 1: print has at most nine parts"},
        {"print a|123456", "line 1: TYPE is wider than its 5 columns"},
        {"print a|0|1|1|1|0|123", "line 1: SIZE is wider than its 2 columns"},
        {"print a\nsend\nprint b", "line 3: records that no send step sends"},
    };
    for (const auto& c : cases) {
        HostSim sim;
        EXPECT_FALSE(sim.loadScript(QString::fromUtf8(c.script))) << c.script;
        // The table holds the start of each message, so a message may go on with details, such as
        // the character that code page 1255 lacks. The line number is always part of what is
        // compared.
        EXPECT_TRUE(sim.scriptError().startsWith(QString::fromUtf8(c.error)))
            << c.script << " gave: " << sim.scriptError().toStdString();
    }
}

// The expected bytes follow from fixed columns: OP takes 10, the second field 20, the third 3, and
// DATA starts at offset 33. So SHOW and flex stand 6 blanks apart (4 + 6 = 10), and HODAA with
// only DATA has 28 (5 + 28 = 33). Two blanks stay as they are, as after OPEN_WIN, while runs of
// three or more become ~n~ unless the send is plain.
TEST(HostSimScript, PacketsGoOutAsTheWireRulesSay) {
    const struct {
        const char* what;
        const char* script;
        QByteArray bytes;
    } cases[] = {
        {"records joined by the separator, closed by the packet end",
         "record OPEN_WIN|w1|001|a    b\nrecord CONTINUE\nsend", "OPEN_WIN  w1~18~001a~4~b\xC6" "CONTINUE\xC3"},
        {"plain keeps the blanks", "record MSG||001|a    b\nsend plain",
         "MSG" + QByteArray(27, ' ') + "001a    b\xC3"},
        {"a record ends with its last field", "record SHOW|flex\nsend", "SHOW~6~flex\xC3"},
        {"Hebrew in code page 1255 and escapes", "record HODAA|||\xD7\xA9\xD7\x9C\\s\\x01\\|\nsend",
         "HODAA~28~\xF9\xEC \x01|\xC3"},
        {"keep-alives at offsets of the packet", "record CONTINUE\nsend keepalive=0,4", "R_U_S_TCONTR_U_S_TINUE\xC3"},
        {"raw bytes and a keep-alive alone", "raw ab\\xC6c\nkeepalive", "ab\xC6" "cR_U_S_T"},
        {"bytes over and over", "fill 3 ab\\s", "ab ab ab "},
        {"a report field line: each part at its columns, 452 in all",
         "print \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D|1|10|3|5|255|12|David|\xD7\x9B\xD7\x9C" "5\nsend",
         "PRINT~28~\xF9\xEC\xE5\xED~296~1~4~10~92~3~3~5~3~255~17~12David~15~\xEB\xEC" "5\xC3"},
    };
    for (const auto& c : cases) {
        HostSim sim;
        ASSERT_TRUE(sim.loadScript(QString::fromUtf8(c.script))) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        Client client(sim.port());
        // A finished script means the host has written its packets, not that the client has read
        // them, so receive follows. Its result is not checked because the comparison after it
        // shows what is missing.
        EXPECT_TRUE(sim.waitForFinished(3000)) << c.what << ": " << sim.report().toStdString();
        client.receive(c.bytes.size());
        EXPECT_EQ(client.got, c.bytes) << c.what;
    }
}

// The offsets of split cut the whole packet, not each record. Both records come to 21 bytes, so
// with the separator and the end byte the packet has 44, and split=5,30 makes pieces of 5, 25 and
// 14 bytes.
TEST(HostSimScript, SplitWritesArriveApart) {
    HostSim sim;
    ASSERT_TRUE(sim.loadScript("record SHOW|flex|001|one\nrecord SHOW|flex|002|two\nsend split=5,30 gap=80"));
    ASSERT_TRUE(sim.start());
    Client c(sim.port());
    QList<qsizetype> sizes;
    // Qt calls slots in the order they were connected, so the slot from Client's constructor has
    // already added the new bytes when this one notes the size. The sizes are running totals: 5,
    // then 30, not 5 and 25.
    QObject::connect(&c.socket, &QTcpSocket::readyRead, [&] { sizes << c.got.size(); });
    ASSERT_TRUE(sim.waitForFinished(3000)) << sim.report().toStdString();
    ASSERT_TRUE(c.receive(host_sim::packet({"SHOW~6~flex~16~001one", "SHOW~6~flex~16~002two"}).size()));
    // At least three, since the last piece may itself be read in more than one go. Only the first
    // two totals are fixed, and they hold because the 80 ms gap keeps a piece from merging with
    // the next.
    ASSERT_GE(sizes.size(), 3);
    EXPECT_EQ(sizes[0], 5);
    EXPECT_EQ(sizes[1], 30);
}

TEST(HostSimScript, ClientRecordsAreComparedFieldByField) {
    // The window name starts at offset 833 of the expanded line: EDIT_MENU is 9 bytes and the run
    // adds 824. It is the fifth field, hence the four bars before menu_tree in the scripts.
    const QByteArray menu = "EDIT_MENU~824~menu_tree\r";
    // An expect step is strict about what it leaves out: a missing or empty field must be blank,
    // and only * accepts anything. In the OPEN case the ninth field lies at offset 889, which is 4
    // + 6 + 3 + 876. Bytes without a closing carriage return are not yet a record, so the last
    // case times out exactly like silence.
    const struct {
        const char* what;
        const char* script;
        QByteArray sent;
        const char* report; // the start of the report
    } cases[] = {
        {"a matching record", "expect EDIT_MENU||||menu_tree", menu, "passed"},
        {"any field", "expect EDIT_MENU|*|*|*|*", menu, "passed"},
        {"a different field", "expect EDIT_MENU||||menu",
         menu, "line 1 (expect EDIT_MENU||||menu): window name is \"menu_tree\", expected \"menu\"; the client sent: EDIT_MENU~824~menu_tree"},
        {"a field left out must be blank", "expect EDIT_MENU", menu, "line 1 (expect EDIT_MENU): window name is \"menu_tree\""},
        {"DATA keeps its leading blanks", "expect A||001|\\s\\sx", "A~29~001\xC8\xC8x\r", "passed"},
        {"the OPEN version beside the view mode", "expect OPEN|123|||||||10", "OPEN~6~123~876~10\r", "passed"},
        {"a raw blank breaks the wire rules", "expect A|b", "A b\r", "line 1 (expect A|b): a raw blank at byte 2"},
        {"an uncompacted run breaks them", "expect A||001|x\\s\\s\\sy", "A~29~001x\xC8\xC8\xC8y\r",
         "line 1 (expect A||001|x\\s\\s\\sy): three blank substitutes in a row"},
        {"exact bytes", "expect-raw OPEN~6~123~876~10", "OPEN~6~123~876~10\r", "passed"},
        {"exact bytes differ", "expect-raw OPEN~6~123", "OPEN~6~123~876~10\r", "line 1 (expect-raw OPEN~6~123): expected exactly"},
        {"an acknowledgement", "ack", "OK\r", "passed"},
        {"not an acknowledgement", "ack", "OKAY\r", "line 1 (ack): expected the acknowledgement OK"},
        {"an extra record", "ack", "OK\rOK\r", "the client sent records no step expected: OK"},
        {"a record during a quiet spell", "quiet 300", "OK\r", "line 1 (quiet 300): the client sent OK"},
        {"a time-out", "timeout 200\nexpect A", "", "line 2 (expect A): no record came within 200 ms"},
        {"a line without its carriage return", "timeout 200\nexpect A", "A", "line 2 (expect A): no record came within 200 ms"},
    };
    for (const auto& c : cases) {
        // Each case gets a new host and a new connection, so a record left over from one case
        // cannot reach the next.
        const QString report = play(QString::fromUtf8(c.script), c.sent);
        EXPECT_TRUE(report.startsWith(QString::fromUtf8(c.report))) << c.what << ": " << report.toStdString();
    }
}

// A client's line as the host reads it: its blank substitutes blanks and its
// runs expanded, whatever their place in the line's blocks of bytes.
TEST(HostSimReading, AClientsLineReadsTheSameWhereverItsSubstitutesAndRunsFall) {
    // A one-byte array, so that the cases can be joined with + and no hexadecimal escape runs into
    // a letter or digit after it.
    const QByteArray sub(1, host_sim::kBlankSubstitute);
    const struct {
        const char* what;
        QByteArray line;
        QByteArray read;
    } cases[] = {
        {"substitutes and a run", "A~29~001" + sub + sub + "x", "A" + QByteArray(29, ' ') + "001  x"},
        // The client's own record, from its run against the demo's window
        // W_ORDERS (as in TheDemosAnswersTakeTheRecordsTheClientSends).
        {"a record the client sends", "ACCEPT~4~shem~16~2" + sub + sub + "ron~797~W_ORDERS~12~orders~14~2~7~zar",
         "ACCEPT" + QByteArray(4, ' ') + "shem" + QByteArray(16, ' ') + "2  ron" + QByteArray(797, ' ') + "W_ORDERS" +
             QByteArray(12, ' ') + "orders" + QByteArray(14, ' ') + "2" + QByteArray(7, ' ') + "zar"},
        {"a run and a substitute in a long stretch", "FIND~6~kod_ir~14~3~802~" + sub + "0123456789abcdefghij" + sub,
         "FIND" + QByteArray(6, ' ') + "kod_ir" + QByteArray(14, ' ') + "3" + QByteArray(802, ' ') +
             " 0123456789abcdefghij "},
        {"tildes that are not a run stay", "a~b~~12x~" + sub + "~7", "a~b~~12x~ ~7"},
        {"a count of six digits is not a run", "x~123456~y", "x~123456~y"},
        {"substitutes alone, across blocks", QByteArray(40, host_sim::kBlankSubstitute), QByteArray(40, ' ')},
    };
    // A substitute becomes one blank and ~n~ becomes n blanks, which puts the fields back at their
    // columns. In the ACCEPT line, 30 bytes come before the value, "2  ron" takes 6 and the run
    // 797, so W_ORDERS lands at offset 833. A tilde pair without a count, or with six digits in
    // it, is copied unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(host_sim::readClientLine(c.line), c.read) << c.what;
    // A substitute at every place of a line of 40 letters.
    for (int at = 0; at < 40; ++at) {
        // The letters around the substitute must come through untouched and the length must stay
        // 40, so a reader that skips or repeats a byte at any place fails here and names that
        // place.
        QByteArray line(40, 'q'), read(40, 'q');
        line[at] = host_sim::kBlankSubstitute;
        read[at] = ' ';
        EXPECT_EQ(host_sim::readClientLine(line), read) << "a substitute at byte " << at + 1;
    }
}

// Three substitutes in a row break the wire's rules wherever they begin,
// two do not; the place reported is the first of the three.
TEST(HostSimReading, ThreeSubstitutesInARowAreFoundWhereverTheyBegin) {
    for (int length : {3, 17, 18, 19, 40, 70}) {
        // The last start is length - 3, which puts the three on the final bytes of the line; at
        // length 3 there is just the one place, 0.
        for (int at = 0; at + 3 <= length; ++at) {
            QByteArray line(length, 'q');
            line.replace(at, 3, QByteArray(3, host_sim::kBlankSubstitute));
            // The place in the message counts from 1, so three that start at index 0 are reported
            // at byte 1. An empty string is the answer for a line that keeps the rules.
            EXPECT_EQ(host_sim::wireRuleBroken(line),
                      QString("three blank substitutes in a row at byte %1: such runs must be compacted as ~n~")
                          .arg(at + 1))
                << "length " << length << ", three at byte " << at + 1;
            QByteArray two(length, 'q');
            two.replace(at, 2, QByteArray(2, host_sim::kBlankSubstitute));
            EXPECT_EQ(host_sim::wireRuleBroken(two), QString()) << "length " << length << ", two at byte " << at + 1;
        }
    }
    // The client's own records keep to the rule.
    EXPECT_EQ(host_sim::wireRuleBroken("ACCEPT~4~mispar~14~1" + QByteArray(2, host_sim::kBlankSubstitute) +
                                       "8~799~W_ORDERS~12~orders~14~2~7~zar"),
              QString());
    // Pairs that together would be four, apart by one letter each.
    QByteArray pairs;
    // Makes 60 bytes with 40 substitutes and never more than two together. The letter has to end
    // each count; if it did not, the first substitute of the second pair would already be reported
    // as a third.
    for (int k = 0; k < 20; ++k)
        pairs += QByteArray(2, host_sim::kBlankSubstitute) + "q";
    EXPECT_EQ(host_sim::wireRuleBroken(pairs), QString());
}

// The ack-alone step asks more than ack does: the OK has to come after the host's last write, and
// no other record may wait beside it. The table covers what comes with or instead of the OK, and
// the second script covers an OK that came too early.
TEST(HostSimScript, AnAcknowledgementAloneFailsOnRecordsBeforeTheLastWriteOrWithIt) {
    const struct {
        const char* what;
        const char* sends; // once the host's packet B has come
        const char* report;
    } cases[] = {
        {"the OK of B alone", "OK\r", "passed"},
        {"another record came with it", "OK\rOK\r",
         "line 5 (ack-alone): the client sent OK with the acknowledgement"},
        {"not an acknowledgement", "OKAY\r", "line 5 (ack-alone): expected the acknowledgement OK"},
    };
    for (const auto& c : cases) {
        HostSim sim;
        ASSERT_TRUE(sim.loadScript("record A\nsend\nrecord B\nsend\nack-alone")) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        Client client(sim.port());
        // Packets A and B are 2 bytes each, a letter and the end byte. Waiting for all 4 makes
        // sure B is written before the client answers; an earlier OK would be the other failure,
        // tested below.
        ASSERT_TRUE(client.receive(4)) << c.what;
        client.send(c.sends);
        sim.waitForFinished(3000);
        EXPECT_TRUE(sim.report().startsWith(QString::fromUtf8(c.report))) << c.what << ": " << sim.report().toStdString();
    }

    // An OK that came before the host wrote B answers something before B,
    // though an ack step would take it as B's.
    HostSim sim;
    ASSERT_TRUE(sim.loadScript("record A\nsend\nexpect X\nrecord B\nsend\nack-alone"));
    ASSERT_TRUE(sim.start());
    Client client(sim.port());
    client.send("X\rOK\r");
    sim.waitForFinished(3000);
    EXPECT_EQ(sim.report(), "line 6 (ack-alone): the client sent OK before the host's last write, and no step took it");
}

TEST(HostSimScript, ConnectionsCloseAndComeAgain) {
    HostSim sim;
    ASSERT_TRUE(sim.loadScript("record USER|||5\nsend\nexpect LOGIN\nclose\naccept\nexpect AGAIN\nexpect-close"));
    ASSERT_TRUE(sim.start());
    {
        Client first(sim.port());
        ASSERT_TRUE(first.receive(7));
        // USER|||5 puts the 5 in DATA at offset 33, and USER with 29 blanks fills the 33 bytes
        // before it.
        EXPECT_EQ(first.got, "USER~29~5\xC3");
        first.send("LOGIN\r");
        // The close step follows expect LOGIN, so the host ends the connection only after it has
        // taken that record. The client never disconnects by itself here, which makes the
        // unconnected state the host's doing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.socket.state() == QAbstractSocket::UnconnectedState; }, 3000))
            << "the host closes";
    }
    Client second(sim.port());
    second.send("AGAIN\r");
    // Runs the event loop for a moment so that AGAIN can reach the host and meet its expect before
    // the connection goes away, which is what expect-close then waits for.
    QTest::qWait(50);
    second.socket.disconnectFromHost();
    EXPECT_TRUE(sim.waitForFinished(3000)) << sim.report().toStdString();
    // received() keeps the records of both connections in the order they came, without their
    // carriage returns.
    EXPECT_EQ(sim.received(), (QList<QByteArray>{"LOGIN", "AGAIN"}));
}

TEST(HostSimScript, WaitingForAScriptThatNeverEndsIsAFailure) {
    HostSim sim;
    // "timeout 0" takes the limit off the steps' own waits, so expect NEVER would wait on. What
    // ends the wait is the 200 ms given to waitForFinished, and the report then names the step
    // that was running.
    ASSERT_TRUE(sim.loadScript("timeout 0\nexpect NEVER"));
    ASSERT_TRUE(sim.start());
    Client c(sim.port());
    EXPECT_FALSE(sim.waitForFinished(200));
    EXPECT_TRUE(sim.report().startsWith("the script did not end within 200 ms; running line 2: expect NEVER"))
        << sim.report().toStdString();
}

TEST(HostSimScript, AHoldWaitsForTheTestToGoOnAndKeepsTheClientsRecordsForTheStepsAfterIt) {
    HostSim sim;
    ASSERT_TRUE(sim.loadScript("timeout 3000\nrecord A\nsend\nhold\nrecord B\nsend\nexpect OK\nhold\nack\n"))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    Client c(sim.port());
    // Waiting for holding() matters because the script gets to its hold only as events are
    // processed. The host may hold before the client has read packet A, so the client's bytes are
    // waited for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.holding(); }, 3000)) << sim.report().toStdString();
    ASSERT_TRUE(c.receive(1));
    const qsizetype packet = c.got.size(); // A's, as long as B's
    // A record while the host holds waits for the expect after it; B waits
    // for the test.
    c.send("OK\r");
    // received() counts a record as soon as the host has read it, even though no step has taken it
    // yet. That makes it a sign that the OK has arrived while the hold is still in force.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() == 1; }, 3000));
    EXPECT_TRUE(sim.holding());
    EXPECT_EQ(c.got.size(), packet);
    // Told twice: the second call counts for the second hold before it is
    // reached.
    sim.proceed();
    sim.proceed();
    ASSERT_TRUE(c.receive(2 * packet)) << sim.report().toStdString();
    c.send("OK\r");
    EXPECT_TRUE(sim.waitForFinished(3000)) << sim.report().toStdString();

    // Never told: a failure once the time-out has passed.
    HostSim never;
    // No client connects to this host. The time-out set by the script applies to a hold as it does
    // to the other waits, and it runs out well before the 3000 ms given to waitForFinished.
    ASSERT_TRUE(never.loadScript("timeout 200\nhold\n"));
    ASSERT_TRUE(never.start());
    EXPECT_FALSE(never.waitForFinished(3000));
    EXPECT_EQ(never.report(), QStringLiteral("line 2 (hold): the host was not told to go on within 200 ms"));
}

TEST(HostSimProgram, PrintsItsPortPlaysTheScriptAndExitsWithTheOutcome) {
    // The test runs the built program, so VELTRA_BUILD_DIR has to be set. When it is unset the
    // variable reads as empty and the path becomes /bin/host_sim.
    const QString program = qEnvironmentVariable("VELTRA_BUILD_DIR") + "/bin/host_sim";
    QTemporaryDir dir;
    const struct {
        const char* script;
        QByteArray clientSends;
        int exitCode;
        const char* output; // on the standard output when it passed, the standard error when not
    } cases[] = {
        {"record USER|||5\nsend\nexpect OK_USER", "OK_USER\r", 0, "passed"},
        {"expect OK_USER", "WRONG\r", 1, "line 1 (expect OK_USER): OP is \"WRONG\""},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("script.txt");
        QFile f(path);
        // The same path serves each case, so the file is truncated to leave nothing of a longer
        // script behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.script);
        // Closing writes out what QFile still buffers; the program opens the file as a separate
        // process and would otherwise find it empty or cut short.
        f.close();
        QProcess p;
        p.start(program, {path});
        ASSERT_TRUE(p.waitForStarted(3000)) << program.toStdString();
        // The port is known only from the program's first line, so the client cannot be made
        // before a whole line has come. An incomplete line could give a shortened port number.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.canReadLine(); }, 3000));
        const QByteArray first = p.readLine().trimmed();
        ASSERT_TRUE(first.startsWith("port ")) << first.toStdString();
        // Skips the 5 characters of "port " and reads the rest as the number.
        Client client(quint16(first.mid(5).toUInt()));
        client.send(c.clientSends);
        // Waits through the event loop rather than in waitForFinished of the process, so the
        // client's socket is served while the program plays its script.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.script;
        const QByteArray output = c.exitCode == 0 ? p.readAllStandardOutput() : p.readAllStandardError();
        EXPECT_TRUE(output.contains(c.output)) << c.script << " gave: " << output.toStdString();
    }

    QProcess bad;
    bad.start(program, {dir.filePath("missing.txt")});
    ASSERT_TRUE(bad.waitForFinished(3000));
    // Exit code 2 stands apart from 1: the script could not be read, as against a script that ran
    // and failed.
    EXPECT_EQ(bad.exitCode(), 2);
}

TEST(HostSimLenient, AnswersFilesErrorsNameTheirLine) {
    const struct {
        const char* answers;
        const char* error;
    } cases[] = {
        {"on A\non B", "line 2: on inside the answer of line 1"},
        {"end", "line 1: end without its on"},
        {"record CONTINUE\nsend", "line 1: \"record\" outside an on ... end answer"},
        {"on A\nexpect B\nend", "line 2: an answer holds record, print, send, raw, fill and keepalive lines, not \"expect\""},
        {"on A\nrecord CONTINUE\nend", "line 3: records that no send step sends before end"},
        {"on A\nrecord CONTINUE\nsend", "line 1: the answer has no end"},
        {"on 1|2|3|4|5|6|7|8|9|10\nend", "line 1: on has at most nine fields"},
    };
    for (const auto& c : cases) {
        HostSim sim;
        // loadAnswers leaves its message in scriptError(), the same place loadScript uses.
        EXPECT_FALSE(sim.loadAnswers(QString::fromUtf8(c.answers))) << c.answers;
        EXPECT_TRUE(sim.scriptError().startsWith(QString::fromUtf8(c.error)))
            << c.answers << " gave: " << sim.scriptError().toStdString();
    }
}

// What a user does off the script is answered where it comes, the script's
// own records still take their steps, acknowledgements no step takes are
// dropped, and no wait has a time limit.
TEST(HostSimLenient, RecordsOffTheScriptAreAnsweredAndTheScriptGoesOn) {
    // Order decides here. The BEFORE_ROW answer with EMPTY has to stand before the bare one, which
    // would match blank rows too, and "on *" has to come last because it matches whatever is left.
    const char* answers = "# the first match answers\n"
                          "on AFTER|kod\n"
                          "record CONTINUE\n"
                          "send\n"
                          "end\n"
                          "on BEFORE_ROW|*|*|*|*|*|*|EMPTY\n"
                          "record DISP_FLD|a\n"
                          "record CONTINUE\n"
                          "send\n"
                          "end\n"
                          "on BEFORE_ROW\n"
                          "end\n"
                          "on *\n"
                          "record HODAA|||other\n"
                          "send\n"
                          "end\n";
    HostSim sim;
    ASSERT_TRUE(sim.loadAnswers(QString::fromUtf8(answers))) << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.loadScript("timeout 100\nrecord USER|||5\nsend\nexpect LOGIN\nrecord OPEN\nsend\nexpect DONE"));
    ASSERT_TRUE(sim.start());
    Client c(sim.port());
    ASSERT_TRUE(c.receive(10));
    EXPECT_EQ(c.got, "USER~29~5\xC3");
    // Cleared so that the sizes waited for below count only what the host sends from here on.
    c.got.clear();
    QTest::qWait(300); // beyond the script's time-out
    EXPECT_FALSE(sim.isFinished()) << sim.report().toStdString();

    // AFTER of kod; a row entered blank (mode EMPTY, column 882); an
    // existing row's entry, taken silently; an acknowledgement; anything else.
    const QByteArray emptyRow = "BEFORE_ROW" + QByteArray(871, '\xC8') + "EMPTY\r";
    // Five records go out and three answers are expected. The bare BEFORE_ROW finds an answer
    // without writes, and the OK is dropped before "on *" could answer it; only ISHUR gets the
    // HODAA record.
    c.send("AFTER~6~kod\r" + emptyRow + "BEFORE_ROW\rOK\rISHUR\r");
    const QByteArray answered = "CONTINUE\xC3"
                                "DISP_FLD  a\xC6" "CONTINUE\xC3"
                                "HODAA~28~other\xC3";
    ASSERT_TRUE(c.receive(answered.size())) << c.got.toStdString();
    // Both sides pass through printable so that a failure shows readable text instead of raw
    // separator and end bytes.
    EXPECT_EQ(host_sim::printable(c.got).toStdString(), host_sim::printable(answered).toStdString());
    c.got.clear();

    // The script still stands at expect LOGIN although five other records have come since. LOGIN
    // takes that step instead of being answered by "on *", and the host goes on to send OPEN.
    c.send("LOGIN\r");
    ASSERT_TRUE(c.receive(5));
    EXPECT_EQ(c.got, "OPEN\xC3");
    c.send("DONE\r");
    EXPECT_TRUE(sim.waitForFinished(3000)) << sim.report().toStdString();
}

// A client that connects again for its next entry while the script waits
// for its records starts the script over at its last accept step; a strict
// host leaves it waiting.
TEST(HostSimLenient, AClientThatComesAgainStartsOverAtTheLastAccept) {
    for (const bool lenient : {true, false}) {
        HostSim sim;
        if (lenient)
            ASSERT_TRUE(sim.loadAnswers("on *\nend"));
        ASSERT_TRUE(sim.loadScript("timeout 0\nrecord MENU\nsend\nexpect-close\naccept\nrecord USER|||5\nsend\n"
                                   "expect LOGIN\nexpect NEVER"));
        ASSERT_TRUE(sim.start());
        {
            Client menu(sim.port());
            ASSERT_TRUE(menu.receive(5));
            // The client's disconnect is what expect-close waits for; only then does the script
            // reach its accept step.
            menu.socket.disconnectFromHost();
        }
        Client first(sim.port());
        ASSERT_TRUE(first.receive(10));
        first.send("LOGIN\r");
        QTest::qWait(100);
        if (lenient) {
            // A lenient host waits on for the client to come again.
            first.socket.disconnectFromHost();
            QTest::qWait(100);
            EXPECT_FALSE(sim.isFinished()) << sim.report().toStdString();
        }
        Client second(sim.port());
        // The answer is compared with lenient itself: the lenient host has to send the 10 bytes of
        // USER again, and the strict one has to send fewer than that within 500 ms.
        EXPECT_EQ(second.receive(10, 500), lenient) << "lenient " << lenient;
        if (lenient) {
            EXPECT_EQ(second.got, "USER~29~5\xC3");
            second.send("LOGIN\r");
            QTest::qWait(100);
            EXPECT_TRUE(sim.report().startsWith("running line 9: expect NEVER")) << sim.report().toStdString();
        }
        EXPECT_FALSE(sim.isFinished()) << sim.report().toStdString();
    }
}

TEST(HostSimLenient, TheProgramTakesItsAnswersFromAFile) {
    const QString program = qEnvironmentVariable("VELTRA_BUILD_DIR") + "/bin/host_sim";
    QTemporaryDir dir;
    // The file is closed when f goes out of scope at the return, so its text is on disk before the
    // program starts. The result is the full path, ready to be an argument.
    auto write = [&](const char* name, const char* text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return f.fileName();
    };
    const QString script = write("script.txt", "record USER|||5\nsend\nexpect OK_USER");
    const QString answers = write("answers.txt", "on WRONG\nrecord CONTINUE\nsend\nend");
    QProcess p;
    p.start(program, {"--answers", answers, script});
    ASSERT_TRUE(p.waitForStarted(3000)) << program.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.canReadLine(); }, 3000));
    const QByteArray first = p.readLine().trimmed();
    ASSERT_TRUE(first.startsWith("port ")) << first.toStdString();
    Client client(quint16(first.mid(5).toUInt()));
    // WRONG does not fit expect OK_USER and gets its answer from the file; OK_USER then takes the
    // step and ends the script. Without the answers the first record would fail the run with exit
    // code 1.
    client.send("WRONG\rOK_USER\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // 19 bytes are the 10 of the USER packet and the 9 of CONTINUE with its end byte. They can
    // still be on their way to got after the program has exited.
    client.receive(19);
    EXPECT_EQ(client.got, "USER~29~5\xC3" "CONTINUE\xC3");

    QProcess bad;
    // The script itself is readable here, so the exit code 2 comes from the answers file alone.
    bad.start(program, {"--answers", dir.filePath("missing.txt"), script});
    ASSERT_TRUE(bad.waitForFinished(3000));
    EXPECT_EQ(bad.exitCode(), 2);
    EXPECT_TRUE(bad.readAllStandardError().contains("cannot read")) << "names the file it cannot read";
}

TEST(HostSimLenient, TheDemosAnswersRead) {
    HostSim sim;
    const QString demo = qEnvironmentVariable("VELTRA_SOURCE_DIR") + "/tools/host_sim/demo/";
    // Only loads the two demo files, without starting a host: an edit that breaks their syntax
    // shows here with its line. Having answers loaded is what makes lenient() true.
    EXPECT_TRUE(sim.loadAnswersFile(demo + "look_around.answers")) << sim.scriptError().toStdString();
    EXPECT_TRUE(sim.loadScriptFile(demo + "login_and_menu.script")) << sim.scriptError().toStdString();
    EXPECT_TRUE(sim.lenient());
}

// The demo's answers take the records the client really sends (these are
// the client's own, from its run against the demo's window W_ORDERS of
// the program orders): a field an answer leaves out matches anything, so a
// row dialogue gets one CONTINUE after its END_ACCEPT, a field's AFTER and
// the lookup's FIND one each, the row's UPDATE is accepted and Escape's
// CLOSE_PROG closes the window and ends the entry, on whatever row and
// field.
TEST(HostSimLenient, TheDemosAnswersTakeTheRecordsTheClientSends) {
    HostSim sim;
    const QString demo = qEnvironmentVariable("VELTRA_SOURCE_DIR") + "/tools/host_sim/demo/";
    ASSERT_TRUE(sim.loadAnswersFile(demo + "look_around.answers")) << sim.scriptError().toStdString();
    // A script that nothing below satisfies and that has no time limit, so the records of the
    // cases all fall to the answers.
    ASSERT_TRUE(sim.loadScript("timeout 0\nexpect NEVER"));
    ASSERT_TRUE(sim.start());
    Client c(sim.port());
    // The common end of the client's records. It begins with the tilde that closes a run whose
    // count each case supplies, since the count depends on the value before it: 802 after one
    // character, 799 after four, 797 after six, always bringing W_ORDERS to offset 833.
    const QByteArray header = "~W_ORDERS~12~orders~14~2~7~zar\r";
    const struct {
        const char* what;
        QByteArray records;
        QByteArray answer;
    } cases[] = {
        {"the row dialogue of row 2",
         "BEFORE_ROWshem~16~2~802" + header + "ACCEPT~4~mispar~14~1\xc8\xc8" "8~799" + header +
             "ACCEPT~4~shem~16~2\xc8\xc8ron~797" + header + "ACCEPT~4~kod_ir~14~3~802" + header +
             "ACCEPT~4~hearot~14~4~802" + header + "END_ACCEPTshem~16~2~802" + header,
         "CONTINUE\xc3"},
        {"a field's value", "AFTER~5~kod_ir~14~3\xc8\xc8" "02~798" + header, "CONTINUE\xc3"},
        {"the lookup key", "FIND~6~kod_ir~14~3~802" + header, "CONTINUE\xc3"},
        {"the acknowledgement of a host record", "OK\r", ""},
        {"the row's end", "UPDATE~827~W_ORDERS~12~orders~14~2\r", "UPDATE~4~\xeb\xc6" "CONTINUE\xc3"},
        {"Escape", "CLOSE_PROG~823" + header, "CLOSE_WIN W_ORDERS\xc6" "CONTINUE\xc6" "CLOSE_WIN EOF\xc3"},
    };
    // After each case the lookup key again, whose answer comes after all
    // the case's own: what stands before it is the case's whole answer.
    const QByteArray marker = "FIND~6~kod_ir~14~3~802" + header, markerAnswer = "CONTINUE\xc3";
    for (const auto& k : cases) {
        c.got.clear();
        // Sent in one write, the marker last. For the OK case the expected bytes are the marker's
        // answer alone, which shows that the acknowledgement itself drew no reply.
        c.send(k.records + marker);
        const QByteArray expected = k.answer + markerAnswer;
        EXPECT_TRUE(c.receive(expected.size())) << k.what;
        EXPECT_EQ(host_sim::printable(c.got).toStdString(), host_sim::printable(expected).toStdString()) << k.what;
    }
    EXPECT_FALSE(sim.isFinished()) << "the host waits as long as the user likes: " << sim.report().toStdString();
}
