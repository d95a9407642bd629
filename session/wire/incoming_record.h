#pragma once
// The host's side of the record format (incoming_record): a complete record
// as it came has its blank runs expanded, its separator and packet-end
// characters deleted, and is cut into its four fields.

#include "wire/host_record.h"

#include <QStringView>

namespace veltra::wire {

// The fields of a record whose runs are expanded and whose separators are
// gone: OP columns 1-10 trimmed, OBJ 11-30 without trailing blanks, OBJ_NUM
// 31-33 as they are, DATA from column 34 to the end as it is. A record
// shorter than a field's start gives that field empty.
host_record cutIncomingRecord(QString text);

// A complete record as it arrived (its separator or packet end included).
host_record readIncomingRecord(QStringView piece);

// The same for a piece whose one separator or packet end is its last
// character, as the framing cuts them; it spares a pass over the text.
host_record readFramedRecord(QStringView piece);

} // namespace veltra::wire
