#include "wire/incoming_record.h"

#include "wire/blanks.h"
#include "z2u_func/record_compaction.h"

namespace veltra::wire {

host_record cutIncomingRecord(QStringView text) {
    auto field = [text](Column c) { return text.mid(c.start, c.width); };
    host_record r;
    r.OP = trimBlanks(field(kOp)).toString();
    r.OBJ = trimTrailingBlanks(field(kObj)).toString();
    r.OBJ_NUM = field(kObjNum).toString();
    r.DATA = text.mid(kData.start).toString();
    return r;
}

host_record readIncomingRecord(QStringView piece) {
    QString text = z2u::expandBlankRuns(piece);
    text.removeIf([](QChar c) { return c == kPacketEnd || c == kRecordSeparator; });
    return cutIncomingRecord(text);
}

} // namespace veltra::wire
