#include "window_update/window_update.h"

#include <QPointer>
#include <QWidget>

namespace veltra::window_update {
namespace {

QPointer<QWidget>& held() {
    static QPointer<QWidget> window;
    return window;
}

} // namespace

bool lock(QWidget* window) {
    if (!window || held())
        return false;
    held() = window;
    window->setUpdatesEnabled(false);
    return true;
}

void unlock() {
    QPointer<QWidget>& window = held();
    if (!window)
        return;
    QWidget* released = window;
    window = nullptr;
    released->setUpdatesEnabled(true);
    // Drawn at once, not asked for later: a later request may never come
    // for a window that was shown, or had its exposed parts dropped, while
    // held (the window system then keeps showing what was there before),
    // and the user's next key must meet the window as it now is.
    released->repaint();
}

QWidget* lockedWindow() { return held(); }

} // namespace veltra::window_update
