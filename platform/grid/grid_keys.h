#pragma once
// Qt key events as the grid's key events carry them: the Windows virtual-key
// code of the key (letters by their position on the keyboard, so a Hebrew
// layout gives the same codes as a Latin one), the shift mask (1 Shift,
// 2 Ctrl, 4 Alt) and, for keys that type a character, the character's code
// (code-page code for characters of the code page).

#include "keyboard/virtual_keys.h"

#include <QChar>
#include <QString>

class QKeyEvent;

namespace veltra::grid {

// The virtual-key codes the grid itself acts on.
enum VirtualKey : int {
    VkBack = 0x08,
    VkReturn = 0x0D,
    VkEscape = 0x1B,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkF2 = 0x71,
};

// The keyboard layer's one table: 0 for a key without a virtual-key code.
inline int virtualKey(const QKeyEvent& event) { return keyboard::virtualKeyOf(event); }
inline int shiftMask(Qt::KeyboardModifiers modifiers) { return keyboard::shiftStateOf(modifiers); }

// The character code of the key's text, or 0 when the key types nothing.
int characterCode(const QKeyEvent& event);
// The character a (possibly changed) character code stands for.
QChar characterOf(int code);

} // namespace veltra::grid
