#pragma once
// Keys typed by the client into its own focused window. The client builds
// keyboard input records as the system's input call takes them (a virtual
// key or a Unicode character, down or up); each becomes a Qt key event that
// goes the way a key of the keyboard goes: to the window that has the focus,
// through the application's filters and shortcuts, to its focus widget.
//
// The characters of a virtual key come from the client's active layout
// (keyboard_layout.h), with the Shift, Ctrl and Alt held by the records
// before it and Caps Lock for the letters.

#include <Qt>

#include <cstdint>
#include <vector>

namespace veltra::keyboard {

// One keyboard input record.
struct KeyboardInput {
    uint32_t type = 1; // keyboard input
    uint16_t wVk = 0;
    uint16_t wScan = 0;
    uint32_t dwFlags = 0;
    uint32_t time = 0;
    uintptr_t dwExtraInfo = 0;

    bool operator==(const KeyboardInput&) const = default;
};

// dwFlags bits.
inline constexpr uint32_t kExtendedKey = 1;
inline constexpr uint32_t kKeyUp = 2;
inline constexpr uint32_t kUnicode = 4;

// Queues the records, as the system's input queue takes them: they are
// typed in order once control is back in the event loop, each into the
// window that has the focus by then. Returns the number of records taken.
uint32_t sendInput(const std::vector<KeyboardInput>& records);

// Types the records before returning (what was queued before goes first).
void typeNow(const std::vector<KeyboardInput>& records);

// Presses and releases a key in the focused window before returning, with
// the modifiers given held: the same handlers a key of the keyboard reaches.
void pressKey(int virtualKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// True while the key events of typed records are being delivered.
bool isTypingInjected();

} // namespace veltra::keyboard
