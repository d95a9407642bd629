#pragma once
// The text window's document as it travels in host records, one line a
// record: the two characters every backslash of a rich text travels as, its
// end mark, the empty right-to-left document of a Hebrew rich-text field,
// and the breaking of RTF source into lines a record holds.

#include <QString>

namespace veltra::text_window {

// Every backslash of a rich text travels as these two characters.
inline QString backslashSubstitute() { return QStringLiteral("\u00BE\u05B0"); }
// The character after the last one of a rich text sent.
inline QString endMark() { return QStringLiteral("\u05B7"); }
// The document an empty Hebrew rich-text field is given: one empty
// right-to-left, right-aligned paragraph in the Hebrew code page.
inline QString rtlDefaultDocument() {
    return QStringLiteral("{\\rtf1\\fbidis\\ansi\\ansicpg1255\\deff0\\deflang1037{\\fonttbl{\\f0\\fnil\\fcharset177 MS Sans "
                          "Serif;}}\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\rtlch\\fs20\\par }");
}

// RTF source with line breaks (CR LF) put in where a line would grow past
// width characters as it is sent, a backslash counting as its two-character
// substitute; the first line is counted with `leading` characters before it
// and the last with `trailing` after it. A break falls only between two RTF
// tokens, where an RTF reader ignores it, and never after a blank (a record
// drops the blanks that end its line). The source's own line breaks are
// taken out (a blank where one ends a control word), so that the text
// fills as few records as it can. A line with no such place within width
// is left longer.
QString breakRtfLines(const QString& rtf, int width, int leading, int trailing);
// The same lines as they are sent, between the text that goes before the
// first (counted as `leading`) and the one after the last (as `trailing`):
// every backslash already written as its substitute. The run is made in one
// piece, the size of what is sent.
QString sentRtfLines(const QString& rtf, int width, QStringView before, QStringView after);
// Appends a line of rich text as it arrived, every substitute turned back
// into its backslash.
void appendArrivedRtfLine(QString& text, QStringView line);

} // namespace veltra::text_window
