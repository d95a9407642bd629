#include "keyboard/layouts.h"

#include "codepage/codepage.h"

#include <array>

namespace veltra::keyboard {
namespace {

struct KeyChars {
    int virtualKey;
    char16_t plain;
    char16_t shifted;
};

// The character keys of the United States layout (letters apart).
constexpr KeyChars kEnglishSigns[] = {
    {'0', u'0', u')'}, {'1', u'1', u'!'}, {'2', u'2', u'@'}, {'3', u'3', u'#'}, {'4', u'4', u'$'},
    {'5', u'5', u'%'}, {'6', u'6', u'^'}, {'7', u'7', u'&'}, {'8', u'8', u'*'}, {'9', u'9', u'('},
    {32, u' ', u' '},  {186, u';', u':'}, {187, u'=', u'+'}, {188, u',', u'<'}, {189, u'-', u'_'},
    {190, u'.', u'>'}, {191, u'/', u'?'}, {192, u'`', u'~'}, {219, u'[', u'{'}, {220, u'\\', u'|'},
    {221, u']', u'}'}, {222, u'\'', u'"'},
};

// The keys of the Hebrew layout that type otherwise than the English one
// unshifted; Shift types as on the English layout.
constexpr KeyChars kHebrewKeys[] = {
    {'A', u'ש', u'A'}, {'B', u'נ', u'B'}, {'C', u'ב', u'C'}, {'D', u'ג', u'D'}, {'E', u'ק', u'E'},
    {'F', u'כ', u'F'}, {'G', u'ע', u'G'}, {'H', u'י', u'H'}, {'I', u'ן', u'I'}, {'J', u'ח', u'J'},
    {'K', u'ל', u'K'}, {'L', u'ך', u'L'}, {'M', u'צ', u'M'}, {'N', u'מ', u'N'}, {'O', u'ם', u'O'},
    {'P', u'פ', u'P'}, {'Q', u'/', u'Q'}, {'R', u'ר', u'R'}, {'S', u'ד', u'S'}, {'T', u'א', u'T'},
    {'U', u'ו', u'U'}, {'V', u'ה', u'V'}, {'W', u'\'', u'W'}, {'X', u'ס', u'X'}, {'Y', u'ט', u'Y'},
    {'Z', u'ז', u'Z'}, {186, u'ף', u':'}, {188, u'ת', u'<'}, {190, u'ץ', u'>'}, {191, u'.', u'?'},
    {192, u';', u'~'}, {219, u']', u'{'}, {221, u'[', u'}'}, {222, u',', u'"'},
};

bool isLetterKey(int virtualKey) { return virtualKey >= 'A' && virtualKey <= 'Z'; }

const KeyChars* findKey(const KeyChars* begin, const KeyChars* end, int virtualKey) {
    for (const KeyChars* k = begin; k != end; ++k)
        if (k->virtualKey == virtualKey)
            return k;
    return nullptr;
}

QChar englishCharacter(int virtualKey, bool shift) {
    if (isLetterKey(virtualKey))
        return QChar(shift ? virtualKey : virtualKey + 32);
    const KeyChars* k = findKey(std::begin(kEnglishSigns), std::end(kEnglishSigns), virtualKey);
    return k ? QChar(shift ? k->shifted : k->plain) : QChar();
}

// Every character key of the layout, for the search from character to key.
constexpr std::array<int, 26 + 22> kCharacterKeys = [] {
    std::array<int, 26 + 22> keys{};
    int n = 0;
    for (int letter = 'A'; letter <= 'Z'; ++letter)
        keys[n++] = letter;
    for (const KeyChars& k : kEnglishSigns)
        keys[n++] = k.virtualKey;
    return keys;
}();

// The key for the control characters, the same on both layouts.
int16_t keyOfControlCharacter(int code) {
    switch (code) {
    case 8: return 8;
    case 9: return 9;
    case 10: return int16_t(kNeedsCtrl << 8 | 13);
    case 13: return 13;
    case 27: return 27;
    case 127: return int16_t(kNeedsCtrl << 8 | 8);
    default: break;
    }
    if (code >= 1 && code <= 26)
        return int16_t(kNeedsCtrl << 8 | ('A' + code - 1));
    return -1;
}

} // namespace

QChar characterOfKey(int virtualKey, bool shift, uint32_t layout) {
    if (layout == kHebrewLayout && !shift) {
        const KeyChars* k = findKey(std::begin(kHebrewKeys), std::end(kHebrewKeys), virtualKey);
        if (k)
            return QChar(k->plain);
    }
    return englishCharacter(virtualKey, shift);
}

int16_t keyOfCharacter(int code, uint32_t layout) {
    if (code < 0 || code > 255)
        return -1;
    if (code < 32 || code == 127)
        return keyOfControlCharacter(code);
    // Built once per layout: the key of every code-page character.
    using Table = std::array<int16_t, 256>;
    auto build = [](uint32_t which) {
        Table table;
        table.fill(-1);
        // Shifted first, so that a character two keys type (the Hebrew
        // layout's "." and ",") ends with the key that types it unshifted.
        for (bool shift : {true, false})
            for (int key : kCharacterKeys) {
                const int c = codepage::code(characterOfKey(key, shift, which));
                if (c >= 32)
                    table[size_t(c)] = int16_t((shift ? kNeedsShift << 8 : 0) | key);
            }
        return table;
    };
    static const Table english = build(kEnglishLayout);
    static const Table hebrew = build(kHebrewLayout);
    return (layout == kHebrewLayout ? hebrew : english)[size_t(code)];
}

bool followsCapsLock(int virtualKey, uint32_t layout) {
    return isLetterKey(virtualKey) && characterOfKey(virtualKey, false, layout).isLower();
}

} // namespace veltra::keyboard
