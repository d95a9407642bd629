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
//
// The work is one pass over the arrival's bytes, record by record: each is
// found and cut where it lies (a keep-alive holds no terminator, and a line
// break reads as one blank, so neither moves a cut), cleaned of keep-alives
// and line breaks only when it holds one, and its expansion and decoding
// write its fields' texts directly. A broken or hostile host is bounded: a record that would expand
// past kMaxRecordLength characters is refused (nothing is made of it), and
// an incomplete record held past kMaxHeldPiece bytes breaks the connection.

#include "wire/acknowledgement.h"
#include "wire/host_record.h"
#include "wire/incoming_record.h"
#include "wire/wire_observer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veltra::wire {

class RecordFraming {
public:
    // One complete record. bytesTotal is the arrival's byte count for the
    // first record of an arrival and 0 for every later one.
    using RecordHandler = std::function<void(host_record& record, qint64 bytesTotal)>;
    // Send "OK" now: the record that follows must be acknowledged before it
    // is handled.
    using Acknowledge = std::function<void()>;

    // What a host sends that no real host does. A real record expands to a
    // few thousand characters at most (a line of 1,000 columns, or a row of
    // a screen); 64 Ki leaves a wide margin. An incomplete record is held
    // up to 1 MiB of bytes, well beyond any record the first limit lets
    // through (a code such as "~0~" is longer on the wire than expanded).
    static constexpr qsizetype kMaxRecordLength = 64 * 1024; // characters, expanded
    static constexpr qsizetype kMaxHeldPiece = 1024 * 1024;  // bytes

    struct Fault {
        enum Kind {
            // A record that would expand past kMaxRecordLength: refused, the
            // records after it are handled as usual.
            RecordTooLong,
            // The held piece grew past kMaxHeldPiece: dropped, and every
            // arrival is ignored until the connection is reset.
            HeldPieceTooLong,
        };
        Kind kind;
        qint64 length;   // the record's expanded length, or the held bytes
        QString op;      // RecordTooLong: the record's first ten columns, trimmed
    };
    using FaultHandler = std::function<void(const Fault& fault)>;

    explicit RecordFraming(AckTable table = AckTable::Client);

    void setRecordHandler(RecordHandler handler) { onRecord_ = std::move(handler); }
    void setAcknowledge(Acknowledge acknowledge) { onAcknowledge_ = std::move(acknowledge); }
    void setFaultHandler(FaultHandler handler) { onFault_ = std::move(handler); }
    void setObserver(WireObserver* observer) { observer_ = observer; }
    // Frames for the acknowledgements alone: of each record only its
    // operation is read, and no record is handed on (nor refused as too
    // long). The acknowledgements are the same as the whole framing's.
    void setAcknowledgementsOnly(bool only) { acknowledgementsOnly_ = only; }

    // One arrival: its bytes as the socket gave them, and its byte count.
    void arrival(QByteArrayView bytes, qint64 bytesTotal);
    // The same for text as the code page decodes the bytes.
    void arrival(QStringView text, qint64 bytesTotal);

    // A connection opens or closes: the held piece, the loop flag and a
    // broken stream go. Records already complete are still handed on.
    void resetConnection();

    // The stream is inside a host loop: set by a record beginning "LOOP",
    // cleared by a "LOOP_EOF" that ends with the record separator (one that
    // closes its packet leaves it set, as the host expects).
    bool sw_loop() const { return sw_loop_; }
    // The last loop-opening operation, emptied by "LOOP_EOF"; kept as the
    // acknowledgements read it, by a framing that sends them.
    const QString& loop_kind() const { return loop_kind_; }
    // The text of an incomplete record waiting for the next arrival.
    QString heldPiece() const;

private:
    struct Framed {
        host_record record;
        qint64 bytesTotal = 0;
        bool acknowledge = false;
        std::optional<Fault> fault; // in the place of a record
        QString piece;              // the record as it came, for the observer that wants it
    };

    // A copy of the piece without its keep-alives and with its line breaks
    // read as blanks.
    QByteArrayView cleaned(QByteArrayView piece);
    // Cuts the records that end in text from scanFrom on; returns the start
    // of the incomplete rest.
    qsizetype takeRecords(QByteArrayView text, qsizetype scanFrom, qint64& bytesTotal);
    void takePiece(QByteArrayView piece, qint64& bytesTotal);
    // The operation of a record body, its first columns expanded alone.
    QStringView operationOf(QByteArrayView body);
    void handOn();

    AckTable table_;
    RecordHandler onRecord_;
    Acknowledge onAcknowledge_;
    FaultHandler onFault_;
    WireObserver* observer_ = nullptr;
    bool acknowledgementsOnly_ = false;

    // Arrived bytes not yet cut into records, as they came.
    QByteArray held_;
    // The last piece that had keep-alives or line breaks, cleaned of them.
    QByteArray cleaned_;
    bool broken_ = false;
    // Every record is expanded into this before its fields are cut; made
    // once, at the first record.
    std::unique_ptr<char16_t[]> expanded_;
    // The texts the next records share where their fields are the same.
    RecentTexts recent_;
    bool sw_loop_ = false;
    QString loop_kind_;
    // Complete records not yet handed on: ready_ from readyFrom_ on. Kept
    // with its room when it empties, so a stream's records make no
    // allocations of their own here.
    std::vector<Framed> ready_;
    size_t readyFrom_ = 0;
};

} // namespace veltra::wire
