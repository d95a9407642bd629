#pragma once
// A comma-separated file in the Hebrew code page written value by value
// straight from the texts it is made of: each value quoted (a quote inside
// it doubled, so that the spreadsheet reads it back as it stands) and
// encoded as it is appended to a small block that goes to the file when
// full. No text of the whole file, or of each value, is made first: the
// export of a large screen writes hundreds of thousands of values, so the
// common values (ASCII and Hebrew letters, no quote) are written inline,
// eight characters a step, and only the others go the long way.

#include "codepage/codepage.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringView>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::office {

namespace csv_detail {

#if defined(__SSE2__)
// Whether all eight characters of `v` are ASCII or Hebrew letters and none
// is a quote; their bytes (in the low eight bytes) in `bytes`.
Q_ALWAYS_INLINE bool plainOfEight(__m128i v, __m128i& bytes) {
    __m128i plain;
    bytes = codepage::narrowEight(v, plain);
    return _mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('"')), plain)) == 0xFFFF;
}
// The bytes of eight characters at `from` written to `to`; false (nothing
// written) when one of them is not plain in that sense.
Q_ALWAYS_INLINE bool plainEight(const char16_t* from, char* to) {
    __m128i bytes;
    if (!plainOfEight(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), bytes))
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), bytes);
    return true;
}
#endif

// The bytes of a text whose characters are all plain in the sense above,
// written at `to`: the end of them, or nullptr for any other text (some of
// its bytes may have been written). Eight at a time, the last eight
// overlapping the ones before; four and four (overlapping) below eight; no
// character is read outside the text.
Q_ALWAYS_INLINE char* plainBytes(const char16_t* from, qsizetype n, char* to) {
#if defined(__SSE2__)
    if (n >= 8) {
        for (qsizetype i = 0;; i += 8) {
            if (i + 8 > n)
                i = n - 8;
            if (!plainEight(from + i, to + i))
                return nullptr;
            if (i + 8 == n)
                return to + n;
        }
    }
    if (n >= 4) {
        const __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + n - 4)));
        __m128i bytes;
        if (!plainOfEight(v, bytes))
            return nullptr;
        const int first = _mm_cvtsi128_si32(bytes);
        const int last = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 4));
        std::memcpy(to + n - 4, &last, 4);
        std::memcpy(to, &first, 4);
        return to + n;
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        if (from[i] >= 0x80 || from[i] == u'"')
            return nullptr;
        to[i] = char(from[i]);
    }
    return to + n;
}

// The digits of a number that is not negative, written at `to`: the end of
// them. Two at a time from a table, in 32 bits where the number fits (a
// date's day number, a count). These steps are forced inline: the compiler
// would call them, and a call costs about as much as a short value.
inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";
template <class Unsigned>
Q_ALWAYS_INLINE char* decimalDigitsOf(Unsigned number, char* to) {
    int count = 1;
    for (Unsigned rest = number; rest >= 10; rest /= 10)
        ++count;
    char* at = to + count;
    while (number >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (number % 100), 2);
        number /= 100;
    }
    if (number >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * number, 2);
    } else {
        *--at = char('0' + number);
    }
    return to + count;
}
Q_ALWAYS_INLINE char* decimalDigits(uint64_t number, char* to) {
    return number <= UINT32_MAX ? decimalDigitsOf(uint32_t(number), to) : decimalDigitsOf(number, to);
}

} // namespace csv_detail

class CommaSeparatedWriter {
public:
    explicit CommaSeparatedWriter(QIODevice& file);
    CommaSeparatedWriter(const CommaSeparatedWriter&) = delete;
    CommaSeparatedWriter& operator=(const CommaSeparatedWriter&) = delete;

    // The value between double quotes; a character the code page has no
    // byte for is written as '?'.
    Q_ALWAYS_INLINE void quoted(QStringView value) {
        char* out = room(2 * value.size() + 2);
        *out = '"';
        char* end = csv_detail::plainBytes(value.utf16(), value.size(), out + 1);
        if (!end)
            end = encodedQuoted(value, out + 1);
        *end = '"';
        used_ = end + 1 - base_;
    }
    // The formula text ="value", between double quotes in the same way: the
    // spreadsheet then keeps the value as text.
    Q_ALWAYS_INLINE void quotedFormulaText(QStringView value) {
        char* out = room(2 * value.size() + 8);
        std::memcpy(out, "\"=\"\"", 4);
        char* end = csv_detail::plainBytes(value.utf16(), value.size(), out + 4);
        if (!end)
            end = encodedQuoted(value, out + 4);
        std::memcpy(end, "\"\"\"", 3);
        used_ = end + 3 - base_;
    }
    // The number's decimal digits between double quotes.
    Q_ALWAYS_INLINE void quotedNumber(int64_t number) {
        char* out = room(24);
        *out++ = '"';
        if (number < 0)
            *out++ = '-';
        out = csv_detail::decimalDigits(number < 0 ? uint64_t(0) - uint64_t(number) : uint64_t(number), out);
        *out = '"';
        used_ = out + 1 - base_;
    }
    // Bytes written as they stand: separators and line ends.
    void plain(const char* bytes, qsizetype size) {
        std::memcpy(room(size), bytes, size_t(size));
        used_ += size;
    }
    template <qsizetype N>
    void plain(const char (&bytes)[N]) {
        plain(bytes, N - 1);
    }

    // Writes what is left to the file; false when any write failed.
    bool finish();

private:
    // Room for `size` more bytes at the block's end.
    char* room(qsizetype size) {
        return used_ + size <= capacity_ ? base_ + used_ : roomAfterWrite(size);
    }
    // The block written to the file and emptied (grown when `size` is more
    // than it holds).
    char* roomAfterWrite(qsizetype size);
    // The value's bytes, quotes doubled and every character through the code
    // page, written at `out` (room for two a character): the end of them.
    static char* encodedQuoted(QStringView value, char* out);

    QIODevice& file_;
    QByteArray block_;
    char* base_ = nullptr;
    qsizetype capacity_ = 0;
    qsizetype used_ = 0;
    bool failed_ = false;
};

} // namespace veltra::office
