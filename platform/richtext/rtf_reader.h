#pragma once
// RTF into a QTextDocument, for what the system's documents hold: the font
// and colour tables, code page 1255 text (\ansicpg1255, \fcharset177, \'xx),
// \u escapes, sizes, bold, italic, underline, colours, paragraph alignment
// and direction, tabs and tab stops, line and character spacing, line breaks and pictures Qt can show. Everything
// else (style sheets, tables, fields, objects) is read for its text only;
// unknown control words and destinations are skipped. Malformed input never
// fails: what can be read is read.
//
// The document's last paragraph mark (the final \par) closes the last
// paragraph without opening a new one, so "x\par }" is one paragraph.

#include "richtext/rtf_page.h"

#include <QByteArrayView>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace veltra::richtext {

// Whether a text is an RTF document: "{\rtf" after optional blanks.
bool isRtf(QStringView text);
bool isRtf(QByteArrayView bytes);

// Replaces the whole document with the RTF document, in one edit step.
// The RTF text is the document's characters; characters above 127 stand for
// the bytes of the code page 1255 (as an RTF file read through that table).
void loadRtf(QTextDocument& document, QStringView rtf);
// The bytes of an RTF file.
void loadRtf(QTextDocument& document, QByteArrayView rtf);

// The page an RTF document names and the pictures floating on it (the
// document's text is read by loadRtf, which leaves floating pictures out).
RtfPage readRtfPage(QStringView rtf);

// Inserts an RTF document at the cursor, replacing its selection, in one
// edit step. The cursor ends after the inserted text.
void insertRtf(QTextCursor& cursor, QStringView rtf);

} // namespace veltra::richtext
