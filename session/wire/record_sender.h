#pragma once
// Writes client records: builds each line, reports it to the observer (the
// login record with its password blanked) and hands the bytes to the
// connection's writer. The session and the socket control each own one.

#include "wire/host_record.h"
#include "wire/wire_observer.h"

#include <QByteArray>
#include <QStringView>
#include <functional>

namespace veltra::wire {

class RecordSender {
public:
    // Writes the bytes of one record to the connection; may throw the
    // connection's error.
    using Write = std::function<void(const QByteArray& bytes)>;

    explicit RecordSender(Write write);

    void setObserver(WireObserver* observer) { observer_ = observer; }

    // A masked record is reported with blanks in place of its DATA.
    void send(const host_record& record, QStringView header = {}, QStringView version = {},
              bool login = false, bool masked = false);

private:
    Write write_;
    WireObserver* observer_ = nullptr;
};

} // namespace veltra::wire
