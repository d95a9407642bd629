#pragma once
// One window of the client at a time may have its drawing held back while
// it is changed piece by piece, so that it shows once, complete. Holding
// another window while one is held does nothing; releasing draws the held
// window again.

class QWidget;

namespace veltra::window_update {

// Holds back the drawing of the window; false (and nothing held) when
// another window is held already or there is no window.
bool lock(QWidget* window);

// Releases the held window, if any, and draws it whole before returning.
void unlock();

// The held window, or nullptr.
QWidget* lockedWindow();

} // namespace veltra::window_update
