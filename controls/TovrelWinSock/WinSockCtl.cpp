/*
 * Carries host messages between a TCP socket and the signals of a widget. Outgoing fields pass
 * from sendData to sender_, whose callback hands the bytes to tcpclient_; arriving bytes pass from
 * tcpclient_ to framing_, which calls back with records, faults and requests for an
 * acknowledgement. OpenConnection and CloseConnection wait in nested event loops, so other slots
 * can run, and even delete the control, before they return. Exceptions caught while opening,
 * closing, sending or receiving leave as the Error signal.
 */
#include "WinSockCtl.h"

#include "geometry/twips.h"
#include "vb/vb_values.h"
#include "wire/blanks.h"

#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cerrno>

namespace veltra::tovrel_winsock {
namespace {

const QString kSource = QStringLiteral("TovrelWinSock.WinSockCtl");
const QString kSocketSource = QStringLiteral("Winsock");

// VB's "Internal error", for a failure that is no run-time error of ours.
constexpr int kInternalError = 51;

} // namespace

WinSockCtl::WinSockCtl(QWidget* parent)
    : QWidget(parent), tcpclient_(new HostSocket(this)), framing_(wire::AckTable::SocketControl),
      sender_([this](const QByteArray& bytes) { tcpclient_->SendData(bytes); }) {
    // The size is in twips; at 15 twips to the pixel it comes to 110 by 54 pixels.
    setFixedSize(twips::toPixels(QSize(1650, 810)));
    tcpclient_->setConnectTimeout(kConnectAttemptMs);
    // Both directions report to the same trace_, so sent and received records end up in one file.
    framing_.setObserver(&trace_);
    sender_.setObserver(&trace_);
    // The answer takes the ordinary sending path, so it is dropped like any other record when the
    // socket is no longer connected.
    framing_.setAcknowledge([this] { sendData(QStringLiteral("OK")); });
    framing_.setRecordHandler([this](host_record& r, qint64 bytes) { raiseMessage(r, bytes); });
    framing_.setFaultHandler([this](const wire::RecordFraming::Fault& fault) { streamFault(fault); });
    connect(tcpclient_, &HostSocket::DataArrival, this, &WinSockCtl::tcpclient_DataArrival);
    connect(tcpclient_, &HostSocket::Connected, this, [this] { framing_.resetConnection(); });
    connect(tcpclient_, &HostSocket::Error, this, [this](int number, const QString& description) {
        raiseError(number, description, number, kSocketSource);
    });
}

WinSockCtl::~WinSockCtl() = default;

// The recursive call passes false for isFirstTime, which rules out a third attempt: after an error
// on port 5000 only 5001 is tried. A socket that is already connected is kept, even if stHost or
// stPort differ from its own.
void WinSockCtl::OpenConnection(const QString& stHost, const QString& stPort, bool isFirstTime) {
    try {
        if (State() == HostSocket::sckConnected)
            return;
        // Remains of an earlier attempt, such as an error state, are cleared before the new one
        // starts.
        if (State() != HostSocket::sckClosed)
            closeSocket();
        // Val reads the leading number as VB does: "5000x" gives 5000, and text without a number
        // gives 0.
        const int port = int(vb::Val(stPort));
        tcpclient_->setRemoteHost(stHost);
        tcpclient_->setRemotePort(port);
        tcpclient_->Connect();
        if (!waitWhileConnecting())
            return; // the control went away meanwhile
        // An error on the given port moves the attempt to the next one,
        // once; its error has been raised already.
        if (State() == HostSocket::sckError && isFirstTime)
            OpenConnection(stHost, QString::number(port + 1), false);
    } catch (const std::exception& e) {
        raiseError(e);
    }
}

void WinSockCtl::CloseConnection(qint32 DblWaitTime) {
    try {
        if (State() == HostSocket::sckClosed)
            return;
        if (State() == HostSocket::sckConnected) {
            sendData(QStringLiteral("CLOSE_MENUSGIRA"));
            // The unit is a tenth of a second, so 5 waits 500 ms, and a negative value counts as
            // 0. Arrivals are still handled meanwhile. When pause returns false the control is
            // gone and no member may be touched.
            if (!pause(std::max(DblWaitTime, 0) * 100))
                return;
        }
        closeSocket();
    } catch (const std::exception& e) {
        raiseError(e);
    }
}

void WinSockCtl::sendData(const QString& strOp, const QString& stObj, const QString& stObjNum,
                          const QString& stData, const QString& stWinNameAndProgName, const QString& appMajor,
                          bool HidePwd) {
    if (State() != HostSocket::sckConnected)
        return;
    try {
        sender_.send({strOp, stObj, stObjNum, stData}, stWinNameAndProgName, appMajor, HidePwd);
    } catch (const std::exception& e) {
        raiseError(e);
    }
}

void WinSockCtl::tcpclient_DataArrival(qint64 bytesTotal) {
    try {
        QByteArray bytes;
        tcpclient_->GetData(bytes);
        framing_.arrival(bytes, bytesTotal);
    } catch (const std::exception& e) {
        raiseError(e);
    }
}

void WinSockCtl::streamFault(const wire::RecordFraming::Fault& fault) {
    using Fault = wire::RecordFraming::Fault;
    // This kind of fault leaves the connection open; the other path gives it up.
    if (fault.kind == Fault::RecordTooLong) {
        // Refused, and the messages after it are raised as usual.
        raiseError(kInternalError,
                   QStringLiteral("message %1 of %2 characters refused (at most %3)")
                       .arg(fault.op)
                       .arg(fault.length)
                       .arg(wire::RecordFraming::kMaxRecordLength),
                   0, kSource);
        return;
    }
    // A message without end: the host is broken and the connection goes.
    closeSocket();
    // Raised after the close, so a handler of Error runs when the socket has been told to close
    // and the framing state is already reset.
    raiseError(HostSocket::sckConnectAborted,
               QStringLiteral("the host sent %1 bytes without a message end; the connection was closed")
                   .arg(fault.length),
               0, kSource);
}

// With OP "DISP_LOOP" and blank DATA, a record whose OBJ is "ROW" is dropped and one whose OBJ is
// "EOF" is raised. Under another OP, blank DATA does not matter.
void WinSockCtl::raiseMessage(host_record& record, qint64 bytesTotal) {
    // A display loop's row with nothing in it is no message; the one that
    // ends the loop ("EOF") is.
    if (record.OP == u"DISP_LOOP" && wire::trimBlanks(record.DATA).isEmpty() &&
        wire::trimBlanks(record.OBJ) != u"EOF")
        return;
    WinSockRec message{record.OP, record.OBJ, record.OBJ_NUM, record.DATA, false};
    // The signal carries 32 bits, so a count of 3000000000 is reported as 2147483647 instead of
    // wrapping to a negative number.
    emit DataArrival(qint32(std::min<qint64>(bytesTotal, INT32_MAX)), message);
}

void WinSockCtl::raiseError(qint32 number, const QString& description, qint32 scode, const QString& source) {
    // The signal takes the text and the flag by reference, so both need local variables; what a
    // slot writes to them is not read afterwards.
    QString text = description;
    bool cancelDisplay = true;
    emit Error(number, text, scode, source, QString(), 0, cancelDisplay);
}

void WinSockCtl::raiseError(const std::exception& error) {
    // Read before anything else, since the calls below could overwrite errno.
    const qint32 scode = errno;
    // A VbError keeps its own number and description; another exception is reported as 51 with its
    // what() text.
    if (const auto* vbError = dynamic_cast<const vb::VbError*>(&error))
        raiseError(vbError->number(), vbError->description(), scode, kSource);
    else
        raiseError(kInternalError, QString::fromLocal8Bit(error.what()), scode, kSource);
}

// True means only that the control still exists, not that it is connected: an error state also
// ends the wait, so the caller has to look at State().
bool WinSockCtl::waitWhileConnecting() {
    auto connecting = [this] {
        const int s = State();
        return s == HostSocket::sckResolvingHost || s == HostSocket::sckHostResolved ||
               s == HostSocket::sckConnecting;
    };
    // An attempt that is already settled may send no further StateChanged, and the loop below
    // would then have nothing to end it.
    if (!connecting())
        return true;
    // A slot run by the loop may delete this control; the guarded pointer turns null then and can
    // be tested without touching a member.
    QPointer<WinSockCtl> self(this);
    QEventLoop loop;
    // The loop is the context object, so the connection ends with it and the lambda cannot outlive
    // the locals it refers to.
    connect(tcpclient_, &HostSocket::StateChanged, &loop, [&] {
        if (!connecting())
            loop.quit();
    });
    connect(tcpclient_, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return !self.isNull();
}

bool WinSockCtl::pause(int milliseconds) {
    QPointer<WinSockCtl> self(this);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Clicks and keys are held back until the wait is over, unlike in waitWhileConnecting, which
    // lets them through.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !self.isNull();
}

// The closing paths here share this method, so a piece of a message held from the old connection
// cannot be joined to the bytes of the next.
void WinSockCtl::closeSocket() {
    tcpclient_->Close();
    framing_.resetConnection();
}

void WinSockCtl::setWriteToFile(bool on) {
    trace_.WriteToFile = on;
    emit PropertyChanged(QStringLiteral("WriteToFile"));
}

void WinSockCtl::setContinueWorking(bool on) {
    continueWorking_ = on;
    emit PropertyChanged(QStringLiteral("ContinueWorking"));
}

void WinSockCtl::setFileName(const QString& path) {
    trace_.FileName = path;
    emit PropertyChanged(QStringLiteral("FileName"));
}

void WinSockCtl::setRemoteHost(const QString& host) {
    tcpclient_->setRemoteHost(host);
    emit PropertyChanged(QStringLiteral("RemoteHost"));
}

void WinSockCtl::setRemotePort(qint32 port) {
    tcpclient_->setRemotePort(port);
    emit PropertyChanged(QStringLiteral("RemotePort"));
}

// Sets the values directly and not through this class's setters, so restoring them raises no
// PropertyChanged.
void WinSockCtl::ReadProperties(const QVariantMap& bag) {
    trace_.FileName = bag.value(QStringLiteral("FileName"), QString()).toString();
    trace_.WriteToFile = bag.value(QStringLiteral("WriteToFile"), false).toBool();
    continueWorking_ = bag.value(QStringLiteral("ContinueWorking"), true).toBool();
    tcpclient_->setRemoteHost(bag.value(QStringLiteral("RemoteHost"), QString()).toString());
    tcpclient_->setRemotePort(bag.value(QStringLiteral("RemotePort"), 0).toInt());
}

void WinSockCtl::WriteProperties(QVariantMap& bag) const {
    // A default value also removes an older entry: a bag holding RemotePort 5000 loses it once the
    // port is 0. The defaults must match those in ReadProperties, or a value left out here would
    // come back changed.
    auto put = [&bag](const QString& name, const QVariant& value, const QVariant& byDefault) {
        if (value == byDefault)
            bag.remove(name);
        else
            bag.insert(name, value);
    };
    put(QStringLiteral("FileName"), trace_.FileName, QString());
    put(QStringLiteral("WriteToFile"), trace_.WriteToFile, false);
    put(QStringLiteral("ContinueWorking"), continueWorking_, true);
    put(QStringLiteral("RemoteHost"), tcpclient_->RemoteHost(), QString());
    put(QStringLiteral("RemotePort"), tcpclient_->RemotePort(), 0);
}

// The control's built-in picture: two plugs meeting, on a raised panel.
void WinSockCtl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres and keeps it inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient panel(r.topLeft(), r.bottomLeft());
    panel.setColorAt(0, QColor(0xF4, 0xF4, 0xF0));
    panel.setColorAt(1, QColor(0xC8, 0xC8, 0xC0));
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(panel);
    p.drawRoundedRect(r, 4, 4);

    // Plug positions across are fractions of the width: the left body ends at 0.47, its prongs at
    // 0.51, and the right body starts at 0.53.
    const qreal midY = r.height() * 0.4;
    const qreal w = r.width();
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
    p.drawLine(QPointF(6, midY), QPointF(w * 0.35, midY));
    p.drawLine(QPointF(w * 0.65, midY), QPointF(w - 6, midY));
    p.setBrush(QColor(0x30, 0x60, 0xB0));
    p.drawRect(QRectF(w * 0.35, midY - 7, w * 0.12, 14));
    p.drawRect(QRectF(w * 0.53, midY - 7, w * 0.12, 14));
    p.drawLine(QPointF(w * 0.47, midY - 3), QPointF(w * 0.51, midY - 3));
    p.drawLine(QPointF(w * 0.47, midY + 3), QPointF(w * 0.51, midY + 3));

    QFont font = p.font();
    font.setPixelSize(int(r.height() * 0.22));
    p.setFont(font);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRectF(0, r.height() * 0.62, w, r.height() * 0.35), Qt::AlignCenter, QStringLiteral("WinSock"));
}

} // namespace veltra::tovrel_winsock
