#include "richtext/rtf_charsets.h"

#include "codepage/codepage.h"

#include <array>

namespace veltra::richtext {
namespace {

// 0x80..0x9F of the Western code page; the rest of its upper half is Latin-1.
// Bytes it leaves undefined keep their C1 control value.
constexpr std::array<char16_t, 32> kWestern80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

CodePage codePageOfCharset(int charset, CodePage documentCodePage) {
    switch (charset) {
    case 177: return CodePage::Hebrew1255;
    case 0:
    case 2: return CodePage::Western1252;
    default: return documentCodePage;
    }
}

CodePage codePageOfAnsiCpg(int ansicpg) {
    return ansicpg == 1255 ? CodePage::Hebrew1255 : CodePage::Western1252;
}

QChar decodeByte(unsigned char byte, CodePage codePage) {
    if (codePage == CodePage::Hebrew1255)
        return codepage::toChar(byte);
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kWestern80[byte - 0x80]);
    return QChar(byte);
}

} // namespace veltra::richtext
