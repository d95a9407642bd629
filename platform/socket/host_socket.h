#pragma once
// The TCP link to the host in the shape of the Winsock control the client
// was written against: its State values, Connect, Close, SendData, GetData
// and its events, over a QTcpSocket. Text crosses here through the code page.
//
// State 8 (the peer closed the connection) and state 9 (an error) stay set
// after their event until Close. Every write is flushed to the network at
// once, unless flushes are held: then the writes wait in the socket's buffer,
// in order, and go out together when the hold ends. DataArrival is raised again for data that arrives while a handler of
// DataArrival waits in a nested event loop, as the original control did.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>

class QTcpSocket;

namespace veltra {

class HostSocket : public QObject {
    Q_OBJECT
public:
    enum StateValue : int {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8, // the peer is closing the connection
        sckError = 9,
    };

    // Error numbers of the Error event and of the VbError thrown by members
    // called in a state that does not allow them.
    enum ErrorNumber : int {
        sckBadState = 40006,   // wrong connection state for the request
        sckInvalidArg = 40014, // an argument out of its range
        sckInvalidOp = 40020,  // invalid operation at the current state
        sckAccessDenied = 10013,
        sckAddressInUse = 10048,
        sckNetworkDown = 10050,
        sckNetworkUnreachable = 10051,
        sckNoBufferSpace = 10055,
        sckTimedout = 10060,
        sckConnectionRefused = 10061,
        sckConnectAborted = 10053,
        sckHostNotFound = 11001,
    };

    explicit HostSocket(QObject* parent = nullptr);
    ~HostSocket() override;

    int State() const;

    QString RemoteHost() const { return remoteHost_; }
    void setRemoteHost(const QString& host) { remoteHost_ = host; }
    int RemotePort() const { return remotePort_; }
    void setRemotePort(int port) { remotePort_ = port; }

    // The longest a connection attempt may take before it fails with
    // sckTimedout (state 9 and the Error event); 0 leaves it to the system.
    int ConnectTimeout() const { return connectTimeout_; }
    void setConnectTimeout(int milliseconds) { connectTimeout_ = milliseconds; }

    // Starts connecting to RemoteHost:RemotePort; the outcome comes as the
    // Connected or the Error event. Only from state 0: otherwise VbError
    // sckInvalidOp; a port outside 1-65535 gives VbError sckInvalidArg.
    void Connect();
    void Connect(const QString& host, int port);

    // Back to state 0, whatever the state; what was written still goes out.
    void Close();

    // Writes and flushes; only in state 7, otherwise VbError sckBadState.
    void SendData(QStringView text);
    void SendData(const QByteArray& bytes);
    // Holds (true) or releases (false) the flush after each write; holds
    // nest, and the last release flushes what was written meanwhile.
    void holdFlush(bool held);

    // Everything that has arrived and was not yet taken: as text, or as the
    // bytes themselves for a reader that decodes them on its own.
    QString GetData();
    void GetData(QByteArray& bytes);
    qint64 BytesReceived() const { return bytesReceived_; }

signals:
    void Connected();
    // The peer closed the connection; the state is now 8.
    void Closed();
    void DataArrival(qint64 bytesTotal);
    void Error(int Number, const QString& Description);
    void StateChanged(int state);

private:
    void onReadyRead(int channel);
    void onSocketError();
    void onDisconnected();
    void onConnectTimeout();
    void fail(int number, const QString& description);
    void peerClosed();
    void setSticky(int state);

    QTcpSocket* socket_;
    QTimer connectTimer_;
    QString remoteHost_;
    int remotePort_ = 0;
    int connectTimeout_ = 0;
    int sticky_ = -1;      // 8 or 9 while it holds, -1 otherwise
    bool closing_ = false; // we are closing: the disconnect is no event
    qint64 bytesReceived_ = 0;
    int flushHolds_ = 0;
};

} // namespace veltra
