#include "wire/incoming_record.h"

#include "wire/blanks.h"

#include "codepage/codepage.h"
#include "z2u_func/blank_run_codes.h"

#include <algorithm>

namespace veltra::wire {
namespace {

// Writes the expanded record while it fits; past the room it only counts.
struct ExpandWriter {
    char16_t* out;
    qsizetype room;
    qsizetype at = 0;

    bool fits(qsizetype count) const { return count <= room - at; }
    void piece(const char* from, qsizetype length) {
        if (fits(length))
            codepage::decodeInto(QByteArrayView(from, length), out + at);
        at += length;
    }
    void tilde() {
        if (fits(1))
            out[at] = u'~';
        ++at;
    }
    void blanks(int run) {
        if (fits(run))
            std::fill_n(out + at, run, u' ');
        at += run;
    }
};

} // namespace

qsizetype expandRecord(QByteArrayView body, char16_t* out, qsizetype room) {
    ExpandWriter writer{out, room};
    // The terminator that followed the body keeps a final "~" and digits
    // from being a code.
    z2u::walkBlankRunCodes(body.data(), body.size(), writer, true);
    return writer.at;
}

host_record cutIncomingRecord(QStringView text) {
    auto field = [text](Column c) { return text.mid(c.start, c.width); };
    host_record r;
    r.OP = trimBlanks(field(kOp)).toString();
    r.OBJ = trimTrailingBlanks(field(kObj)).toString();
    r.OBJ_NUM = field(kObjNum).toString();
    if (text.size() > kData.start)
        r.DATA = text.sliced(kData.start).toString();
    return r;
}

} // namespace veltra::wire
