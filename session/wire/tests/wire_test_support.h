#pragma once
// Helpers of the wire tests: host text written in the code page's bytes,
// records laid out in their columns, and a framing that writes down what it
// hands on.

#include "codepage/codepage.h"
#include "wire/record_framing.h"
#include "z2u_func/blank_run_codes.h"

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

namespace veltra::wire::testing {

// The record separator and the packet end, as text.
inline const QString S = QString(QChar(kRecordSeparator));
inline const QString E = QString(QChar(kPacketEnd));

// The codec's expansion of a record body's decoded text, the terminator
// following the body: what the wire's own expansion of the bytes must give.
inline QString codecExpansion(const QByteArray& body) {
    const QString text = codepage::decode(body);
    struct Write {
        QString out;
        void tilde() { out += u'~'; }
        void piece(const char16_t* from, qsizetype length) { out += QStringView(from, length); }
        void blanks(int run) { out += QString(run, u' '); }
    } write;
    z2u::walkBlankRunCodes(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), write, true);
    return write.out;
}

// Host text from code-page bytes ("\xC6" the separator, "\xC3" the packet end).
inline QString host(const QByteArray& bytes) { return codepage::decode(bytes); }

// A host record in its columns, blanks as they are (not compacted); the
// record ends with its last field that is not empty.
inline QString columns(const QString& op, const QString& obj = {}, const QString& objNum = {},
                       const QString& data = {}) {
    QString r = op;
    if (!obj.isEmpty() || !objNum.isEmpty() || !data.isEmpty())
        r = r.leftJustified(10, u' ', true) + obj;
    if (!objNum.isEmpty() || !data.isEmpty())
        r = r.leftJustified(30, u' ', true) + objNum;
    if (!data.isEmpty())
        r = r.leftJustified(33, u' ', true) + data;
    return r;
}

inline QString text(const host_record& r) { return r.OP + "|" + r.OBJ + "|" + r.OBJ_NUM + "|" + r.DATA; }

// A framing whose acknowledgements and records become lines of `events`:
// "OK" for an acknowledgement, "OP|OBJ|OBJ_NUM|DATA" for a record.
struct RecordingFraming {
    explicit RecordingFraming(AckTable table = AckTable::Client) : framing(table) {
        framing.setAcknowledge([this] { events << "OK"; });
        framing.setRecordHandler([this](host_record& r, qint64 bytes) {
            events << text(r);
            records << r;
            byteCounts << bytes;
        });
    }
    void arrive(const QByteArray& bytes) { framing.arrival(QByteArrayView(bytes), bytes.size()); }
    void arrive(const QString& text) { framing.arrival(text, text.size()); }

    RecordFraming framing;
    QStringList events;
    QList<host_record> records;
    QList<qint64> byteCounts;
};

} // namespace veltra::wire::testing
