#pragma once
// The code pages of the bytes inside RTF text (\'xx and raw 8-bit text): the
// Windows Hebrew code page through veltra::codepage, and the Western one,
// which office suites declare for their Latin fonts.

#include <QChar>

namespace veltra::richtext {

enum class CodePage { Hebrew1255, Western1252 };

// The code page of a font's \fcharset; charsets this layer does not know
// fall back to the document's code page.
CodePage codePageOfCharset(int charset, CodePage documentCodePage);

// The code page of a document's \ansicpg number.
CodePage codePageOfAnsiCpg(int ansicpg);

QChar decodeByte(unsigned char byte, CodePage codePage);

} // namespace veltra::richtext
