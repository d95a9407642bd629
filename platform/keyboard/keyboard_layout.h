#pragma once
// The client's keyboard input language and its lock keys.
//
// The client asks for the Hebrew or the English layout by the Windows layout
// identifier; the layer keeps the one asked for last as the active layout of
// the client. A lock key (Num Lock, Caps Lock, Scroll Lock) is toggled by
// pressing and releasing it: its state flips and the focused widget gets the
// key's press and release.

#include <cstdint>

namespace veltra::keyboard {

constexpr uint32_t kHebrewLayout = 0x040D040D;  // Hebrew (Israel)
constexpr uint32_t kEnglishLayout = 0x04090409; // English (United States)

// Windows virtual-key codes of the lock keys.
constexpr int kCapsLock = 0x14;
constexpr int kNumLock = 0x90;
constexpr int kScrollLock = 0x91;

// Makes the layout the client's active one (the English layout until asked).
void activateLayout(uint32_t layout);
uint32_t activeLayout();

// Presses and releases the key with the virtual-key code: the key's toggled
// state flips, and the focused widget, if any, gets the key events.
void toggleLockKey(int virtualKey);

// Whether the key is toggled on (pressed an odd number of times).
bool isToggled(int virtualKey);

} // namespace veltra::keyboard
