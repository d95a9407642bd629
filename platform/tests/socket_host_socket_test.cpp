/*
 * Drives the host socket against real loopback connections and checks its states, signals and
 * error numbers. Connect returns before the outcome is known, so the tests run the event loop
 * until a state or signal shows up, and only then look at the peer's side. Failures come in two
 * ways: a bad argument or a call in the wrong state throws a VbError at once, while network
 * trouble arrives through the Error signal. After the peer closes or a connection fails, the state
 * stays until Close, which makes the socket ready for another Connect.
 */
#include "socket/host_socket.h"

#include "codepage/codepage.h"
#include "vb/vb_values.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

using veltra::HostSocket;

namespace {

// A loopback listener and the one connection it accepted.
struct Peer {
    QTcpServer server;
    // Null until the event loop has delivered newConnection, so tests wait for it before use. The
    // server owns the socket, which goes when the Peer does.
    QTcpSocket* accepted = nullptr;
    Peer() {
        // With no port named the system picks a free one, so tests don't collide on a fixed
        // number.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { accepted = server.nextPendingConnection(); });
    }
    int port() const { return server.serverPort(); }
};

// A port nobody listens on.
int refusingPort() {
    // Listening and closing again yields a number that was free a moment ago, so a connection to
    // it is refused at once instead of hanging.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort(); // closed when s goes
}

// Gives the number from the latest Error signal, or 0 when none has come.
int errorNumber(const QSignalSpy& spy) { return spy.isEmpty() ? 0 : spy.last().at(0).toInt(); }

} // namespace

TEST(HostSocket, ConnectsSendsFlushedAndReceivesEveryByte) {
    Peer peer;
    HostSocket s;
    QSignalSpy connected(&s, &HostSocket::Connected);
    QSignalSpy arrivals(&s, &HostSocket::DataArrival);
    EXPECT_EQ(s.State(), HostSocket::sckClosed);
    s.Connect("127.0.0.1", peer.port());
    EXPECT_TRUE(s.State() == HostSocket::sckConnecting || s.State() == HostSocket::sckResolvingHost);
    // The two ends learn of the connection separately: this side may be connected before the
    // server has handed over its socket, so both are awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.State() == HostSocket::sckConnected && peer.accepted; }));
    EXPECT_EQ(connected.count(), 1);

    // All 256 byte values, zero included, go through decode and encode, so the code page has to
    // map each byte to a character of its own and back.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Flushed: the peer has the bytes before this side returns to its event loop.
    s.SendData(veltra::codepage::decode(all));
    QByteArray got;
    // Waiting on the peer's socket blocks without running this side's event loop. Bytes that
    // SendData had only queued would never come, and the loop would end after two seconds with too
    // few.
    while (got.size() < all.size() && peer.accepted->waitForReadyRead(2000))
        got += peer.accepted->readAll();
    EXPECT_EQ(got, all);

    peer.accepted->write(all);
    peer.accepted->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrivals.isEmpty(); }));
    qint64 announced = 0;
    for (const auto& a : arrivals)
        announced = std::max(announced, a.at(0).toLongLong());
    QString text;
    // The bytes may come in several pieces and GetData takes what is there, so the text is
    // gathered until all 256 characters have come.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        text += s.GetData();
        return text.size() >= 256;
    }));
    EXPECT_GT(announced, 0);
    EXPECT_EQ(veltra::codepage::encode(text), all);
    // Still 256 after GetData has taken everything, so it isn't a count of what is left unread.
    EXPECT_EQ(s.BytesReceived(), 256);
}

TEST(HostSocket, HeldFlushesSendTheWritesTogetherInOrderAtTheLastRelease) {
    Peer peer;
    HostSocket s;
    s.Connect("127.0.0.1", peer.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.State() == HostSocket::sckConnected && peer.accepted; }));
    // Holds nest: the two calls with true need two with false. The first release leaves one hold
    // standing, and only the second lets the eight bytes of "one\r" and "two\r" go.
    s.holdFlush(true);
    s.SendData(QByteArray("one\r"));
    s.holdFlush(true);
    s.SendData(QByteArray("two\r"));
    s.holdFlush(false);
    // Still held by the outer hold, and this side's event loop has not run:
    // nothing has gone out.
    EXPECT_FALSE(peer.accepted->waitForReadyRead(200));
    s.holdFlush(false);
    QByteArray got;
    while (got.size() < 8 && peer.accepted->waitForReadyRead(2000))
        got += peer.accepted->readAll();
    EXPECT_EQ(got, QByteArray("one\rtwo\r"));
    // Released, each write goes out at once again.
    s.SendData(QByteArray("three\r"));
    got.clear();
    while (got.size() < 6 && peer.accepted->waitForReadyRead(2000))
        got += peer.accepted->readAll();
    EXPECT_EQ(got, QByteArray("three\r"));
}

TEST(HostSocket, ThePeerClosingLeavesStateEightUntilClose) {
    Peer peer;
    HostSocket s;
    QSignalSpy closed(&s, &HostSocket::Closed);
    QSignalSpy errors(&s, &HostSocket::Error);
    s.Connect("127.0.0.1", peer.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.State() == HostSocket::sckConnected && peer.accepted; }));
    peer.accepted->write("last words");
    peer.accepted->flush();
    // Closes only after pending data has been written, so "last words" goes out ahead of the
    // close.
    peer.accepted->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }));
    EXPECT_EQ(s.State(), HostSocket::sckClosing);
    EXPECT_EQ(s.GetData(), "last words"); // what came before the close can still be read
    // Runs the event loop a little longer, so that a late change of state or a second Closed
    // signal would show up in the checks below.
    QTest::qWait(100);
    EXPECT_EQ(s.State(), HostSocket::sckClosing) << "state 8 stays after the event";
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(errors.isEmpty());
    try {
        s.SendData(QByteArray("x"));
        ADD_FAILURE() << "sending in state 8 must fail";
    } catch (const veltra::vb::VbError& e) {
        EXPECT_EQ(e.number(), HostSocket::sckBadState);
    }
    s.Close();
    EXPECT_EQ(s.State(), HostSocket::sckClosed);
}

TEST(HostSocket, ARefusedConnectionLeavesStateNineUntilClose) {
    HostSocket s;
    QSignalSpy errors(&s, &HostSocket::Error);
    // The refusal isn't thrown by Connect; it comes later, as an Error signal with the number
    // first and a description second.
    s.Connect("127.0.0.1", refusingPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errorNumber(errors), HostSocket::sckConnectionRefused);
    EXPECT_FALSE(errors.last().at(1).toString().isEmpty());
    QTest::qWait(100);
    EXPECT_EQ(s.State(), HostSocket::sckError) << "state 9 stays after the event";
    try {
        s.Connect();
        ADD_FAILURE() << "connecting from state 9 must fail";
    } catch (const veltra::vb::VbError& e) {
        EXPECT_EQ(e.number(), HostSocket::sckInvalidOp);
    }
    s.Close();
    EXPECT_EQ(s.State(), HostSocket::sckClosed);

    // The same socket object is used again, which shows that Close clears the failed attempt.
    Peer peer; // closed again, it connects
    s.Connect("127.0.0.1", peer.port());
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.State() == HostSocket::sckConnected; }));
}

TEST(HostSocket, BadArgumentsAndStatesAreRunTimeErrors) {
    const struct {
        const char* what;
        std::function<void(HostSocket&)> call;
        int number;
    } cases[] = {
        {"port 0", [](HostSocket& s) { s.Connect("127.0.0.1", 0); }, HostSocket::sckInvalidArg},
        {"port 65536", [](HostSocket& s) { s.Connect("127.0.0.1", 65536); }, HostSocket::sckInvalidArg},
        {"sending while closed", [](HostSocket& s) { s.SendData(QByteArray("x")); }, HostSocket::sckBadState},
    };
    for (const auto& c : cases) {
        // A new socket for each case, so that no state carries over. The call must fail without
        // moving it out of closed, unlike a network failure, which leaves the error state.
        HostSocket s;
        try {
            c.call(s);
            ADD_FAILURE() << c.what << " must fail";
        } catch (const veltra::vb::VbError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
        }
        EXPECT_EQ(s.State(), HostSocket::sckClosed) << c.what;
    }
}

TEST(HostSocket, AConnectionThatHangsFailsAfterItsTimeOut) {
    // A listener with a full backlog that accepts nobody: the kernel drops
    // further connection requests, so the attempt neither succeeds nor fails.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so bind picks a free one; getsockname reads it back for the
    // connections below.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    // Linux lets in a connection even with a backlog of 0, so several are started to fill the
    // queue. The vector keeps them open for the whole test, since a closed one could make room.
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost("127.0.0.1", quint16(port));
    }
    QTest::qWait(200);

    HostSocket s;
    QSignalSpy errors(&s, &HostSocket::Error);
    // Well under the three seconds waited below, so it is the socket's own limit that ends the
    // attempt. The check on elapsed time asks for only 250 ms because timers may fire slightly
    // early.
    s.setConnectTimeout(300);
    QElapsedTimer t;
    t.start();
    s.Connect("127.0.0.1", port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 3000));
    EXPECT_EQ(errorNumber(errors), HostSocket::sckTimedout);
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_EQ(s.State(), HostSocket::sckError);
    ::close(fd);
}

TEST(HostSocket, DataArrivesAgainWhileAHandlerWaitsInANestedEventLoop) {
    Peer peer;
    HostSocket s;
    s.Connect("127.0.0.1", peer.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.State() == HostSocket::sckConnected && peer.accepted; }));
    QStringList seen;
    int depth = 0;
    // Qt doesn't emit readyRead again while a slot connected to it is still running, even in a
    // nested event loop. Passing that signal straight on would therefore leave "second"
    // unannounced until the outer handler returned.
    QObject::connect(&s, &HostSocket::DataArrival, [&](qint64) {
        seen << QString::number(depth) + ":" + s.GetData();
        // Only the outermost call writes and waits; the nested one would otherwise start another
        // round. The depth goes 0 to 1 for "first", then "second" is labelled 1 inside the nested
        // loop, and each call takes its own step back.
        if (depth++ == 0) {
            peer.accepted->write("second");
            peer.accepted->flush();
            QEventLoop loop; // as a message box would
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --depth;
    });
    peer.accepted->write("first");
    peer.accepted->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (QStringList{"0:first", "1:second"}));
}
