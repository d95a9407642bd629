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
    window->setUpdatesEnabled(true);
    window->update();
    window = nullptr;
}

QWidget* lockedWindow() { return held(); }

} // namespace veltra::window_update
