#pragma once
// The host's side of the record format (incoming_record): a complete record
// as it came has its blank runs expanded, its separator or packet end
// dropped, and is cut into its four fields. The framing hands the record's
// bytes: expansion and decoding through the code page are one walk into a
// buffer the framing keeps for every record, and the field cut copies each
// field once out of it.

#include "wire/host_record.h"

#include <QByteArrayView>
#include <QStringView>

#include <array>
#include <memory>

namespace veltra::wire {

// Expands and decodes a record body (the record without the separator or
// packet end that followed it) into `out`, which has room for `room`
// characters and kExpandSlack more that the writing may overrun. Returns the
// expanded length; when it is more than `room`, the record is too long and
// `out` holds only the expansion's first `room` characters.
inline constexpr qsizetype kExpandSlack = 32;
qsizetype expandRecord(QByteArrayView body, char16_t* out, qsizetype room);
// The same for the record's first `room` characters alone (all of a shorter
// record's): the rest is not read, nor its length counted. Returns how many
// characters were written.
qsizetype expandRecordStart(QByteArrayView body, char16_t* out, qsizetype room);

// The texts the records of a stream repeat, for the field cut to share: the
// last record's operation and object, and the object numbers seen lately (a
// screen's rows number themselves again on every page). A field equal to
// one of them shares its text; any other is made and kept in its place.
class RecentTexts {
public:
    const QString& operation(QStringView field) { return share(operation_, field); }
    const QString& object(QStringView field) { return share(object_, field); }
    const QString& objectNumber(QStringView field);

private:
    static const QString& share(QString& kept, QStringView field);

    QString operation_;
    QString object_;
    // Three-character numbers by their digits' value, which keeps every
    // number from 000 to 999 apart; any other text where it falls.
    static constexpr int kNumberSlots = 1024;
    std::unique_ptr<std::array<QString, kNumberSlots>> numbers_;
    QString otherNumber_; // one of another width
};

// The fields of an expanded record: OP columns 1-10 trimmed, OBJ 11-30
// without trailing blanks, OBJ_NUM 31-33 as they are, DATA from column 34 to
// the end as it is. A record shorter than a field's start gives that field
// empty. OP, OBJ and OBJ_NUM share their texts through `recent`.
host_record cutIncomingRecord(QStringView text, RecentTexts& recent);

} // namespace veltra::wire
