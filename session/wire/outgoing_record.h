#pragma once
// The line a client record goes out as (outgoing_record): the fields written
// into their columns of a 1000-column line, trailing blanks dropped, blank
// runs compacted, every other blank written as the blank substitute, and a
// carriage return at the end.

#include "wire/host_record.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace veltra::wire {

// The record's line without its line end. The header (a window_header, 58
// characters) is written only when it is not blank; the version goes over
// columns 890-892 only when OP is exactly "OPEN".
QString outgoing_record(const host_record& record, QStringView header = {}, QStringView version = {});

// The bytes that go on the wire for a line: the line in the code page and
// the carriage return.
QByteArray outgoingBytes(QStringView line);

// What the logs show of a sent line. The login record carries the scrambled
// password in its operation field, so it is shown as ten blanks and OBJ.
QString loggedLine(const host_record& record, QStringView line, bool login);

} // namespace veltra::wire
