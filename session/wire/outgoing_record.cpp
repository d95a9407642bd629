#include "wire/outgoing_record.h"

#include "codepage/codepage.h"
#include "wire/blanks.h"
#include "z2u_func/record_compaction.h"

#include <algorithm>

namespace veltra::wire {
namespace {

// Writes a value left-aligned into its column, cut to the column's width.
void put(QString& line, Column column, QStringView value) {
    const qsizetype n = std::min(value.size(), column.width);
    std::copy_n(value.data(), n, line.data() + column.start);
}

QStringView headerPart(QStringView header, Column part) { return header.mid(part.start, part.width); }

} // namespace

QString outgoing_record(const host_record& record, QStringView header, QStringView version) {
    // Filled as plain memory: the text's own fill goes a character at a time.
    QString line(kLineWidth, Qt::Uninitialized);
    std::fill_n(reinterpret_cast<char16_t*>(line.data()), kLineWidth, u' ');
    put(line, kOp, trimBlanks(record.OP));
    put(line, kObj, trimBlanks(record.OBJ));
    put(line, kObjNum, trimBlanks(record.OBJ_NUM));
    put(line, kData, trimTrailingBlanks(record.DATA));
    if (!trimBlanks(header).isEmpty()) {
        put(line, kWindowName, trimTrailingBlanks(headerPart(header, kHeaderWindowName)));
        put(line, kProgramName, trimBlanks(headerPart(header, kHeaderProgramName)));
        put(line, kRowKey, trimBlanks(headerPart(header, kHeaderRowKey)));
        put(line, kViewMode, trimBlanks(headerPart(header, kHeaderViewMode)));
    }
    if (record.OP == u"OPEN")
        put(line, kVersion, version);
    line.truncate(trimTrailingBlanks(line).size());
    // The blanks that stay after the compaction go as the substitute.
    return z2u::compactBlankRuns(line, QChar(kBlankSubstitute));
}

QByteArray outgoingBytes(QStringView line) {
    QByteArray bytes = codepage::encode(line);
    bytes.append(char(kLineEnd));
    return bytes;
}

QString loggedLine(const host_record& record, QStringView line, bool login) {
    if (login)
        return QString(kOp.width, u' ') + record.OBJ;
    return line.toString();
}

} // namespace veltra::wire
