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

namespace veltra::wire {

// Expands and decodes a record body (the record without the separator or
// packet end that followed it) into `out`, which has room for `room`
// characters and kExpandSlack more that the writing may overrun. Returns the expanded length; when it is more than `room`,
// `out` holds nothing usable and the record is too long.
inline constexpr qsizetype kExpandSlack = 16;
qsizetype expandRecord(QByteArrayView body, char16_t* out, qsizetype room);

// The fields of an expanded record: OP columns 1-10 trimmed, OBJ 11-30
// without trailing blanks, OBJ_NUM 31-33 as they are, DATA from column 34 to
// the end as it is. A record shorter than a field's start gives that field
// empty. A field other than DATA that is not empty and equals that field of
// `previous` shares its text (the rows of a screen repeat their operation,
// object and number): nothing is made for it.
host_record cutIncomingRecord(QStringView text, const host_record& previous = host_record{});

} // namespace veltra::wire
