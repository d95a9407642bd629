/*
 * Maps a Qt key event by arithmetic where Qt's key values run in step with the target codes, and
 * by a lookup table or a short switch elsewhere. The three functions share no state and can be
 * called in any order; zero stands for no code, no modifier or no character.
 */
#include "richtext/key_codes.h"

#include "codepage/codepage.h"

#include <QHash>
#include <QKeyEvent>

namespace veltra::richtext {

int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's values for A to Z and 0 to 9 are already the virtual-key codes and pass through. Digits
    // of the keypad move to their own range: keypad 5 gives 0x60 + 5 = 0x65.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return event.modifiers() & Qt::KeypadModifier && key <= Qt::Key_9 ? 0x60 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    static const QHash<int, int> table = {
        {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},   {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},     {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36},      {Qt::Key_Left, 37},      {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},      {Qt::Key_Print, 44},     {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91},      {Qt::Key_Menu, 93},      {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 187},
        {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
        {Qt::Key_Comma, 188},    {Qt::Key_Minus, 189},    {Qt::Key_Period, 190},  {Qt::Key_Slash, 191},
        {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
    };
    return table.value(key, 0);
}

int shiftStateOf(Qt::KeyboardModifiers modifiers) {
    int s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

int keyAsciiOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return mods & Qt::ControlModifier ? 0 : 9;
    default: break;
    }
    // Tested before Ctrl, so Ctrl+Alt with a letter gives 0 and not a control code.
    if (mods & Qt::AltModifier)
        return 0;
    if (mods & Qt::ControlModifier) {
        const int key = event.key();
        // Ctrl+C gives 3, Ctrl+Z gives 26.
        return key >= Qt::Key_A && key <= Qt::Key_Z ? key - Qt::Key_A + 1 : 0;
    }
    const QString text = event.text();
    // Keys without text, and those whose text is a control character, give no character.
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
        return 0;
    const int code = codepage::code(text[0]);
    // A negative code means the page lacks the character; 63 is the question mark.
    return code >= 0 ? code : 63;
}

} // namespace veltra::richtext
