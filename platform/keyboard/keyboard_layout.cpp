#include "keyboard/keyboard_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <bitset>

namespace veltra::keyboard {
namespace {

struct State {
    uint32_t layout = kEnglishLayout;
    std::bitset<256> toggled;
};

State& state() {
    static State s;
    return s;
}

// The Qt key of a virtual-key code: the lock keys, and letters and digits,
// whose virtual-key codes are their upper-case characters.
Qt::Key qtKey(int virtualKey) {
    switch (virtualKey) {
    case kCapsLock: return Qt::Key_CapsLock;
    case kNumLock: return Qt::Key_NumLock;
    case kScrollLock: return Qt::Key_ScrollLock;
    default: break;
    }
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return Qt::Key(virtualKey);
    return Qt::Key_unknown;
}

} // namespace

void activateLayout(uint32_t layout) { state().layout = layout; }

uint32_t activeLayout() { return state().layout; }

void toggleLockKey(int virtualKey) {
    const int vk = virtualKey & 0xFF;
    state().toggled.flip(vk);
    QWidget* target = qobject_cast<QApplication*>(QCoreApplication::instance())
                          ? QApplication::focusWidget()
                          : nullptr;
    const Qt::Key key = qtKey(vk);
    if (!target || key == Qt::Key_unknown)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

bool isToggled(int virtualKey) { return state().toggled.test(virtualKey & 0xFF); }

} // namespace veltra::keyboard
