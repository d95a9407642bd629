#include "wire/incoming_record.h"

#include "wire/blanks.h"
#include "z2u_func/record_compaction.h"

#include <algorithm>

namespace veltra::wire {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

host_record cutIncomingRecord(QString text) {
    const QStringView view(text);
    auto field = [view](Column c) { return view.mid(c.start, c.width); };
    host_record r;
    r.OP = trimBlanks(field(kOp)).toString();
    r.OBJ = trimTrailingBlanks(field(kObj)).toString();
    r.OBJ_NUM = field(kObjNum).toString();
    // DATA keeps the text's buffer: dropping its front moves nothing.
    if (text.size() > kData.start)
        r.DATA = std::move(text.remove(0, kData.start));
    return r;
}

host_record readIncomingRecord(QStringView piece) {
    QString text = z2u::expandBlankRuns(piece);
    text.removeIf([](QChar c) { return c == kPacketEnd || c == kRecordSeparator; });
    return cutIncomingRecord(std::move(text));
}

host_record readFramedRecord(QStringView piece) {
    const QStringView body = piece.chopped(1);
    // Expanding without the terminator gives the same text, unless the body
    // ends in a "~" and digits: the terminator keeps that from being a code.
    const qsizetype lastTilde = body.lastIndexOf(u'~');
    if (lastTilde >= 0 && lastTilde + 1 < body.size() &&
        std::all_of(body.begin() + lastTilde + 1, body.end(), isDigit))
        return readIncomingRecord(piece);
    return cutIncomingRecord(z2u::expandBlankRuns(body));
}

} // namespace veltra::wire
