#pragma once
// What the sender and the framing report of the traffic, for whoever keeps a
// log of it (the client's socket log, the socket control's trace file). The
// owner of a sender or a framing sets one; every member has a default that
// does nothing. Nothing reported ever holds the login record's password.

#include "wire/host_record.h"

#include <QStringView>
#include <QtGlobal>

namespace veltra::wire {

class WireObserver {
public:
    virtual ~WireObserver() = default;

    // A record written to the host: its line as sent, without the line end;
    // for the login record ten blanks and the user instead.
    virtual void recordSent(QStringView line) { Q_UNUSED(line) }

    // An arrival that held nothing but keep-alives.
    virtual void keepAliveArrived() {}

    // An arrival with more than keep-alives, before any of its records.
    virtual void arrivalStarted(qint64 bytesTotal) { Q_UNUSED(bytesTotal) }

    // A complete record as it came, its separator or packet end included and
    // its blank runs not yet expanded, told as the record is handed on (so
    // after the records before it were handled); record is the record read
    // from it, or null for one too long to read, told as it came.
    virtual void recordReceived(QStringView piece, const host_record* record) {
        Q_UNUSED(piece)
        Q_UNUSED(record)
    }

    // Whether recordReceived is to be told of the record now arrived: a log
    // switched off says no, and the record's text is then not made for it.
    virtual bool recordsWanted() const { return true; }
};

} // namespace veltra::wire
