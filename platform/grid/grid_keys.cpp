#include "grid_keys.h"

#include "codepage/codepage.h"

#include <QKeyEvent>

namespace veltra::grid {

namespace {

// Hebrew letters on the standard Israeli layout, by the Latin key they share.
int hebrewLetterKey(char16_t c) {
    switch (c) {
    case u'ש': return 'A';
    case u'נ': return 'B';
    case u'ב': return 'C';
    case u'ג': return 'D';
    case u'ק': return 'E';
    case u'כ': return 'F';
    case u'ע': return 'G';
    case u'י': return 'H';
    case u'ן': return 'I';
    case u'ח': return 'J';
    case u'ל': return 'K';
    case u'ך': return 'L';
    case u'צ': return 'M';
    case u'מ': return 'N';
    case u'ם': return 'O';
    case u'פ': return 'P';
    case u'ר': return 'R';
    case u'ד': return 'S';
    case u'א': return 'T';
    case u'ו': return 'U';
    case u'ה': return 'V';
    case u'ס': return 'X';
    case u'ט': return 'Y';
    case u'ז': return 'Z';
    case u'ת': return 0xBC; // the comma key
    case u'ץ': return 0xBE; // the full-stop key
    case u'ף': return 0xBA; // the semicolon key
    default: return 0;
    }
}

} // namespace

int virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 0x60 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 'A'..'Z'
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // '0'..'9'
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Help: return 0x2F;
    case Qt::Key_Meta: return 0x5B;
    case Qt::Key_Menu: return 0x5D;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_Asterisk: return keypad ? 0x6A : '8';
    case Qt::Key_Plus: return keypad ? 0x6B : 0xBB;
    case Qt::Key_Minus: return keypad ? 0x6D : 0xBD;
    case Qt::Key_Period: return keypad ? 0x6E : 0xBE;
    case Qt::Key_Slash: return keypad ? 0x6F : 0xBF;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 0xDE;
    // Shifted digits of a US keyboard report their symbol.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: break;
    }
    if (key > 0xFF && key <= 0xFFFF)
        return hebrewLetterKey(char16_t(key));
    return 0;
}

int shiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

int characterCode(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const QChar c = text[0];
    if (c.unicode() < 0x80)
        return c.unicode();
    const int code = codepage::code(c);
    return code >= 0 ? code : c.unicode();
}

QChar characterOf(int code) {
    if (code >= 0x80 && code <= 0xFF)
        return codepage::fromCode(code);
    return QChar(char16_t(code));
}

} // namespace veltra::grid
