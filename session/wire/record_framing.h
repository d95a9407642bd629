#pragma once
// Turns what arrives from the host into host records (the framing of
// tcpclient_DataArrival and PerukStrData): keep-alives are removed, line
// breaks read as blanks, the stream is cut after every record separator and
// packet end, and each complete record is expanded, cut into its fields,
// checked for its acknowledgement and handed to the owner.
//
// One framing belongs to one connection. A record that TCP splits across
// arrivals is held until its separator or packet end arrives, inside host
// loops and outside them, whatever its operation; it is never handed on cut
// short. The result depends only on the bytes, never on how they were split.
//
// Records are handed on in the order they arrived, also when a handler
// yields to the event loop and a later arrival is framed meanwhile: the
// nested arrival hands on the earlier records first.

#include "wire/acknowledgement.h"
#include "wire/host_record.h"
#include "wire/wire_observer.h"

#include <QString>
#include <QStringView>
#include <deque>
#include <functional>

namespace veltra::wire {

class RecordFraming {
public:
    // One complete record. bytesTotal is the arrival's byte count for the
    // first record of an arrival and 0 for every later one.
    using RecordHandler = std::function<void(host_record& record, qint64 bytesTotal)>;
    // Send "OK" now: the record that follows must be acknowledged before it
    // is handled.
    using Acknowledge = std::function<void()>;

    explicit RecordFraming(AckTable table = AckTable::Client);

    void setRecordHandler(RecordHandler handler) { onRecord_ = std::move(handler); }
    void setAcknowledge(Acknowledge acknowledge) { onAcknowledge_ = std::move(acknowledge); }
    void setObserver(WireObserver* observer) { observer_ = observer; }

    // One arrival: its text (through the code page) and its byte count.
    // The text is taken over when nothing is held, so pass a temporary.
    void arrival(QString text, qint64 bytesTotal);

    // A connection opens or closes: the held piece and the loop flag go.
    // Records already complete are still handed on.
    void resetConnection();

    // The stream is inside a host loop: set by a record beginning "LOOP",
    // cleared by a "LOOP_EOF" that ends with the record separator (one that
    // closes its packet leaves it set, as the host expects).
    bool sw_loop() const { return sw_loop_; }
    // The last loop-opening operation, emptied by "LOOP_EOF".
    const QString& loop_kind() const { return loop_kind_; }
    // The text of an incomplete record waiting for the next arrival.
    QStringView heldPiece() const { return pending_; }

private:
    struct Framed {
        host_record record;
        qint64 bytesTotal;
        bool acknowledge;
    };

    void takeRecords(qsizetype scanFrom, qint64 bytesTotal);
    void takePiece(QStringView piece, qint64& bytesTotal);
    void handOn();

    AckTable table_;
    RecordHandler onRecord_;
    Acknowledge onAcknowledge_;
    WireObserver* observer_ = nullptr;

    QString pending_; // arrived text not yet cut into records
    bool sw_loop_ = false;
    QString loop_kind_;
    std::deque<Framed> ready_; // complete records not yet handed on
};

} // namespace veltra::wire
