#include "wire/record_framing.h"

#include "wire/blanks.h"
#include "wire/byte_walks.h"
#include "wire/incoming_record.h"

#include "codepage/codepage.h"

#include <algorithm>
#include <cstring>

namespace veltra::wire {
namespace {

// The framing works on the wire's bytes: the code page keeps the keep-alive's
// letters, the blank, line breaks, "~" and digits as themselves and gives the
// two terminators one byte each, so every cut falls where it would in the
// decoded text.
constexpr char kSeparatorByte = '\xC6';
constexpr char kKeepAliveBytes[] = "R_U_S_T";
constexpr QByteArrayView keepAlive() { return QByteArrayView(kKeepAliveBytes, kKeepAliveLength); }

bool sameBytes(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// The arrival is one or more keep-alives and nothing else.
bool onlyKeepAlives(QByteArrayView bytes) {
    if (bytes.size() % kKeepAliveLength != 0)
        return false;
    for (qsizetype i = 0; i < bytes.size(); i += kKeepAliveLength)
        if (!sameBytes(bytes.sliced(i, kKeepAliveLength), keepAlive()))
            return false;
    return true;
}

TerminatorAt nextTerminator(QByteArrayView bytes, qsizetype from) {
    return byteWalks().nextTerminator(reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()),
                                      long(from));
}

bool holdsKeepAliveOrLineBreak(QByteArrayView bytes) {
    return byteWalks().holdsKeepAliveOrLineBreak(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 long(bytes.size()));
}

// Removes every keep-alive, also one that a removal brings together (a
// keep-alive split by another), then reads CR LF, and every LF left, as one
// blank each. Only a record that holds either comes here.
void clean(QByteArray& bytes) {
    char* d = bytes.data();
    qsizetype n = bytes.size();
    if (const qsizetype hit = bytes.indexOf(keepAlive()); hit >= 0) {
        qsizetype w = hit;
        for (qsizetype r = hit; r < n; ++r) {
            d[w++] = d[r];
            if (d[w - 1] == 'T' && w >= kKeepAliveLength &&
                sameBytes(QByteArrayView(d + w - kKeepAliveLength, kKeepAliveLength), keepAlive()))
                w -= kKeepAliveLength;
        }
        n = w;
    }
    qsizetype w = 0;
    for (qsizetype r = 0; r < n;) {
        if (d[r] == '\r' && r + 1 < n && d[r + 1] == '\n') {
            d[w++] = ' ';
            r += 2;
        } else if (d[r] == '\n') {
            d[w++] = ' ';
            ++r;
        } else {
            d[w++] = d[r++];
        }
    }
    bytes.truncate(w);
}

// The operation's leading columns, trimmed, for the loop flag.
QByteArrayView leadingWord(QByteArrayView piece, qsizetype columns) {
    return trimBlanks(piece.first(std::min(columns, piece.size())));
}

} // namespace

RecordFraming::RecordFraming(AckTable table) : table_(table) {}

void RecordFraming::arrival(QStringView text, qint64 bytesTotal) { arrival(codepage::encode(text), bytesTotal); }

void RecordFraming::arrival(QByteArrayView bytes, qint64 bytesTotal) {
    if (broken_)
        return;
    if (onlyKeepAlives(bytes)) {
        if (observer_)
            observer_->keepAliveArrived();
        return;
    }
    if (observer_)
        observer_->arrivalStarted(bytesTotal);

    // Records are cut where they lie in the arrival's bytes: a keep-alive
    // holds no terminator and a line break reads as a blank, so neither
    // moves a cut. Each record is cleaned of them by itself (takePiece), and
    // the bytes are read once, record by record, as they come.
    QByteArrayView rest = bytes;
    if (!held_.isEmpty()) {
        // Only the bytes up to the arrival's first terminator join the held
        // piece, which holds none.
        const qsizetype first = nextTerminator(bytes, 0).at;
        const qsizetype joined = std::min(first + 1, bytes.size());
        const qsizetype from = held_.size();
        held_.append(bytes.first(joined));
        held_.remove(0, takeRecords(held_, from, bytesTotal));
        rest = bytes.sliced(joined);
    }
    if (!rest.isEmpty()) {
        const QByteArrayView piece = rest.sliced(takeRecords(rest, 0, bytesTotal));
        if (held_.isEmpty())
            held_ = piece.toByteArray();
        else
            held_.append(piece);
    }
    if (held_.size() > kMaxHeldPiece) {
        ready_.push_back({{}, 0, false, Fault{Fault::HeldPieceTooLong, held_.size(), {}}});
        held_.clear();
        held_.squeeze();
        broken_ = true;
    }
    handOn();
}

qsizetype RecordFraming::takeRecords(QByteArrayView text, qsizetype scanFrom, qint64& bytesTotal) {
    qsizetype start = 0;
    for (;;) {
        const TerminatorAt end = nextTerminator(text, scanFrom);
        if (end.at == text.size())
            break;
        const QByteArrayView piece = text.sliced(start, end.at + 1 - start);
        // The search saw the piece from scanFrom on; a piece that began
        // before (held bytes joined to new ones) is looked at whole.
        const bool marks = end.marks || (start < scanFrom && holdsKeepAliveOrLineBreak(piece));
        takePiece(marks ? cleaned(piece) : piece, bytesTotal);
        start = scanFrom = end.at + 1;
    }
    return start;
}

QByteArrayView RecordFraming::cleaned(QByteArrayView piece) {
    cleaned_.truncate(0); // keeps its room for the next one
    cleaned_.append(piece);
    clean(cleaned_);
    return cleaned_;
}

void RecordFraming::takePiece(QByteArrayView piece, qint64& bytesTotal) {
    // Records begin with their operation; blanks before it (a line break
    // after a packet end, say) belong to no record.
    piece = trimLeadingBlanks(piece);
    if (trimBlanks(piece.chopped(1)).isEmpty())
        return;
    if (sameBytes(leadingWord(piece, 8), "LOOP_EOF") && piece.back() == kSeparatorByte)
        sw_loop_ = false;
    else if (sameBytes(leadingWord(piece, 4), "LOOP"))
        sw_loop_ = true;
    const QByteArrayView body = piece.chopped(1);
    if (!expanded_)
        expanded_ = std::make_unique_for_overwrite<char16_t[]>(size_t(kMaxRecordLength + kExpandSlack));
    if (acknowledgementsOnly_) {
        // The answer depends on the operation alone, also for a record too
        // long to be handled; the operation's text is the record before's
        // where it is the same.
        host_record head;
        head.OP = recent_.operation(operationOf(body));
        if (IfToSendOk(head, loop_kind_, sw_loop_, table_))
            ready_.push_back({{}, 0, true, std::nullopt});
        return;
    }
    const bool logged = observer_ && observer_->recordsWanted();
    const qsizetype length = expandRecord(body, expanded_.get(), kMaxRecordLength);
    if (length > kMaxRecordLength) {
        // Its operation is known from its first columns: a host that waits
        // for the operation's OK gets it though the record is refused.
        host_record head;
        head.OP = operationOf(body).toString();
        const bool acknowledge = IfToSendOk(head, loop_kind_, sw_loop_, table_);
        if (logged)
            observer_->recordReceived(codepage::decode(piece), nullptr);
        ready_.push_back({{}, 0, acknowledge, Fault{Fault::RecordTooLong, length, head.OP}});
        return;
    }
    Framed framed{cutIncomingRecord(QStringView(expanded_.get(), length), recent_), bytesTotal, false,
                  std::nullopt};
    bytesTotal = 0;
    // A framing that acknowledges nothing itself (the client's, whose
    // look-ahead answers the host) does not ask every record for its answer.
    framed.acknowledge = onAcknowledge_ && IfToSendOk(framed.record, loop_kind_, sw_loop_, table_);
    if (logged)
        framed.piece = codepage::decode(piece);
    ready_.push_back(std::move(framed));
}

QStringView RecordFraming::operationOf(QByteArrayView body) {
    // The operation's columns are expanded alone into a room of their
    // width (the buffer keeps its slack); the columns a shorter record
    // leaves are blanks, as the cut of a whole record reads them.
    std::fill_n(expanded_.get(), kOp.width, u' ');
    expandRecordStart(body, expanded_.get(), kOp.width);
    return trimBlanks(QStringView(expanded_.get(), kOp.width));
}

void RecordFraming::handOn() {
    while (readyFrom_ < ready_.size()) {
        Framed framed = std::move(ready_[readyFrom_++]);
        if (readyFrom_ == ready_.size()) {
            // A handler that takes a nested arrival adds to the front again.
            ready_.clear();
            readyFrom_ = 0;
        }
        if (framed.fault) {
            if (framed.acknowledge && onAcknowledge_)
                onAcknowledge_();
            if (onFault_)
                onFault_(*framed.fault);
            continue;
        }
        // Told now: what the records before it did may decide what a log
        // shows of it.
        if (observer_ && !framed.piece.isNull())
            observer_->recordReceived(framed.piece, &framed.record);
        if (framed.acknowledge && onAcknowledge_)
            onAcknowledge_();
        if (onRecord_ && !acknowledgementsOnly_)
            onRecord_(framed.record, framed.bytesTotal);
    }
}

void RecordFraming::resetConnection() {
    held_.clear();
    broken_ = false;
    sw_loop_ = false;
}

QString RecordFraming::heldPiece() const {
    QByteArray piece = held_;
    clean(piece);
    return codepage::decode(piece);
}

} // namespace veltra::wire
