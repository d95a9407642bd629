#include "office/comma_separated_writer.h"

#include "codepage/codepage.h"

#include <cstring>

namespace veltra::office {
namespace {

// Big enough that a file goes out in few writes, small enough to stay in
// the processor's cache while it fills.
constexpr qsizetype kBlockBytes = 64 * 1024;

// One character's byte (two for a quote, doubled).
inline char* encodeQuotedChar(char16_t c, char* out) {
    if (c < 0x80) {
        if (c == u'"')
            *out++ = '"';
        *out++ = char(c);
    } else if (char16_t(c - 0x05D0) <= 0x05EA - 0x05D0) {
        // The Hebrew letters stand in the code page's order from 0xE0 on.
        *out++ = char(0xE0 + (c - 0x05D0));
    } else {
        const int b = codepage::toByte(QChar(c));
        *out++ = b < 0 ? '?' : char(b);
    }
    return out;
}

} // namespace

CommaSeparatedWriter::CommaSeparatedWriter(QIODevice& file) : file_(file), block_(kBlockBytes, Qt::Uninitialized) {
    base_ = block_.data();
    capacity_ = block_.size();
}

char* CommaSeparatedWriter::roomAfterWrite(qsizetype size) {
    if (used_ > 0 && file_.write(base_, used_) != used_)
        failed_ = true;
    used_ = 0;
    if (size > capacity_) {
        block_.resize(size);
        base_ = block_.data();
        capacity_ = block_.size();
    }
    return base_;
}

char* CommaSeparatedWriter::encodedQuoted(QStringView value, char* out) {
    const char16_t* src = value.utf16();
    const qsizetype n = value.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // A long value with one such character somewhere: the eights around it
    // still go at once.
    for (; i + 8 <= n; i += 8) {
        if (csv_detail::plainEight(src + i, out)) {
            out += 8;
            continue;
        }
        for (qsizetype k = i; k < i + 8; ++k)
            out = encodeQuotedChar(src[k], out);
    }
#endif
    for (; i < n; ++i)
        out = encodeQuotedChar(src[i], out);
    return out;
}

bool CommaSeparatedWriter::finish() {
    roomAfterWrite(0);
    return !failed_;
}

} // namespace veltra::office
