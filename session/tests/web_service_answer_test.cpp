// The login's web-service probe against a service that answers its query
// with 50 MB of rows, though it reported a row limit of 30: the client
// reads the answer as it arrives, gives up at the 31st row, tells the user
// the probe failed, keeps its memory low, and the host's records are
// acknowledged while the answer is read.

#include "session_start_test_support.h"

#include "VORIREV.h"
#include "mdl_system.h"

#include "host_sim.h"
#include "remote_fetch/remote_fetch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <malloc.h>
#include <algorithm>

using namespace veltra;
using veltra::testing::SessionStartTest;

namespace {

using veltra::testing::kLogin;

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes the program has allocated and not yet freed: the allocator's
// own count, so that neither the address sanitizer's quarantine of freed
// blocks and shadow memory nor pages the allocator keeps count as held.
qint64 heldBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// The most bytes held beyond what was held at the start, looked at every
// millisecond while the event loop runs.
class HeldBytesWatch {
public:
    void start() {
        start_ = most_ = heldBytes();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(1);
    }
    // -1 when it was never started.
    qint64 mostBeyondStart() {
        if (!timer_.isActive())
            return -1;
        look();
        return most_ - start_;
    }

private:
    void look() { most_ = std::max(most_, heldBytes()); }
    qint64 start_ = 0;
    qint64 most_ = 0;
    QTimer timer_;
};

// A web service on loopback that reports a row limit of 30 and answers a
// query with 50 MB of one-cell rows: twenty rows, a pause of 1.5 s, then
// the rest as fast as the client takes it, with no more than a megabyte on
// its way at a time. The bytes the program holds are watched from the
// query on.
class FloodingService : public QObject {
public:
    static constexpr qint64 kAnswerBytes = 50LL * 1000 * 1000;
    QStringList ops;
    qint64 sent = 0;
    HeldBytesWatch held;
    // Runs once the query has come, its answer just begun.
    std::function<void()> queried;

    FloodingService() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { request(socket); });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Service.asmx").arg(server_.serverPort()); }

private:
    QTcpServer server_;
    QByteArray received_;

    void request(QTcpSocket* socket) {
        received_ += socket->readAll();
        const qsizetype end = received_.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray& line : received_.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (received_.size() < end + 4 + length)
            return;
        const QJsonObject body = QJsonDocument::fromJson(received_.mid(end + 4, length)).object();
        received_.remove(0, end + 4 + length);
        const QString op = body.value(QStringLiteral("op")).toString();
        ops << op;
        if (op == QLatin1String("query")) {
            held.start();
            flood(socket);
            if (queried)
                queried();
            return;
        }
        const QByteArray answer = op == QLatin1String("connect")
                                      ? QByteArray(R"({"connected":true,"maxRows":30})")
                                      : QByteArray(R"({"service":"flood","secondaryDb":"sec","maxRows":30})");
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
    }

    static QByteArray rows(qsizetype count, qint64 first) {
        QByteArray text;
        for (qsizetype i = 0; i < count; ++i)
            text += "[\"d" + QByteArray::number(first + i).rightJustified(8, '0') + "\"],";
        return text;
    }

    void flood(QTcpSocket* socket) {
        const QByteArray head = R"({"fields":["Dbase"],"rows":[)";
        const QByteArray tail = R"(["end"]],"cut":false})";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(kAnswerBytes) + "\r\n\r\n");
        const QByteArray first = head + rows(20, 0);
        socket->write(first);
        sent = first.size();
        QTimer::singleShot(1500, socket, [this, socket, tail] {
            // Rows of 14 bytes, 256 kB at a time while the client takes them.
            auto more = [this, socket, tail] {
                while (socket->bytesToWrite() < 1024 * 1024 && sent < kAnswerBytes) {
                    const qint64 left = kAnswerBytes - sent - tail.size();
                    QByteArray piece = rows(std::min<qint64>(left / 14, 18000), sent / 14);
                    if (piece.isEmpty())
                        piece = QByteArray(left, ' ') + tail;
                    socket->write(piece);
                    sent += piece.size();
                }
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
    }
};

class WebServiceAnswer : public SessionStartTest {
protected:
    host_sim::HostSim sim;
    FloodingService service;
};

TEST_F(WebServiceAnswer, AnAnswerPastTheRowLimitIsRefusedAsItArrivesAndTheHostIsAnsweredMeanwhile) {
    // The host opens the menu, which probes the service; once the query
    // has reached the service, while the answer is on its way, the host
    // sends a message and gives the client a second for its OK.
    service.queried = [this] { sim.proceed(); };
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n"
                                              "record USER|1.0.0\nsend\nexpect kos048|clerk7|כ\n"
                                              "record OPEN\nsend\n"
                                              "hold\n"
                                              "record HODAA|||נשמר\nsend\n"
                                              "timeout 1000\nack\ntimeout 10000\n"
                                              "expect-raw EDIT_MENU~824~menu_tree\n")))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    writeStation(QStringLiteral("clerk7"),
                 {"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(sim.port()), "Platform=1",
                  "[Printers]", "Name=Office Laser", "[FastFind]", "FindWithWS=1", "WsUrl=" + service.url()});
    form->Form_Load(QString::fromLatin1(kLogin));
    EXPECT_TRUE(sim.waitForFinished(15000)) << sim.report().toStdString() << "\nboxes: "
                                            << boxTexts().join("; ").toStdString();

    EXPECT_EQ(service.ops, (QStringList{"status", "connect", "query"}));
    EXPECT_LT(service.sent, FloodingService::kAnswerBytes / 2) << "the client stopped reading";
    // What the reading keeps is its rows so far: with the service's
    // megabyte on its way and the network's buffers, well under half of the
    // most a reply may hold (about 1.7 MB against 10 MB when the answer is
    // read on to that limit).
    const qint64 most = service.held.mostBeyondStart();
    EXPECT_GT(most, 0);
    EXPECT_LT(most, RemoteFetch::kMaxAnswerBytes / 2) << "held at most " << most << " bytes more";
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(boxes[0].text, QStringLiteral("Web Service Error, Can not Active 'Fast FIND'...."));
    EXPECT_TRUE(fileText(foundationState().path_err_log)
                    .contains(QStringLiteral("sent more than its limit of 30 rows -->at frm_tikshoret:CheckWebServide")))
        << fileText(foundationState().path_err_log).toStdString();
    EXPECT_FALSE(stationSettings().sw_find_with_ws);
    // The message waited behind the call, and was shown once it ended.
    EXPECT_EQ(VORIREV::get().Status_Msg_text->text(), QStringLiteral("נשמר"));
}

} // namespace
