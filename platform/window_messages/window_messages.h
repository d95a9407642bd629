#pragma once
// Messages to a window, in place of the window procedure of the original
// platform: a window has a number (its handle) for the whole run and one
// procedure that takes every message sent to it. A window's procedure can be
// replaced; the replacement keeps the one it replaced to call it itself.
// The client's own windows send their scroll requests this way, so that an
// object that subscribed to them hears them.

#include <QMetaType>
#include <cstdint>
#include <functional>

class QWidget;

namespace veltra::winmsg {

inline constexpr int32_t WM_HSCROLL = 276;
inline constexpr int32_t WM_VSCROLL = 277;

using Procedure = std::function<int32_t(int32_t hWnd, int32_t msg, int32_t wParam, int32_t lParam)>;

// The window's handle, given at its first use; 0 for no window.
int32_t handleOf(QWidget* window);
// The window of a handle, or nullptr when it names none (or the window is
// gone).
QWidget* windowOf(int32_t hWnd);

// The window's procedure; the default handling of a window answers 0.
Procedure procedureOf(int32_t hWnd);
// Puts a new procedure in place and gives back the one it replaced; an
// empty result when the handle names no window.
Procedure setProcedure(int32_t hWnd, Procedure procedure);

// Sends the message to the window's procedure and gives its answer; 0 when
// the handle names no window.
int32_t sendMessage(int32_t hWnd, int32_t msg, int32_t wParam, int32_t lParam);

} // namespace veltra::winmsg

Q_DECLARE_METATYPE(veltra::winmsg::Procedure)
