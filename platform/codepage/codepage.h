#pragma once
// The Windows Hebrew code page (1255) as a bijective table between its 256
// bytes and QChar. Every byte boundary of the client (socket, INI files,
// logs, data files) goes through here. Hebrew points are never composed with
// their letters: the bytes E0 C8 are the two characters U+05D0 U+05B8.
// Bytes the code page leaves undefined keep a private mapping, so any byte
// string survives decode followed by encode unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::codepage {

// The character of a byte.
QChar toChar(unsigned char byte);

// The byte of a character, or -1 when the code page has none for it.
int toByte(QChar ch);

// The character's code in the code page (0..255), or -1 when it has none.
// Algorithms the system defines on code-page codes ask this.
inline int code(QChar ch) { return toByte(ch); }

// The character with a code-page code (0..255).
inline QChar fromCode(int code) { return toChar(static_cast<unsigned char>(code)); }

QString decode(QByteArrayView bytes);

namespace detail {
extern const std::array<char16_t, 256> kToUnicode;
}

#if defined(__SSE2__)
// Host text is mostly ASCII and Hebrew letters (bytes E0-FA, U+05D0 on),
// which sixteen at a time are widened without the table. The bytes of `v`
// that are neither, as a mask (zero when there are none).
inline __m128i otherBytes(__m128i v) {
    // As signed bytes: ASCII is 0..127, the letters -32..-6.
    const __m128i high = _mm_cmplt_epi8(v, _mm_setzero_si128());
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(0xE0 - 1))),
                                         _mm_cmplt_epi8(v, _mm_set1_epi8(char(0xFA + 1))));
    return _mm_andnot_si128(letter, high);
}

// The characters of sixteen such bytes, written to `out`.
inline void widenSixteen(__m128i v, char16_t* out) {
    // A letter's character is 0x05 over its byte less 0x10 (E0 is U+05D0).
    const __m128i high = _mm_cmplt_epi8(v, _mm_setzero_si128());
    const __m128i low = _mm_sub_epi8(v, _mm_and_si128(high, _mm_set1_epi8(0x10)));
    const __m128i top = _mm_and_si128(high, _mm_set1_epi8(0x05));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(low, top));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(low, top));
}

// The other way, eight characters at a time: their bytes (in the low eight
// bytes of the result) where each is ASCII or a letter, and in `plain`, for
// each character, all ones when it is one of those (zero when its byte must
// come from the table).
inline __m128i narrowEight(__m128i v, __m128i& plain) {
    const __m128i zero = _mm_setzero_si128();
    // Unsigned comparisons of sixteen-bit lanes: a saturated difference is
    // zero exactly when the lane is at most the limit.
    const __m128i ascii = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(0x7F)), zero);
    const __m128i letter = _mm_cmpeq_epi16(
        _mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16(0x05D0)), _mm_set1_epi16(0x05EA - 0x05D0)), zero);
    plain = _mm_or_si128(ascii, letter);
    const __m128i bytes = _mm_sub_epi16(v, _mm_and_si128(letter, _mm_set1_epi16(0x05D0 - 0xE0)));
    return _mm_packus_epi16(bytes, bytes);
}
#endif

// Writes the characters of the sixteen bytes at `in` to `out` and returns
// true when every one of them is ASCII or a letter; returns false, having
// written nothing, otherwise.
inline bool decodeSixteen(const unsigned char* in, char16_t* out) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(otherBytes(v)) != 0)
        return false;
    widenSixteen(v, out);
    return true;
#else
    Q_UNUSED(in)
    Q_UNUSED(out)
    return false;
#endif
}

// The characters of the bytes written to `out`, which has room for one per
// byte; returns the end of what was written. For readers that decode into a
// buffer of their own, often a few bytes at a time: inline, without a call.
inline char16_t* decodeInto(QByteArrayView bytes, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16)
        if (!decodeSixteen(in + i, out + i))
            for (int k = 0; k < 16; ++k)
                out[i + k] = detail::kToUnicode[in[i + k]];
    for (; i < n; ++i)
        out[i] = detail::kToUnicode[in[i]];
    return out + n;
}

// Characters without a byte in the code page are written as '?'.
QByteArray encode(QStringView text);

} // namespace veltra::codepage
