#pragma once
// The client's keyboard input language and its lock keys.
//
// The client asks for the Hebrew or the English layout by the Windows layout
// identifier; the one asked for last is the active layout of the client.
// Where the window system has the Hebrew layout among the user's layouts
// (X11 with an "il" keyboard group) it switches its own keyboard group.
// Otherwise (Wayland, offscreen, no Hebrew layout) the client types Hebrew
// itself: while the Hebrew layout is active, a key that types a Latin
// character types the character of that key on the standard Israeli layout
// instead (see layouts.h).
//
// Lock keys (Num Lock, Caps Lock, Scroll Lock): the window system is asked
// where it can tell; elsewhere their state is followed from the key events
// the client sees, starting from off.

#include "keyboard/layouts.h"

#include <cstdint>
#include <memory>

namespace veltra::keyboard {

class PlatformKeyboard;

// Windows virtual-key codes of the lock keys.
inline constexpr int kCapsLock = 0x14;
inline constexpr int kNumLock = 0x90;
inline constexpr int kScrollLock = 0x91;

// Makes the layout the client's active one (the English layout until asked).
void activateLayout(uint32_t layout);
uint32_t activeLayout();

// Whether the window system switches the language itself (otherwise the
// client maps the Hebrew layout onto the keys typed).
bool windowSystemSwitchesLanguage();

// Presses and releases the key with the virtual-key code: the key's toggled
// state flips, and the focused widget, if any, gets the key events.
void toggleLockKey(int virtualKey);

// Whether the key is toggled on.
bool isToggled(int virtualKey);

// A lock key was pressed on the keyboard: its state flips where the window
// system cannot tell it (the key watch calls this).
void noteLockKeyPressed(int virtualKey);
// The client typed a lock key: the window system toggles it where it can,
// the layer otherwise (the key sender calls this).
void typeLockKey(int virtualKey);

// The window system's keyboard the layer uses in place of the one of the
// running application (an X display of a test); none leaves the layer to
// do everything itself. The layer asks for the application's own at its
// first use otherwise.
void usePlatformKeyboard(std::unique_ptr<PlatformKeyboard> keyboard);

} // namespace veltra::keyboard
