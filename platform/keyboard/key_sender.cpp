#include "keyboard/key_sender.h"

#include "keyboard/key_watch.h"
#include "keyboard/keyboard_layout.h"
#include "keyboard/virtual_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>

// Qt's own entry for a key typed into a window, the one its test library
// types with: the event goes through the window's shortcuts and is then
// delivered as the window system's key events are.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace veltra::keyboard {
namespace {

struct Typing {
    std::deque<KeyboardInput> queued;
    bool deliveryPlanned = false;
    int injecting = 0;
    // Shift, Ctrl and Alt held by the records typed so far.
    Qt::KeyboardModifiers held;
};

Typing& typing() {
    static Typing t;
    return t;
}

Qt::KeyboardModifier modifierOfVirtualKey(int virtualKey) {
    switch (virtualKey) {
    case vk::Shift: return Qt::ShiftModifier;
    case vk::Control: return Qt::ControlModifier;
    case vk::Menu: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

bool isLockKey(int virtualKey) {
    return virtualKey == kCapsLock || virtualKey == kNumLock || virtualKey == kScrollLock;
}

// The text a virtual key types with the modifiers held.
QString textOfKey(int virtualKey, Qt::KeyboardModifiers held) {
    const bool ctrl = held & Qt::ControlModifier;
    const bool alt = held & Qt::AltModifier;
    if (alt)
        return QString();
    if (ctrl) {
        // Ctrl with a letter types its control character, as the window
        // systems give it.
        if (virtualKey >= 'A' && virtualKey <= 'Z')
            return QString(QChar(virtualKey - 'A' + 1));
        return QString();
    }
    switch (virtualKey) {
    case vk::Back: return QStringLiteral("\b");
    case vk::Tab: return QStringLiteral("\t");
    case vk::Return: return QStringLiteral("\r");
    case vk::Escape: return QStringLiteral("\x1b");
    case vk::Delete: return QStringLiteral("\x7f");
    case 106: return QStringLiteral("*");
    case 107: return QStringLiteral("+");
    case 109: return QStringLiteral("-");
    case 110: return QStringLiteral(".");
    case 111: return QStringLiteral("/");
    default: break;
    }
    if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9)
        return QString(QChar('0' + virtualKey - vk::Numpad0));
    const uint32_t layout = activeLayout();
    bool shift = held & Qt::ShiftModifier;
    if (followsCapsLock(virtualKey, layout) && isToggled(kCapsLock))
        shift = !shift;
    const QChar c = characterOfKey(virtualKey, shift, layout);
    return c.isNull() ? QString() : QString(c);
}

// The window the focus is in, as the window system would pick it.
QWindow* focusedWindow() {
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    if (widget)
        if (QWindow* w = widget->window()->windowHandle())
            return w;
    return QGuiApplication::focusWindow();
}

void deliver(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWindow* window = focusedWindow();
    if (!window)
        return; // no window of the client has the focus: the keys go nowhere
    Typing& t = typing();
    ++t.injecting;
    qt_handleKeyEvent(window, type, key, modifiers, text, false, 1);
    --t.injecting;
}

void typeRecord(const KeyboardInput& record) {
    Typing& t = typing();
    const bool up = record.dwFlags & kKeyUp;
    const QEvent::Type type = up ? QEvent::KeyRelease : QEvent::KeyPress;
    if (record.dwFlags & kUnicode) {
        const QChar c(record.wScan);
        deliver(type, c.toUpper().unicode(), t.held, QString(c));
        return;
    }
    const int virtualKey = record.wVk;
    if (const Qt::KeyboardModifier own = modifierOfVirtualKey(virtualKey); own != Qt::NoModifier) {
        // The press counts the key as held, the release still does.
        if (!up)
            t.held |= own;
        const Qt::KeyboardModifiers modifiers = t.held;
        if (up)
            t.held &= ~own;
        deliver(type, qtKeyOf(virtualKey), modifiers, QString());
        return;
    }
    if (isLockKey(virtualKey) && !up)
        typeLockKey(virtualKey);
    const Qt::Key key = qtKeyOf(virtualKey);
    const QString text = textOfKey(virtualKey, t.held);
    if (key == Qt::Key_unknown && text.isEmpty())
        return; // no key of this keyboard has that code
    Qt::KeyboardModifiers modifiers = t.held;
    if (isKeypadKey(virtualKey))
        modifiers |= Qt::KeypadModifier;
    deliver(type, key, modifiers, text);
}

void typeQueued() {
    Typing& t = typing();
    t.deliveryPlanned = false;
    // Records queued while these are typed (by a handler of one of them)
    // follow them.
    while (!t.queued.empty()) {
        const KeyboardInput record = t.queued.front();
        t.queued.pop_front();
        typeRecord(record);
    }
}

} // namespace

uint32_t sendInput(const std::vector<KeyboardInput>& records) {
    watchKeyEvents();
    Typing& t = typing();
    t.queued.insert(t.queued.end(), records.begin(), records.end());
    if (!t.deliveryPlanned && !t.queued.empty() && QCoreApplication::instance()) {
        t.deliveryPlanned = true;
        QTimer::singleShot(0, QCoreApplication::instance(), &typeQueued);
    }
    return uint32_t(records.size());
}

void typeNow(const std::vector<KeyboardInput>& records) {
    watchKeyEvents();
    Typing& t = typing();
    t.queued.insert(t.queued.end(), records.begin(), records.end());
    typeQueued();
}

void pressKey(int virtualKey, Qt::KeyboardModifiers modifiers) {
    std::vector<KeyboardInput> records;
    const std::pair<Qt::KeyboardModifier, uint16_t> modifierKeys[] = {
        {Qt::ShiftModifier, vk::Shift}, {Qt::ControlModifier, vk::Control}, {Qt::AltModifier, vk::Menu}};
    for (const auto& [modifier, key] : modifierKeys)
        if (modifiers & modifier)
            records.push_back({.wVk = key});
    records.push_back({.wVk = uint16_t(virtualKey)});
    records.push_back({.wVk = uint16_t(virtualKey), .dwFlags = kKeyUp});
    for (const auto& [modifier, key] : modifierKeys)
        if (modifiers & modifier)
            records.push_back({.wVk = key, .dwFlags = kKeyUp});
    typeNow(records);
}

bool isTypingInjected() { return typing().injecting > 0; }

} // namespace veltra::keyboard
