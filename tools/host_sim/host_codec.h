#pragma once
// The host's side of the wire, written from the protocol's rules and not
// from the client's code, so the stand-in host can catch the client's
// mistakes. Everything here is bytes in code page 1255; script text is
// converted with ICU's own table of that code page.

#include <QByteArray>
#include <QList>
#include <QString>

namespace host_sim {

inline constexpr char kBlankSubstitute = char(0xC8); // a blank, client to host
inline constexpr char kPacketEnd = char(0xC3);       // closes a packet, host to client
inline constexpr char kSeparator = char(0xC6);       // between records, host to client
inline constexpr char kLineEnd = '\r';               // ends every client record
inline constexpr char kKeepAlive[] = "R_U_S_T";

// Text in code page 1255; false (and the first character it cannot write)
// when the code page has no byte for a character.
bool toCodePage(const QString& text, QByteArray& bytes, QString* error);

// Bytes shown for a person: ASCII and Hebrew letters as they are, a blank
// substitute as "·", anything else as \xNN.
QString printable(const QByteArray& bytes);

// Every maximal run of three or more blanks as "~", its length and "~".
QByteArray compactRuns(const QByteArray& text);
// Every "~", decimal digits and "~" as that many blanks; other tildes stay.
QByteArray expandRuns(const QByteArray& text);

// A host record: OP in columns 1-10, OBJ 11-30, OBJ_NUM 31-33, DATA from 34.
// The record ends with its last field that is not empty (fields before it
// are padded to their columns); blank runs are compacted unless `plain`.
// Empty when a field is wider than its column (error says which).
QByteArray hostRecord(const QList<QByteArray>& fields, bool plain, QString* error);

// Records joined by the separator and closed by the packet end.
QByteArray packet(const QList<QByteArray>& records);

// A client record read as the host reads it: the blank substitute back to
// blanks and the runs expanded.
QByteArray readClientLine(const QByteArray& line);

// The fields of a read client line, by the host's columns.
enum class ClientField { Op, Obj, ObjNum, Data, WindowName, ProgramName, RowKey, ViewMode, Version };
inline constexpr int kClientFieldCount = 9;
QByteArray clientField(const QByteArray& readLine, ClientField field);
const char* clientFieldName(ClientField field);

// The wire rules a client line breaks, or an empty text: no raw blank (every
// blank goes as the substitute), no three substitutes in a row (such runs
// are compacted), at most 1000 columns once read.
QString wireRuleBroken(const QByteArray& line);
// The same for a line already read (readClientLine) as read.
QString wireRuleBroken(const QByteArray& line, const QByteArray& read);

} // namespace host_sim
