/*
 * Turns a key or colour word into its number by scanning one constant table from the top and
 * returning at the first match. Both public overloads go through the same template, so they answer
 * alike.
 */
#include "z2u_func/host_constants.h"

namespace veltra::z2u {
namespace {

struct Entry {
    constexpr Entry(const char* w, int32_t v) : word(w), value(v) {}
    QLatin1StringView word; // its length known: a look-up compares lengths first
    int32_t value;
};

// In the order the words are tested.
constexpr Entry kTable[] = {
    {"ENTER", 13},
    {"", 0},
    {"END", 35},
    {"UP", 38},
    {"DOWN", 40},
    {"LEFT", 37},
    {"Right", 39},
    {"PAGEUP", 33},
    {"PAGEDOWN", 34},
    {"FIND", 119}, // F8
    {"ALT", 4},    // Alt flag of a key-state mask
    {"0", 48}, {"1", 49}, {"2", 50}, {"3", 51}, {"4", 52},
    {"5", 53}, {"6", 54}, {"7", 55}, {"8", 56}, {"9", 57},
    {"vbBlack", 0},
    {"vbBlue_dark", 0x800000},
    {"special_chk", 0x808000},
    {"vbgray", 0xC0C0C0},
    {"vbBlue", 0xFF0000},
    {"vbGreen", 0x00FF00},
    {"vbCyan", 0xFFFF00},
    {"vbRed", 0x0000FF},
    {"vbMagenta", 0xFF00FF},
    {"vbYellow", 0x00FFFF},
    {"selected_col", 0x00FFFF},
    {"vbWhite", 0xFFFFFF},
    {"key_col", 0xC0FFFF},
    {"locked_col", 0xF2EDE6},
    {"criteria_color", 0xF2EDE6},
    {"enabled_col", 0xE0E0E0},
    {"regular_col", int32_t(0x80000005u)}, // the system colour of a window's background
    {"locked_row", 0x808080},
    {"kot_color", 0xEFD0BC},
    {"frm_rahav_color", 0xEDF5F9},
    {"frm_zar_color", 0xBEBEBE},
    {"gray_font", 0xA6A7AA},
    {"selected_item", 0x0600F0},
    {"flex_back", 0xC0C0C0},
};

// A template, so that either string type is compared with the entries directly, without a
// conversion first. For "vbBlue" (6 characters) the earlier entry "vbBlue_dark" (11) fails on size
// alone, and the scan goes on to 0xFF0000.
template <class Word>
int32_t lookUp(const Word& word) {
    for (const Entry& e : kTable)
        if (word.size() == e.word.size() && word == e.word)
            return e.value;
    // Also the value of vbBlack, so a caller cannot tell that colour from an unknown word.
    return 0;
}

} // namespace

int32_t hostConstant(const QString& word) { return lookUp(word); }

int32_t hostConstant(QLatin1StringView word) { return lookUp(word); }

} // namespace veltra::z2u
