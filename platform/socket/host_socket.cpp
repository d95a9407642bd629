/*
 * Turns the signals of a QTcpSocket into the state values and events of HostSocket. The state is
 * read live from the socket until an error or a close by the peer sets sticky_, which then
 * overrides it until Close, so a new Connect after either needs a Close first. closing_ marks a
 * teardown begun on this side, so that the signals it raises are not taken for the peer's doing.
 * Connect clears that flag again and starts the timer that limits the attempt.
 */
#include "socket/host_socket.h"

#include "codepage/codepage.h"
#include "vb/vb_values.h"

#include <QTcpSocket>

namespace veltra {
namespace {

int errorNumber(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return HostSocket::sckConnectionRefused;
    case QAbstractSocket::HostNotFoundError: return HostSocket::sckHostNotFound;
    case QAbstractSocket::SocketAccessError: return HostSocket::sckAccessDenied;
    case QAbstractSocket::SocketResourceError: return HostSocket::sckNoBufferSpace;
    case QAbstractSocket::SocketTimeoutError: return HostSocket::sckTimedout;
    case QAbstractSocket::AddressInUseError: return HostSocket::sckAddressInUse;
    case QAbstractSocket::SocketAddressNotAvailableError: return HostSocket::sckNetworkUnreachable;
    // The remaining errors share one number. RemoteHostClosedError does not come here, as
    // onSocketError sends it to peerClosed.
    default: return HostSocket::sckNetworkDown;
    }
}

} // namespace

HostSocket::HostSocket(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, &HostSocket::onConnectTimeout);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        connectTimer_.stop();
        // Turns off Nagle's algorithm, so a small write need not wait for the acknowledgement of
        // an earlier one.
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit Connected();
    });
    // channelReadyRead is raised again inside a nested event loop of its
    // handler, where readyRead would not be.
    connect(socket_, &QTcpSocket::channelReadyRead, this, &HostSocket::onReadyRead);
    connect(socket_, &QTcpSocket::errorOccurred, this, &HostSocket::onSocketError);
    connect(socket_, &QTcpSocket::disconnected, this, &HostSocket::onDisconnected);
    connect(socket_, &QTcpSocket::stateChanged, this, [this] {
        // While a sticky state holds, the socket's own changes are kept back; otherwise listeners
        // would hear 0 while State() answers 8 or 9.
        if (sticky_ < 0)
            emit StateChanged(State());
    });
}

HostSocket::~HostSocket() {
    closing_ = true;
    // The socket is a child and is destroyed in the QObject base, after this class's members are
    // gone. Cutting the connections first keeps its last signals from reaching them.
    socket_->disconnect(this);
}

int HostSocket::State() const {
    if (sticky_ >= 0)
        return sticky_;
    switch (socket_->state()) {
    case QAbstractSocket::HostLookupState: return sckResolvingHost;
    case QAbstractSocket::ConnectingState: return sckConnecting;
    case QAbstractSocket::ConnectedState: return sckConnected;
    case QAbstractSocket::BoundState: return sckOpen;
    case QAbstractSocket::ListeningState: return sckListening;
    default: return sckClosed; // closed, or our own close still writing out
    }
}

void HostSocket::Connect(const QString& host, int port) {
    remoteHost_ = host;
    remotePort_ = port;
    Connect();
}

void HostSocket::Connect() {
    if (State() != sckClosed)
        throw vb::VbError(sckInvalidOp, QStringLiteral("Invalid operation at current state"));
    if (remotePort_ < 1 || remotePort_ > 65535)
        throw vb::VbError(sckInvalidArg, QStringLiteral("The port %1 is outside 1-65535").arg(remotePort_));
    // State 0 also covers a socket still writing out after Close. The abort drops those remaining
    // bytes to free it for the new connection, and closing_ keeps the disconnect from being
    // reported.
    if (socket_->state() != QAbstractSocket::UnconnectedState) {
        closing_ = true;
        socket_->abort();
    }
    closing_ = false;
    socket_->connectToHost(remoteHost_, quint16(remotePort_));
    if (connectTimeout_ > 0)
        connectTimer_.start(connectTimeout_);
}

void HostSocket::Close() {
    connectTimer_.stop();
    closing_ = true;
    // Taken before the reset because a socket that is already unconnected raises no stateChanged
    // here, and the return from 8 or 9 to 0 has to be announced below.
    const bool wasSticky = sticky_ >= 0;
    sticky_ = -1;
    if (socket_->state() == QAbstractSocket::ConnectedState)
        socket_->disconnectFromHost(); // sends what is still buffered, then closes
    else if (socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->abort();
    if (wasSticky)
        emit StateChanged(State());
}

void HostSocket::SendData(QStringView text) { SendData(codepage::encode(text)); }

void HostSocket::SendData(const QByteArray& bytes) {
    if (State() != sckConnected)
        throw vb::VbError(sckBadState, QStringLiteral("Wrong protocol or connection state for the "
                                                      "requested transaction or request"));
    if (socket_->write(bytes) != bytes.size())
        throw vb::VbError(sckBadState, socket_->errorString());
    if (flushHolds_ == 0)
        socket_->flush();
}

void HostSocket::holdFlush(bool held) {
    if (held) {
        ++flushHolds_;
        return;
    }
    // A release without a hold is ignored, so the count does not fall below zero. Two holds and
    // two releases count 1, 2, 1, 0, and only the last one flushes.
    if (flushHolds_ > 0 && --flushHolds_ == 0 && socket_->state() == QAbstractSocket::ConnectedState)
        socket_->flush();
}

QString HostSocket::GetData() {
    QByteArray bytes;
    GetData(bytes);
    return codepage::decode(bytes);
}

void HostSocket::GetData(QByteArray& bytes) {
    bytes = socket_->readAll();
    // Counts bytes as they are taken, not as they arrive, and goes on across connections, since
    // neither Connect nor Close resets it.
    bytesReceived_ += bytes.size();
}

void HostSocket::onReadyRead(int channel) {
    if (channel != 0)
        return;
    // The event carries all that is waiting, not just the new part: 100 bytes left untaken and 50
    // more give 150.
    if (const qint64 n = socket_->bytesAvailable(); n > 0)
        emit DataArrival(n);
}

void HostSocket::onSocketError() {
    if (closing_)
        return;
    const auto error = socket_->error();
    if (error == QAbstractSocket::RemoteHostClosedError)
        peerClosed();
    else
        fail(errorNumber(error), socket_->errorString());
}

void HostSocket::onDisconnected() {
    // A close by the peer can come both as an error and as a disconnect; peerClosed ignores the
    // second. After another error the state stays 9 and no Closed follows.
    if (!closing_ && sticky_ != sckError)
        peerClosed();
}

void HostSocket::onConnectTimeout() {
    if (socket_->state() == QAbstractSocket::ConnectedState)
        return;
    // closing_ is set only round the abort, so its disconnect is not taken for a close by the peer
    // and the attempt ends in one Error event.
    closing_ = true;
    socket_->abort();
    closing_ = false;
    fail(sckTimedout, QStringLiteral("Connection timed out after %1 ms").arg(connectTimeout_));
}

void HostSocket::fail(int number, const QString& description) {
    connectTimer_.stop();
    // The state is set before the event goes out, so a handler of Error reads 9 from State() and
    // may call Close to clear it.
    setSticky(sckError);
    emit Error(number, description);
}

void HostSocket::peerClosed() {
    if (sticky_ == sckClosing)
        return;
    setSticky(sckClosing);
    emit Closed();
}

void HostSocket::setSticky(int state) {
    sticky_ = state;
    emit StateChanged(state);
}

} // namespace veltra
