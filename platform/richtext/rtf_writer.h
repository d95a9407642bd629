#pragma once
// A QTextDocument (or a stretch of one) as RTF in the form the system's
// documents take: code page 1255 (\ansicpg1255), every font with
// \fcharset177, Hebrew as \'xx escapes, other characters as \u escapes, so
// the text is plain ASCII. Each paragraph carries its direction and
// alignment, each run its font, size, bold, italic, underline and colour
// (for right-to-left readers also as the associated \af, \afs, \ab, \ai);
// pictures are written as PNG. Tab stops (left, centred, right), line
// spacing and character spacing are kept.
//
// Lines are kept short and never end in a blank of the text, so the RTF
// survives transports that cut long lines or drop trailing blanks.

#include "richtext/rtf_page.h"

#include <QString>

class QTextDocument;

namespace veltra::richtext {

// The whole document.
QString writeRtf(const QTextDocument& document);
// The whole document on its page, with the pictures floating over it.
QString writeRtf(const QTextDocument& document, const RtfPage& page);

// The characters from position `from` up to `to` (document positions). A
// stretch that ends inside a paragraph reads back as text without a
// paragraph break; one that takes a paragraph's end keeps the break.
QString writeRtf(const QTextDocument& document, int from, int to);

} // namespace veltra::richtext
