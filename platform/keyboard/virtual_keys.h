#pragma once
// The one table between Windows virtual-key codes and Qt keys, for the whole
// client. The system speaks of keys in virtual-key codes (key notices of its
// controls, the type-ahead buffer, key sending); Qt speaks in Qt keys.
//
// A key event is read by its physical key wherever the window system says
// which key it was, so a letter key gives its letter's code whatever the
// layout types (Ctrl+C on a Hebrew layout is still C, 67, as on Windows).
// Where it does not say (synthesized events, the offscreen platform), the Qt
// key decides, with the characters of the Hebrew layout read back to the key
// that types them.

#include <Qt>

class QKeyEvent;

namespace veltra::keyboard {

// Virtual-key codes the client names.
namespace vk {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Clear = 12;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18; // Alt
inline constexpr int Pause = 19;
inline constexpr int Capital = 20; // Caps Lock
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33; // Page Up
inline constexpr int Next = 34;  // Page Down
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Numpad0 = 96;
inline constexpr int Divide = 111; // the last numeric-pad key
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F24 = 135;
inline constexpr int NumLock = 144;
inline constexpr int Scroll = 145;
} // namespace vk

// The virtual-key code of the key of a key event; 0 when it has none.
int virtualKeyOf(const QKeyEvent& event);

// The Qt key that a virtual-key code stands for (the letter and sign keys as
// their characters on the United States layout); Qt::Key_unknown for none.
Qt::Key qtKeyOf(int virtualKey);

// Whether the key lies on the numeric pad (Qt marks those with the keypad
// modifier).
bool isKeypadKey(int virtualKey);

// The set-1 scan code of a key (the code the system maps a virtual key to);
// 0 for a key without one.
int scanCodeOf(int virtualKey);

// The shift mask of the system's key notices: 1 Shift, 2 Ctrl, 4 Alt.
int shiftStateOf(Qt::KeyboardModifiers modifiers);

// The button mask of the system's mouse notices: 1 left, 2 right, 4 middle.
int mouseButtonOf(Qt::MouseButtons buttons);

// The character code a character key gives (Enter 13, Backspace 8, Tab 9,
// Esc 27, Ctrl+letter 1 to 26, a character by its code-page code or 63 when
// the code page has none); 0 for keys that give no character.
int keyAsciiOf(const QKeyEvent& event);

} // namespace veltra::keyboard
