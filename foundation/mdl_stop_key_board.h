#pragma once
// The input lock while a request is with the host.

namespace veltra {

// Switches the lock off (the helper object's mouse and keyboard hooks).
void unlocked_mouse_and_key_board();

} // namespace veltra
