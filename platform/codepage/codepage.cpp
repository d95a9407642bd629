#include "codepage/codepage.h"

#include <array>
#include <cstdint>

namespace veltra::codepage {
namespace {

// 0x80..0xFF. Zero marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x008A, 0x2039, 0x008C, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x009A, 0x203A, 0x009C, 0x009D, 0x009E, 0x009F, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7, // C0
    0x05B8, 0x05B9, 0x05BA, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF, // C8
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3, // D0
    0x05F4, 0,      0,      0,      0,      0,      0,      0,      // D8
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7, // E0
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF, // E8
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7, // F0
    0x05E8, 0x05E9, 0x05EA, 0,      0,      0x200E, 0x200F, 0,      // F8
};

// Undefined bytes map into the private use area, one character each.
constexpr char16_t kPrivateBase = 0xF800;

constexpr std::array<char16_t, 256> kDecodeTable = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        char16_t u = b < 0x80 ? char16_t(b) : kHigh[b - 0x80];
        if (b >= 0x80 && u == 0)
            u = char16_t(kPrivateBase + b);
        t[b] = u;
    }
    return t;
}();

struct Tables {
    std::array<int16_t, 0x10000> toByte{};
    Tables() {
        toByte.fill(-1);
        for (int b = 0; b < 256; ++b)
            toByte[kDecodeTable[b]] = int16_t(b);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

namespace detail {
// Constant-initialised: decoding asks for no initialisation.
constinit const std::array<char16_t, 256> kToUnicode = kDecodeTable;
} // namespace detail

QChar toChar(unsigned char byte) { return QChar(kDecodeTable[byte]); }

int toByte(QChar ch) { return tables().toByte[ch.unicode()]; }

QString decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    decodeInto(bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QByteArray encode(QStringView text) {
    const auto& t = tables();
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Files written from a grid are mostly ASCII, its own bytes in the code
    // page: eight characters at a time are narrowed without the table, and
    // only the others among them are looked up.
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(v, v));
        // Two bits a character; the high one of each that is not ASCII.
        for (unsigned others = ~unsigned(_mm_movemask_epi8(ascii)) & 0xAAAAu; others; others &= others - 1) {
            const qsizetype k = i + __builtin_ctz(others) / 2;
            const int b = t.toByte[src[k]];
            dst[k] = b < 0 ? '?' : static_cast<char>(b);
        }
    }
#endif
    for (; i < n; ++i) {
        const int b = t.toByte[src[i]];
        dst[i] = b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

} // namespace veltra::codepage
