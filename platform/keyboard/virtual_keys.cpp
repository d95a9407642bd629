/*
 * Translates Qt key and mouse state into Windows-style numbers (virtual-key codes, scan codes,
 * shift and button bits, character codes) and virtual-key codes back into Qt keys. One table,
 * kKeys, feeds both directions: an index built at first use serves lookups by virtual-key code and
 * by physical key, while lookups by Qt key scan the table in order. An event's key is sought from
 * the most exact source to the least: keypad, physical key, Qt key, then the character it types.
 * keyAsciiOf builds on that result for Ctrl combinations.
 */
#include "keyboard/virtual_keys.h"

#include "codepage/codepage.h"
#include "keyboard/layouts.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>

namespace veltra::keyboard {
namespace {

// One key: its virtual-key code, its Qt key, its physical key as the Linux
// input layer numbers it (0: none; the X and Wayland key codes are these
// plus 8) and its set-1 scan code. The first entry of a virtual-key code is
// the one qtKeyOf gives.
struct Key {
    int virtualKey;
    int qtKey;
    int physical;
    int scanCode;
};

// clang-format off
constexpr Key kKeys[] = {
    {8, Qt::Key_Backspace, 14, 0x0E},   {9, Qt::Key_Tab, 15, 0x0F},       {9, Qt::Key_Backtab, 0, 0x0F},
    {12, Qt::Key_Clear, 0, 0x4C},       {13, Qt::Key_Return, 28, 0x1C},   {13, Qt::Key_Enter, 96, 0x1C},
    {16, Qt::Key_Shift, 42, 0x2A},      {16, Qt::Key_Shift, 54, 0x36},    {17, Qt::Key_Control, 29, 0x1D},
    {17, Qt::Key_Control, 97, 0x1D},    {18, Qt::Key_Alt, 56, 0x38},      {18, Qt::Key_AltGr, 100, 0x38},
    {19, Qt::Key_Pause, 119, 0x45},     {20, Qt::Key_CapsLock, 58, 0x3A}, {27, Qt::Key_Escape, 1, 0x01},
    {32, Qt::Key_Space, 57, 0x39},      {33, Qt::Key_PageUp, 104, 0x49},  {34, Qt::Key_PageDown, 109, 0x51},
    {35, Qt::Key_End, 107, 0x4F},       {36, Qt::Key_Home, 102, 0x47},    {37, Qt::Key_Left, 105, 0x4B},
    {38, Qt::Key_Up, 103, 0x48},        {39, Qt::Key_Right, 106, 0x4D},   {40, Qt::Key_Down, 108, 0x50},
    {41, Qt::Key_Select, 0, 0},         {42, Qt::Key_Printer, 0, 0},      {44, Qt::Key_Print, 99, 0x54},
    {45, Qt::Key_Insert, 110, 0x52},    {46, Qt::Key_Delete, 111, 0x53},  {47, Qt::Key_Help, 138, 0},
    {'0', Qt::Key_0, 11, 0x0B},         {'1', Qt::Key_1, 2, 0x02},        {'2', Qt::Key_2, 3, 0x03},
    {'3', Qt::Key_3, 4, 0x04},          {'4', Qt::Key_4, 5, 0x05},        {'5', Qt::Key_5, 6, 0x06},
    {'6', Qt::Key_6, 7, 0x07},          {'7', Qt::Key_7, 8, 0x08},        {'8', Qt::Key_8, 9, 0x09},
    {'9', Qt::Key_9, 10, 0x0A},
    {'A', Qt::Key_A, 30, 0x1E},         {'B', Qt::Key_B, 48, 0x30},       {'C', Qt::Key_C, 46, 0x2E},
    {'D', Qt::Key_D, 32, 0x20},         {'E', Qt::Key_E, 18, 0x12},       {'F', Qt::Key_F, 33, 0x21},
    {'G', Qt::Key_G, 34, 0x22},         {'H', Qt::Key_H, 35, 0x23},       {'I', Qt::Key_I, 23, 0x17},
    {'J', Qt::Key_J, 36, 0x24},         {'K', Qt::Key_K, 37, 0x25},       {'L', Qt::Key_L, 38, 0x26},
    {'M', Qt::Key_M, 50, 0x32},         {'N', Qt::Key_N, 49, 0x31},       {'O', Qt::Key_O, 24, 0x18},
    {'P', Qt::Key_P, 25, 0x19},         {'Q', Qt::Key_Q, 16, 0x10},       {'R', Qt::Key_R, 19, 0x13},
    {'S', Qt::Key_S, 31, 0x1F},         {'T', Qt::Key_T, 20, 0x14},       {'U', Qt::Key_U, 22, 0x16},
    {'V', Qt::Key_V, 47, 0x2F},         {'W', Qt::Key_W, 17, 0x11},       {'X', Qt::Key_X, 45, 0x2D},
    {'Y', Qt::Key_Y, 21, 0x15},         {'Z', Qt::Key_Z, 44, 0x2C},
    {91, Qt::Key_Meta, 125, 0x5B},      {92, Qt::Key_Meta, 126, 0x5C},    {93, Qt::Key_Menu, 127, 0x5D},
    {96, Qt::Key_0, 82, 0x52},          {97, Qt::Key_1, 79, 0x4F},        {98, Qt::Key_2, 80, 0x50},
    {99, Qt::Key_3, 81, 0x51},          {100, Qt::Key_4, 75, 0x4B},       {101, Qt::Key_5, 76, 0x4C},
    {102, Qt::Key_6, 77, 0x4D},         {103, Qt::Key_7, 71, 0x47},       {104, Qt::Key_8, 72, 0x48},
    {105, Qt::Key_9, 73, 0x49},         {106, Qt::Key_Asterisk, 55, 0x37}, {107, Qt::Key_Plus, 78, 0x4E},
    {109, Qt::Key_Minus, 74, 0x4A},     {110, Qt::Key_Period, 83, 0x53},  {110, Qt::Key_Comma, 121, 0x53},
    {111, Qt::Key_Slash, 98, 0x35},
    {112, Qt::Key_F1, 59, 0x3B},        {113, Qt::Key_F2, 60, 0x3C},      {114, Qt::Key_F3, 61, 0x3D},
    {115, Qt::Key_F4, 62, 0x3E},        {116, Qt::Key_F5, 63, 0x3F},      {117, Qt::Key_F6, 64, 0x40},
    {118, Qt::Key_F7, 65, 0x41},        {119, Qt::Key_F8, 66, 0x42},      {120, Qt::Key_F9, 67, 0x43},
    {121, Qt::Key_F10, 68, 0x44},       {122, Qt::Key_F11, 87, 0x57},     {123, Qt::Key_F12, 88, 0x58},
    {124, Qt::Key_F13, 183, 0x64},      {125, Qt::Key_F14, 184, 0x65},    {126, Qt::Key_F15, 185, 0x66},
    {127, Qt::Key_F16, 186, 0x67},      {128, Qt::Key_F17, 187, 0x68},    {129, Qt::Key_F18, 188, 0x69},
    {130, Qt::Key_F19, 189, 0x6A},      {131, Qt::Key_F20, 190, 0x6B},    {132, Qt::Key_F21, 191, 0x6C},
    {133, Qt::Key_F22, 192, 0x6D},      {134, Qt::Key_F23, 193, 0x6E},    {135, Qt::Key_F24, 194, 0x76},
    {144, Qt::Key_NumLock, 69, 0x45},   {145, Qt::Key_ScrollLock, 70, 0x46},
    {186, Qt::Key_Semicolon, 39, 0x27}, {187, Qt::Key_Equal, 13, 0x0D},   {188, Qt::Key_Comma, 51, 0x33},
    {189, Qt::Key_Minus, 12, 0x0C},     {190, Qt::Key_Period, 52, 0x34},  {191, Qt::Key_Slash, 53, 0x35},
    {192, Qt::Key_QuoteLeft, 41, 0x29}, {219, Qt::Key_BracketLeft, 26, 0x1A}, {220, Qt::Key_Backslash, 43, 0x2B},
    {221, Qt::Key_BracketRight, 27, 0x1B}, {222, Qt::Key_Apostrophe, 40, 0x28},
};
// clang-format on

bool isKeypad(const Key& k) { return k.virtualKey >= vk::Numpad0 && k.virtualKey <= vk::Divide; }

// The keys that type characters: their code is what the layout makes of them,
// so they are read by their physical key where the window system gives it.
bool isCharacterKey(int virtualKey) {
    // Keypad keys are left out, so that their Qt key decides: with Num Lock off, the keypad's 7
    // arrives as Key_Home and has to become 36, not 103.
    return virtualKey == vk::Space || (virtualKey >= '0' && virtualKey <= '9') ||
           (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= 186 && virtualKey <= 192) ||
           (virtualKey >= 219 && virtualKey <= 222);
}

// Lookups by virtual-key code and by physical key, built once.
struct Index {
    // Null where the table has no entry. The pointers lead into kKeys, which lives as long as the
    // program.
    std::array<const Key*, 256> byVirtualKey{};
    std::array<const Key*, 256> byPhysical{};
};

const Index& index() {
    static const Index built = [] {
        Index i;
        for (const Key& k : kKeys) {
            // The first entry stays, so the order of kKeys matters: 13 gives Key_Return rather
            // than Key_Enter, and 9 gives Key_Tab rather than Key_Backtab.
            if (!i.byVirtualKey[size_t(k.virtualKey)])
                i.byVirtualKey[size_t(k.virtualKey)] = &k;
            // Entries with physical key 0 have none and must not claim slot 0.
            if (k.physical > 0 && k.physical < 256)
                i.byPhysical[size_t(k.physical)] = &k;
        }
        return i;
    }();
    return built;
}

// The window systems whose native scan code is the X key code of the
// physical key.
bool nativeScanCodeIsPhysical() {
    // The answer of the first call is kept for good, so the QGuiApplication has to exist by then:
    // Qt knows the platform name only from its construction on.
    static const bool physical = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    }();
    return physical;
}

// The virtual-key code by the key's position, or 0 to let virtualKeyOf go on with the Qt key. On
// X11, native code 38 is physical key 30 and gives 'A', whichever letter the active layout types
// there.
int byPhysicalKey(const QKeyEvent& event) {
    if (!nativeScanCodeIsPhysical())
        return 0;
    const quint32 code = event.nativeScanCode();
    // The test for less than 8 comes first because the subtraction is unsigned and would wrap. An
    // event that carries no native scan code has 0 and leaves here.
    if (code < 8 || code - 8 >= 256)
        return 0;
    const Key* k = index().byPhysical[code - 8];
    return k && isCharacterKey(k->virtualKey) ? k->virtualKey : 0;
}

// The key that types the character of a Qt key: the English layout's key,
// or the Hebrew layout's for what only that one types.
int byCharacter(int qtKey) {
    // Qt numbers its keys without a character, such as the arrows and function keys, above 0xFFFF;
    // cutting those to 16 bits would make up a character.
    if (qtKey < 0x20 || qtKey > 0xFFFF)
        return 0;
    const QChar ch(static_cast<char16_t>(qtKey));
    // Qt names a letter key by its upper-case letter; in lower case it is looked up as the key
    // types it unshifted.
    const int code = codepage::code(ch.toLower());
    for (uint32_t layout : {kEnglishLayout, kHebrewLayout}) {
        const int16_t key = keyOfCharacter(code, layout);
        // The high byte holds the shift bits and is dropped: "!" is found as 0x131, Shift with
        // 0x31, and gives the key '1'. The value -1, no such key, fails the test.
        if (key > 0)
            return key & 0xFF;
    }
    return 0;
}

// Gives 0 for a Qt key that no keypad entry has, such as Key_Enter or Key_Home, even when the
// event came from the keypad; virtualKeyOf then finds it among the other keys.
int keypadKey(int qtKey) {
    for (const Key& k : kKeys)
        if (k.qtKey == qtKey && isKeypad(k))
            return k.virtualKey;
    return 0;
}

} // namespace

// Gives 0 when none of the steps knows the key. Their order matters: Key_5 with the keypad
// modifier is 101, and without it '5'.
int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int pad = keypadKey(key))
            return pad;
    }
    if (const int physical = byPhysicalKey(event))
        return physical;
    // Keypad entries are passed over because some stand before the main key with the same Qt key:
    // Key_Minus would otherwise give 109 instead of 189.
    for (const Key& k : kKeys)
        if (k.qtKey == key && !isKeypad(k))
            return k.virtualKey;
    return byCharacter(key);
}

// Codes outside 0 to 255 and codes without an entry both give Key_unknown. The way back is not
// exact: 96 gives Key_0, which virtualKeyOf reads as '0' unless the event has the keypad modifier.
Qt::Key qtKeyOf(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255)
        return Qt::Key_unknown;
    const Key* k = index().byVirtualKey[size_t(virtualKey)];
    return k ? Qt::Key(k->qtKey) : Qt::Key_unknown;
}

bool isKeypadKey(int virtualKey) { return virtualKey >= vk::Numpad0 && virtualKey <= vk::Divide; }

// Gives 0 for an unknown code and for a key listed without a scan code. Where a code has several
// entries the first counts, so 16 gives the left Shift's 0x2A. Different keys can share a scan
// code: 39 and 102 both give 0x4D.
int scanCodeOf(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const Key* k = index().byVirtualKey[size_t(virtualKey)];
    return k ? k->scanCode : 0;
}

// Combines the bits, so Shift with Ctrl gives 3. Other modifiers, such as Meta and the keypad
// flag, add nothing.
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

// Combines the buttons held, so left with middle gives 5; buttons other than these three add
// nothing.
int mouseButtonOf(Qt::MouseButtons buttons) {
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

int keyAsciiOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    // These keys are settled before the modifiers are looked at, so Ctrl+Enter still gives 13 and
    // Alt+Backspace 8. Only Tab depends on one: with Ctrl it gives 0.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return mods & Qt::ControlModifier ? 0 : 9;
    default: break;
    }
    // Tested before Ctrl, so Ctrl and Alt held together give 0 and not a control code.
    if (mods & Qt::AltModifier)
        return 0;
    if (mods & Qt::ControlModifier) {
        // By the key, not by what the layout types: Ctrl+C is 3 on a Hebrew
        // layout too.
        const int key = virtualKeyOf(event);
        // Ctrl+A to Ctrl+Z give 1 to 26; Ctrl with another key, such as a digit, gives 0.
        return key >= 'A' && key <= 'Z' ? key - 'A' + 1 : 0;
    }
    const QString text = event.text();
    // Keys without text, such as the arrows, give 0, and so does text that starts with a control
    // character.
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
        return 0;
    const int code = codepage::code(text[0]);
    // A character that the code page lacks gives 63, the question mark, so that it differs from
    // the 0 of a key that types nothing.
    return code >= 0 ? code : 63;
}

} // namespace veltra::keyboard
