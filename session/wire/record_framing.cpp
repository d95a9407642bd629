#include "wire/record_framing.h"

#include "wire/blanks.h"
#include "wire/incoming_record.h"

#include <algorithm>
#include <array>

namespace veltra::wire {
namespace {

constexpr QStringView keepAlive() { return QStringView(kKeepAlive, kKeepAliveLength); }

// The arrival is one or more keep-alives and nothing else.
bool onlyKeepAlives(QStringView text) {
    if (text.size() % kKeepAliveLength != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += kKeepAliveLength)
        if (text.sliced(i, kKeepAliveLength) != keepAlive())
            return false;
    return true;
}

// The first keep-alive at or after `from`, or -1. A skip on the character
// under the keep-alive's last one (Horspool): data rarely holds any of its
// letters, so the search mostly moves seven characters at a time.
qsizetype findKeepAlive(QStringView text, qsizetype from) {
    static const auto shifts = [] {
        std::array<qsizetype, 128> s{};
        s.fill(kKeepAliveLength);
        for (qsizetype i = 0; i + 1 < kKeepAliveLength; ++i)
            s[kKeepAlive[i]] = kKeepAliveLength - 1 - i;
        return s;
    }();
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = from; i + kKeepAliveLength <= n;) {
        const char16_t last = d[i + kKeepAliveLength - 1];
        if (last == kKeepAlive[kKeepAliveLength - 1] &&
            std::equal(d + i, d + i + kKeepAliveLength - 1, kKeepAlive))
            return i;
        i += last < 128 ? shifts[last] : kKeepAliveLength;
    }
    return -1;
}

// Removes every keep-alive that ends at or after `from`, also one that a
// removal brings together, so a keep-alive split across arrivals goes too.
// Returns the lowest position whose character changed (the text's size when
// nothing did).
qsizetype removeKeepAlives(QString& text, qsizetype from) {
    const qsizetype hit = findKeepAlive(text, from);
    if (hit < 0)
        return text.size();
    QChar* d = text.data();
    const qsizetype n = text.size();
    qsizetype w = hit;
    qsizetype lowest = hit;
    for (qsizetype r = hit; r < n; ++r) {
        d[w++] = d[r];
        if (d[w - 1] == u'T' && w >= kKeepAliveLength &&
            QStringView(d + w - kKeepAliveLength, kKeepAliveLength) == keepAlive()) {
            w -= kKeepAliveLength;
            lowest = std::min(lowest, w);
        }
    }
    text.truncate(w);
    return lowest;
}

// CR LF, and then every LF left, read as one blank each.
void readLineBreaksAsBlanks(QString& text, qsizetype from) {
    const qsizetype hit = text.indexOf(u'\n', from);
    if (hit < 0)
        return;
    QChar* d = text.data();
    const qsizetype n = text.size();
    qsizetype w = std::max<qsizetype>(0, hit - 1);
    qsizetype r = w;
    while (r < n) {
        if (d[r] == u'\r' && r + 1 < n && d[r + 1] == u'\n') {
            d[w++] = u' ';
            r += 2;
        } else if (d[r] == u'\n') {
            d[w++] = u' ';
            ++r;
        } else {
            d[w++] = d[r++];
        }
    }
    text.truncate(w);
}

bool endsRecord(char16_t c) { return c == kRecordSeparator || c == kPacketEnd; }

} // namespace

RecordFraming::RecordFraming(AckTable table) : table_(table) {}

void RecordFraming::arrival(QString text, qint64 bytesTotal) {
    if (onlyKeepAlives(text)) {
        if (observer_)
            observer_->keepAliveArrived();
        return;
    }
    if (observer_)
        observer_->arrivalStarted(bytesTotal);

    // The held text has been through every step already; only its last few
    // characters can join the new text into a keep-alive or a CR LF pair.
    const qsizetype old = pending_.size();
    if (pending_.isEmpty())
        pending_ = std::move(text);
    else
        pending_.append(text);
    const qsizetype tail = std::max<qsizetype>(0, old - (kKeepAliveLength - 1));
    const qsizetype changed = std::min(tail, removeKeepAlives(pending_, tail));
    const qsizetype from = std::max<qsizetype>(0, changed - 1);
    readLineBreaksAsBlanks(pending_, from);
    takeRecords(from, bytesTotal);
    handOn();
}

void RecordFraming::takeRecords(qsizetype scanFrom, qint64 bytesTotal) {
    const QChar* d = pending_.constData();
    const qsizetype n = pending_.size();
    qsizetype start = 0;
    for (qsizetype i = scanFrom; i < n; ++i) {
        if (endsRecord(d[i].unicode())) {
            takePiece(QStringView(d + start, i + 1 - start), bytesTotal);
            start = i + 1;
        }
    }
    if (start > 0)
        pending_.remove(0, start);
}

void RecordFraming::takePiece(QStringView piece, qint64& bytesTotal) {
    // Records begin with their operation; blanks before it (a line break
    // after a packet end, say) belong to no record.
    piece = trimLeadingBlanks(piece);
    if (trimBlanks(piece.chopped(1)).isEmpty())
        return;
    if (trimBlanks(piece.left(8)) == u"LOOP_EOF" && piece.back() == kRecordSeparator)
        sw_loop_ = false;
    else if (trimBlanks(piece.left(4)) == u"LOOP")
        sw_loop_ = true;
    if (observer_)
        observer_->recordReceived(piece);
    Framed framed{readFramedRecord(piece), bytesTotal, false};
    bytesTotal = 0;
    framed.acknowledge = IfToSendOk(framed.record, loop_kind_, sw_loop_, table_);
    ready_.push_back(std::move(framed));
}

void RecordFraming::handOn() {
    while (!ready_.empty()) {
        Framed framed = std::move(ready_.front());
        ready_.pop_front();
        if (framed.acknowledge && onAcknowledge_)
            onAcknowledge_();
        if (onRecord_)
            onRecord_(framed.record, framed.bytesTotal);
    }
}

void RecordFraming::resetConnection() {
    pending_.clear();
    sw_loop_ = false;
}

} // namespace veltra::wire
