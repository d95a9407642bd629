#pragma once
// Keyboard and mouse input of the whole client locked while the host works:
// one application-wide event filter swallows the locked kinds of input
// (keys and shortcuts; mouse buttons, moves, the wheel, context menus, touch
// and tablet) before any window sees them. Other programs keep their input.
//
// There is one lock per kind. Locking a kind that is already locked keeps
// the lock there is, so a second request never leaves a lock behind that
// no unlock could remove; unlocking a kind that is not locked does nothing.

namespace veltra::input_lock {

enum class Kind { Keyboard, Mouse };

void lock(Kind kind);
void unlock(Kind kind);
bool isLocked(Kind kind);

// While one lives, every event passes even with a lock on: a message box
// shown during a lock must still be answerable.
class Suspension {
public:
    Suspension();
    ~Suspension();
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;
};

} // namespace veltra::input_lock
