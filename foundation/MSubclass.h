#pragma once
// Subscriptions of objects to messages of a window. The window's procedure is
// replaced by one shared procedure that hands each subscribed message to the
// objects that asked for it, and then, or first, to the window's previous
// procedure. The subscriptions are kept as named properties of the window
// itself (its previous procedure under its handle h, the number of
// subscriptions under "C"h, the subscribers of message m under h#mC and
// h#m#1, h#m#2 ...), so they go with the window. Subscribers are held
// without ownership: one must unsubscribe before it ends.

#include <cstdint>

namespace veltra {

class ISubclass;

// The object error base the subscription errors are raised on.
inline constexpr int32_t vbObjectError = int32_t(0x80040000u);
// The subscription errors (added to vbObjectError when raised).
inline constexpr int32_t eeCantSubclass = 13081;
inline constexpr int32_t eeAlreadyAttached = 13082;
inline constexpr int32_t eeInvalidWindow = 13083;
inline constexpr int32_t eeNoExternalWindow = 13084;

// Subscribes the client to one message of the window; raises the errors
// above (a refused second subscription has already counted on the window).
void AttachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg);
// Removes the subscription; the window's own procedure is back once its
// last subscription goes. A window without subscriptions is left alone.
void DetachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg);
// While a subscriber is called: the message being handed out, and the
// window's previous procedure for it.
int32_t CurrentMessage();
int32_t CallOldWindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam);

} // namespace veltra
