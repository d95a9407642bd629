#pragma once
// The raw socket log (switch /F) as the session's wire reports its traffic:
// a time stamp with " - VB" before each record sent and " - 4GL" before each
// arrival, then "|" and the record as it went or came. The login record is
// written with ten blanks in place of its scrambled password.

#include "wire/wire_observer.h"

namespace veltra {

class SocketLog : public wire::WireObserver {
public:
    void recordSent(QStringView line) override;
    void keepAliveArrived() override;
    void arrivalStarted(qint64 bytesTotal) override;
    // A record whose window keeps part of its data hidden (a password
    // field's value) is written in its columns with blanks in that place.
    void recordReceived(QStringView piece, const host_record* record) override;
    bool recordsWanted() const override;
};

} // namespace veltra
