#pragma once
// What the window system itself can do for the keyboard layer: switch the
// keyboard's language when the user's layouts include Hebrew, and tell and
// set the lock keys. Where it cannot, the layer does both itself (the Hebrew
// layout mapped onto typed keys, lock keys tracked from key events).

#include <memory>
#include <optional>

namespace veltra::keyboard {

class PlatformKeyboard {
public:
    virtual ~PlatformKeyboard() = default;

    // The user's layouts include Hebrew, so the window system types it.
    virtual bool hasHebrew() const = 0;
    // Makes the Hebrew layout (or the first other one) the active one.
    virtual void switchLanguage(bool hebrew) = 0;
    // The toggled state of a lock key (a virtual-key code); none when the
    // window system cannot tell it.
    virtual std::optional<bool> lockKeyState(int virtualKey) const = 0;
    // Toggles a lock key; false when the window system cannot.
    virtual bool toggleLockKey(int virtualKey) = 0;
};

// The window system's keyboard of the running application; none on window
// systems that cannot be asked (Wayland, offscreen).
std::unique_ptr<PlatformKeyboard> applicationPlatformKeyboard();

} // namespace veltra::keyboard
