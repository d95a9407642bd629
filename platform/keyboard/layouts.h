#pragma once
// The two keyboard layouts the client types with: English (United States)
// and the standard Israeli Hebrew layout. A layout tells which key types a
// character and which character a key types.
//
// On the Hebrew layout the letter keys type the Hebrew letters, a few sign
// keys other signs (Q "/", W "'", ";" "ף", "," "ת", "." "ץ", "/" ".", "`"
// ";", "'" ",", the brackets mirrored), and Shift with a letter key the
// upper-case Latin letter; everything else is as on the English layout.

#include <QChar>
#include <cstdint>

namespace veltra::keyboard {

// Windows layout identifiers.
inline constexpr uint32_t kHebrewLayout = 0x040D040D;  // Hebrew (Israel)
inline constexpr uint32_t kEnglishLayout = 0x04090409; // English (United States)

// Shift bits of keyOfCharacter's high byte.
inline constexpr int kNeedsShift = 1;
inline constexpr int kNeedsCtrl = 2;
inline constexpr int kNeedsAlt = 4;

// The key that types a character of the code page (0..255) on the layout:
// the virtual-key code in the low byte, the shift bits in the high byte;
// -1 when no key of the layout types it. Control characters are Ctrl with
// their letter, Enter, Tab, Backspace and Esc.
int16_t keyOfCharacter(int code, uint32_t layout);

// The character the key types on the layout with or without Shift; a null
// character for a key that types none.
QChar characterOfKey(int virtualKey, bool shift, uint32_t layout);

// Whether the layout's character on that key depends on Caps Lock (the
// Latin letters of either layout; not the Hebrew letters).
bool followsCapsLock(int virtualKey, uint32_t layout);

} // namespace veltra::keyboard
