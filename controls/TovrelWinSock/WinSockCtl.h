#pragma once
// WinSockCtl: the host protocol client packaged as a control a form can
// host. It owns one TCP connection, writes host records (with their blank-run
// compaction and blank substitute), cuts arrivals into host messages,
// answers "OK" where the protocol asks for it and raises one DataArrival per
// message with its four fields already separated. It can trace all traffic
// to a text file.
//
// The held piece of a split message and the loop flag belong to this
// control's connection alone; they are reset when it connects and closes.
// A message too long to be one is refused with the Error event; one that
// never ends closes the connection, with the Error event.
// Connecting tries the given port, then the next one, each attempt bounded,
// and waits in the event loop, never by spinning.

#include "socket/host_socket.h"
#include "socket_trace.h"
#include "wire/record_framing.h"
#include "wire/record_sender.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

namespace veltra::tovrel_winsock {

// One received message. isValid is never set: messages that fail the
// validity rule are not raised at all.
struct WinSockRec {
    QString op;
    QString obj;
    QString ObjNum;
    QString Data;
    bool isValid = false;
};

class WinSockCtl : public QWidget {
    Q_OBJECT
public:
    explicit WinSockCtl(QWidget* parent = nullptr);
    ~WinSockCtl() override;

    // Connects and returns once connected, or once the attempt on the next
    // port (tried after an error when isFirstTime) has failed too.
    void OpenConnection(const QString& stHost, const QString& stPort, bool isFirstTime = true);
    // Says goodbye ("CLOSE_MENUSGIRA") when connected, waits DblWaitTime
    // tenths of a second, and closes.
    void CloseConnection(qint32 DblWaitTime = 1);
    // Sends one host record while connected; otherwise nothing happens.
    // With HidePwd the trace shows ten blanks and stObj instead of the
    // record, whose operation field then carries a password.
    void sendData(const QString& strOp, const QString& stObj = {}, const QString& stObjNum = {},
                  const QString& stData = {}, const QString& stWinNameAndProgName = {},
                  const QString& appMajor = {}, bool HidePwd = false);

    bool WriteToFile() const { return trace_.WriteToFile; }
    void setWriteToFile(bool on);
    // Kept and persisted for the form that hosts the control; the control
    // itself does not consult it.
    bool ContinueWorking() const { return continueWorking_; }
    void setContinueWorking(bool on);
    QString FileName() const { return trace_.FileName; }
    void setFileName(const QString& path);
    int State() const { return tcpclient_->State(); }
    QString RemoteHost() const { return tcpclient_->RemoteHost(); }
    void setRemoteHost(const QString& host);
    qint32 RemotePort() const { return tcpclient_->RemotePort(); }
    void setRemotePort(qint32 port);

    // The persisted properties, by name: "FileName", "WriteToFile",
    // "ContinueWorking", "RemoteHost", "RemotePort". A value missing from the
    // bag reads as its default; only values other than the default are
    // written.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    // How long one connection attempt may take.
    static constexpr int kConnectAttemptMs = 20000;

signals:
    // One valid message. bytesTotal is the arrival's byte count for the
    // first message taken from it and 0 for every later one.
    void DataArrival(qint32 bytesTotal, veltra::tovrel_winsock::WinSockRec& daWinSock);
    void Error(qint32 Number, QString& Description, qint32 Scode, const QString& Source,
               const QString& HelpFile, qint32 HelpContext, bool& CancelDisplay);
    // A property was set (for the host form's saving of properties).
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tcpclient_DataArrival(qint64 bytesTotal);
    void raiseMessage(host_record& record, qint64 bytesTotal);
    void streamFault(const wire::RecordFraming::Fault& fault);
    void raiseError(qint32 number, const QString& description, qint32 scode, const QString& source);
    void raiseError(const std::exception& error);
    bool waitWhileConnecting();
    bool pause(int milliseconds);
    void closeSocket();

    HostSocket* tcpclient_;
    SocketTrace trace_;
    wire::RecordFraming framing_;
    wire::RecordSender sender_;
    bool continueWorking_ = true;
};

} // namespace veltra::tovrel_winsock
