#pragma once
// The key codes the input screen's key handlers act on: Windows virtual-key
// codes as the keyboard layer gives them, and the pseudo key 999 that
// confirms the grid.

#include <cstdint>

namespace veltra::kelet_keys {

inline constexpr int16_t kEnter = 13;
inline constexpr int16_t kCtrl = 17;
inline constexpr int16_t kEsc = 27;
inline constexpr int16_t kPageUp = 33;
inline constexpr int16_t kPageDown = 34;
inline constexpr int16_t kEnd = 35;
inline constexpr int16_t kHome = 36;
inline constexpr int16_t kLeft = 37;
inline constexpr int16_t kUp = 38;
inline constexpr int16_t kRight = 39;
inline constexpr int16_t kDown = 40;
inline constexpr int16_t kDelete = 46;
inline constexpr int16_t kC = 67;
inline constexpr int16_t kQ = 81;
inline constexpr int16_t kS = 83;
inline constexpr int16_t kV = 86;
inline constexpr int16_t kF2 = 113;
inline constexpr int16_t kF8 = 119;
inline constexpr int16_t kF10 = 121;
inline constexpr int16_t kF12 = 123;
// The semicolon key of a United States keyboard.
inline constexpr int16_t kSemicolon = 186;
inline constexpr int16_t kConfirm = 999;

// The shift state's bits.
inline constexpr int16_t kShiftBit = 1;
inline constexpr int16_t kCtrlBit = 2;

// Characters of the key-press events.
inline constexpr int kApostrophe = 39;
inline constexpr int kGrave = 96;

} // namespace veltra::kelet_keys
