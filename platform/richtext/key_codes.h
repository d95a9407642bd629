#pragma once
// The key notices of the system's controls speak in Windows virtual-key
// codes, shift masks (1 Shift, 2 Ctrl, 4 Alt) and character codes of the
// code page 1255; these turn a Qt key event into them.

#include <Qt>

class QKeyEvent;

namespace veltra::richtext {

// The virtual-key code of the key, 0 when it has none.
int virtualKeyOf(const QKeyEvent& event);

int shiftStateOf(Qt::KeyboardModifiers modifiers);

// The character code a character key gives (Enter 13, Backspace 8, Tab 9,
// Esc 27, Ctrl+letter 1 to 26, a character by its code-page code or 63 when
// the code page has none); 0 for keys that give no character.
int keyAsciiOf(const QKeyEvent& event);

} // namespace veltra::richtext
