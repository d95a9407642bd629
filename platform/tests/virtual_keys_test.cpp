/*
 * Checks the translation between Qt's key events and the system's numeric key codes in both
 * directions, and the English and Hebrew layouts that say which key types which character. Events
 * are built by hand from a Qt key, modifiers and text, so neither a window nor a real keyboard
 * takes part. The layout tests look characters up by their code in the code page and go both ways,
 * from character to key and from key to character.
 */
#include "codepage/codepage.h"
#include "keyboard/layouts.h"
#include "keyboard/virtual_keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::keyboard;

namespace {

// The first three fields make the event, the last two are the answers expected; a keyAscii of 0
// means that no character code results.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
    int virtualKey;
    int keyAscii;
};

// Key events as the window system or a synthesized event gives them, read
// as the system's key codes.
TEST(VirtualKeys, KeyEventsReadAsVirtualKeysAndCharacterCodes) {
    // Qt names a shifted key by its character, so "!" has to be traced back to the key '1'. The
    // keypad modifier alone tells the two asterisks apart (key '8' against 106). With Ctrl the
    // code comes from the key and not from the event's text: the Hebrew case carries \x02 but must
    // give 3, as C does. Alt leaves the key code and suppresses the character.
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, u"a", 'A', 'a'},
        {Qt::Key_A, Qt::ShiftModifier, u"A", 'A', 'A'},
        {Qt::Key_5, Qt::NoModifier, u"5", '5', '5'},
        {Qt::Key_Exclam, Qt::ShiftModifier, u"!", '1', '!'},       // Shift+1
        {Qt::Key_Plus, Qt::ShiftModifier, u"+", 187, '+'},         // Shift+=
        {Qt::Key_Asterisk, Qt::ShiftModifier, u"*", '8', '*'},     // Shift+8
        {Qt::Key_Asterisk, Qt::KeypadModifier, u"*", 106, '*'},    // numeric pad
        {Qt::Key_7, Qt::KeypadModifier, u"7", 103, '7'},
        {Qt::Key_Home, Qt::KeypadModifier, u"", 36, 0},             // pad 7 with Num Lock off
        {Qt::Key_Period, Qt::KeypadModifier, u".", 110, '.'},
        {Qt::Key_Enter, Qt::KeypadModifier, u"\r", 13, 13},
        {Qt::Key_Minus, Qt::NoModifier, u"-", 189, '-'},
        {Qt::Key_Semicolon, Qt::NoModifier, u";", 186, ';'},
        {Qt::Key_Apostrophe, Qt::NoModifier, u"'", 222, '\''},
        {Qt::Key_F5, Qt::NoModifier, u"", 116, 0},
        {Qt::Key_F16, Qt::NoModifier, u"", 127, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, u"", 9, 0},
        {Qt::Key_Escape, Qt::NoModifier, u"\x1b", 27, 27},
        {Qt::Key_Left, Qt::NoModifier, u"", 37, 0},
        {Qt::Key_Control, Qt::ControlModifier, u"", 17, 0},
        // A Hebrew layout: the letter is read back to its key.
        {0x05D0, Qt::NoModifier, u"א", 'T', 224},
        {0x05E9, Qt::NoModifier, u"ש", 'A', 249},
        {0x05E3, Qt::NoModifier, u"ף", 186, 243},
        {0x05D1, Qt::ControlModifier, u"\x02", 'C', 3}, // Ctrl+C on the Hebrew layout
        {Qt::Key_C, Qt::ControlModifier, u"\x03", 'C', 3},
        {Qt::Key_X, Qt::AltModifier, u"x", 'X', 0},
        {0x20AC, Qt::NoModifier, u"€", 0, 128}, // no key types it; the code page has it
    };
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromUtf16(c.text));
        EXPECT_EQ(virtualKeyOf(event), c.virtualKey) << std::hex << c.qtKey;
        EXPECT_EQ(keyAsciiOf(event), c.keyAscii) << std::hex << c.qtKey;
    }
}

TEST(VirtualKeys, VirtualKeysGiveTheirQtKeysAndScanCodes) {
    // The digit 0 of the main row and that of the pad (96) share a Qt key; the scan code and the
    // keypad flag keep them apart. Numbers that belong to no key, negative ones included, give
    // Key_unknown and scan code 0.
    const struct {
        int virtualKey;
        Qt::Key key;
        int scanCode;
        bool keypad;
    } cases[] = {
        {13, Qt::Key_Return, 0x1C, false}, {37, Qt::Key_Left, 0x4B, false},   {'A', Qt::Key_A, 0x1E, false},
        {'0', Qt::Key_0, 0x0B, false},     {96, Qt::Key_0, 0x52, true},       {111, Qt::Key_Slash, 0x35, true},
        {116, Qt::Key_F5, 0x3F, false},    {190, Qt::Key_Period, 0x34, false}, {144, Qt::Key_NumLock, 0x45, false},
        {255, Qt::Key_unknown, 0, false},  {-3, Qt::Key_unknown, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qtKeyOf(c.virtualKey), c.key) << c.virtualKey;
        EXPECT_EQ(scanCodeOf(c.virtualKey), c.scanCode) << c.virtualKey;
        EXPECT_EQ(isKeypadKey(c.virtualKey), c.keypad) << c.virtualKey;
    }
}

TEST(VirtualKeys, ShiftMaskOfModifiers) {
    // The mask adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Shift with Alt is 5; the keypad
    // modifier adds nothing.
    EXPECT_EQ(shiftStateOf(Qt::NoModifier), 0);
    EXPECT_EQ(shiftStateOf(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(shiftStateOf(Qt::ControlModifier | Qt::KeypadModifier), 2);
}

// keyOfCharacter takes code page codes, not Unicode values, so Hebrew letters must be converted
// first.
int code(char16_t c) { return codepage::code(QChar(c)); }

TEST(KeyboardLayouts, TheKeyThatTypesACharacter) {
    // The answer holds the key in its low byte, plus 0x100 if Shift is needed and 0x200 for Ctrl:
    // code 1 is Ctrl+A, 0x200 | 'A'. If the layout has no key for the character the answer is -1,
    // as for the euro sign, which the code page does contain, and for 256, which is no single-byte
    // code.
    const struct {
        int code;
        uint32_t layout;
        int key;
    } cases[] = {
        {'a', kEnglishLayout, 'A'},
        {'A', kEnglishLayout, 0x100 | 'A'},
        {'!', kEnglishLayout, 0x100 | '1'},
        {'~', kEnglishLayout, 0x100 | 192},
        {' ', kEnglishLayout, 32},
        {'\r', kEnglishLayout, 13},
        {1, kEnglishLayout, 0x200 | 'A'}, // Ctrl+A
        {'\n', kEnglishLayout, 0x200 | 13},
        {code(u'ש'), kEnglishLayout, -1},
        {code(u'ש'), kHebrewLayout, 'A'},
        {code(u'ת'), kHebrewLayout, 188},
        {'a', kHebrewLayout, -1}, // the Hebrew layout types no small Latin letters
        {'A', kHebrewLayout, 0x100 | 'A'},
        {'/', kHebrewLayout, 'Q'},
        {'.', kHebrewLayout, 191},
        {',', kHebrewLayout, 222},
        {'1', kHebrewLayout, '1'},
        {code(u'€'), kEnglishLayout, -1},
        {256, kEnglishLayout, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyOfCharacter(c.code, c.layout), c.key) << c.code << " " << std::hex << c.layout;
}

TEST(KeyboardLayouts, TheCharacterAKeyTypes) {
    EXPECT_EQ(characterOfKey('T', false, kHebrewLayout), QChar(u'א'));
    // With Shift the Hebrew layout types the Latin capital.
    EXPECT_EQ(characterOfKey('T', true, kHebrewLayout), QChar(u'T'));
    EXPECT_EQ(characterOfKey('T', false, kEnglishLayout), QChar(u't'));
    EXPECT_EQ(characterOfKey(219, false, kHebrewLayout), QChar(u']'));
    EXPECT_EQ(characterOfKey('2', true, kHebrewLayout), QChar(u'@'));
    // A key that types nothing gives a null character.
    EXPECT_TRUE(characterOfKey(vk::F1, false, kEnglishLayout).isNull());
    // Whether Caps Lock matters depends on the layout as well as the key: T follows it in English
    // but not in Hebrew.
    EXPECT_TRUE(followsCapsLock('T', kEnglishLayout));
    EXPECT_FALSE(followsCapsLock('T', kHebrewLayout));
    EXPECT_FALSE(followsCapsLock('1', kEnglishLayout));
}

} // namespace
