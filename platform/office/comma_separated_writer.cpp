#include "office/comma_separated_writer.h"

#include "codepage/codepage.h"

#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The characters' bytes, quotes doubled; `out` has room for two a character.
char* encodeQuoted(QStringView text, char* out) {
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Most values are ASCII without quotes: eight characters a step.
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i quote = _mm_set1_epi16(short('"'));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i plain = _mm_andnot_si128(_mm_cmpeq_epi16(v, quote),
                                               _mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128()));
        if (_mm_movemask_epi8(plain) == 0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
            out += 8;
            continue;
        }
        for (qsizetype k = i; k < i + 8; ++k)
            out = encodeQuotedChar(src[k], out);
    }
    // Then four, which is also many a whole value (a code, a short number).
    if (i + 4 <= n) {
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
        const __m128i plain = _mm_andnot_si128(_mm_cmpeq_epi16(v, quote),
                                               _mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128()));
        if ((_mm_movemask_epi8(plain) & 0xFF) == 0xFF) {
            const int four = _mm_cvtsi128_si32(_mm_packus_epi16(v, v));
            std::memcpy(out, &four, 4);
            out += 4;
            i += 4;
        }
    }
#endif
    for (; i < n; ++i)
        out = encodeQuotedChar(src[i], out);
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

void CommaSeparatedWriter::quoted(QStringView value) {
    char* out = room(2 * value.size() + 2);
    *out++ = '"';
    out = encodeQuoted(value, out);
    *out++ = '"';
    used_ = out - base_;
}

void CommaSeparatedWriter::quotedFormulaText(QStringView value) {
    char* out = room(2 * value.size() + 8);
    std::memcpy(out, "\"=\"\"", 4);
    out = encodeQuoted(value, out + 4);
    std::memcpy(out, "\"\"\"", 3);
    used_ = out + 3 - base_;
}

void CommaSeparatedWriter::quotedNumber(int64_t number) {
    // The digits made from the last, into a small buffer first.
    char digits[24];
    char* first = std::end(digits);
    uint64_t rest = number < 0 ? uint64_t(0) - uint64_t(number) : uint64_t(number);
    do {
        *--first = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        *--first = '-';
    const qsizetype size = std::end(digits) - first;
    char* out = room(size + 2);
    *out = '"';
    std::memcpy(out + 1, first, size_t(size));
    out[size + 1] = '"';
    used_ += size + 2;
}

bool CommaSeparatedWriter::finish() {
    roomAfterWrite(0);
    return !failed_;
}

} // namespace veltra::office
