/*
 * Forwards each call unchanged to the free function of the same name.
 */
#include "GSubclass.h"

#include "MSubclass.h"

namespace veltra {

void GSubclass::AttachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg) {
    // The namespace must be written out: the bare name would find this method and call itself
    // without end.
    veltra::AttachMessage(client, hWnd, iMsg);
}

void GSubclass::DetachMessage(ISubclass* client, int32_t hWnd, int32_t iMsg) {
    veltra::DetachMessage(client, hWnd, iMsg);
}

int32_t GSubclass::CurrentMessage() const { return veltra::CurrentMessage(); }

int32_t GSubclass::CallOldWindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam) {
    return veltra::CallOldWindowProc(hWnd, iMsg, wParam, lParam);
}

} // namespace veltra
