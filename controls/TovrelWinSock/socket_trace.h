#pragma once
// The socket control's trace file: while it is switched on, every line of
// the traffic is appended to the file as a quoted text ending with CR LF
// (a double quote inside is doubled, so a line stays one line). Time-stamp
// lines are "hh:mm:ss:ms" and " - VB" (sent) or " - 4GL" (arrived); record
// lines end with "|". Nothing that fails here stops the control: a missing
// folder or an empty file name only means no trace.

#include "wire/wire_observer.h"

#include <QString>
#include <QStringView>

namespace veltra::tovrel_winsock {

class SocketTrace : public wire::WireObserver {
public:
    bool WriteToFile = false;
    QString FileName; // a Windows or a native path

    void recordSent(QStringView line) override;
    void arrivalStarted(qint64 bytesTotal) override;
    void recordReceived(QStringView piece, const host_record* record) override;
    bool recordsWanted() const override;

private:
    void timeStamp(QStringView direction);
    void append(QStringView text);
};

} // namespace veltra::tovrel_winsock
