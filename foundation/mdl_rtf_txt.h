#pragma once
// The rich-text end marker: a text from the host whose last character is
// U+05B7 (byte 0xC7 of the Windows Hebrew code page) is a rich-text document.

#include <QString>

namespace veltra {

// True when the text ended with the marker; the text then loses that one
// character.
bool sw_sof_rtf_str(QString& text);

} // namespace veltra
