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

// Characters without a byte in the code page are written as '?'.
QByteArray encode(QStringView text);

} // namespace veltra::codepage
