#pragma once
// The input lock while a request is with the host: the mouse and the
// keyboard of the client are locked through the helper object's hooks, the
// keyboard left free while type-ahead records the keys, and the coded host
// messages that may come while the lock is on are shown with the lock
// lifted for as long as the box is open.

#include <QString>

namespace veltra {

// Switches the lock on (nothing while the stop-process window is open, the
// lock is on already or the lock mode is not 1); with type-ahead on the
// keyboard stays free unless force_keyboard is set.
void locked_mouse_and_key_board(bool force_keyboard);
// Releases the window-update lock, and switches the lock off when it is on.
void unlocked_mouse_and_key_board();
// A coded host message: kind "TAKALA" (a host fault, msg_text its text) or
// "focuse_idkun" (no field can take a length update).
void msg_locked(const QString& msg_kind, const QString& msg_text);

} // namespace veltra
