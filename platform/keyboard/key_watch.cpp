#include "keyboard/key_watch.h"

#include "keyboard/key_sender.h"
#include "keyboard/keyboard_layout.h"
#include "keyboard/virtual_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace veltra::keyboard {
namespace {

int slotOf(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress: return 0;
    case QEvent::KeyRelease: return 1;
    case QEvent::ShortcutOverride: return 2;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return 3;
    case QEvent::MouseButtonRelease: return 4;
    case QEvent::Wheel: return 5;
    default: return -1;
    }
}

// The slots a first sight empties: the other half of a press and release.
void forgetOthers(std::array<int, 2>& out, int slot) {
    switch (slot) {
    case 0: out = {1, -1}; break;
    case 1: out = {0, 2}; break;
    case 2: out = {1, -1}; break;
    case 3: out = {4, -1}; break;
    case 4: out = {3, -1}; break;
    default: out = {-1, -1}; break;
    }
}

// The text of a key event is set where Qt keeps it: the watch changes the
// event in place, so every receiver of it, and every filter after the
// watch, sees the same character.
struct KeyEventText : QKeyEvent {
    static QString QKeyEvent::*member() { return &KeyEventText::m_text; }
};

void setText(QKeyEvent& event, const QString& text) { event.*KeyEventText::member() = text; }

// While the client types Hebrew itself: an unshifted key that typed a Latin
// character types the Hebrew layout's character of that key.
void typeHebrew(QKeyEvent& event) {
    if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const QString text = event.text();
    if (text.size() != 1 || text[0].unicode() <= 0x20 || text[0].unicode() >= 0x7F || text[0].isUpper())
        return;
    const QChar hebrew = characterOfKey(virtualKeyOf(event), false, kHebrewLayout);
    if (!hebrew.isNull() && hebrew != text[0])
        setText(event, QString(hebrew));
}

struct Watch {
    FirstSight sight;
    Qt::KeyboardModifiers held;
};

Watch& watch() {
    static Watch w;
    return w;
}

class KeyWatchFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            noteKeyEvent(*static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }
};

Qt::KeyboardModifier modifierOfQtKey(int key) {
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

bool FirstSight::isFirst(const QEvent& event) {
    const int slot = slotOf(event.type());
    if (slot < 0)
        return true;
    Seen now;
    now.event = &event;
    now.type = event.type();
    if (event.isInputEvent()) {
        const auto& input = static_cast<const QInputEvent&>(event);
        now.timestamp = input.timestamp();
        now.modifiers = int(input.modifiers());
    }
    if (slot <= 2)
        now.detail = static_cast<const QKeyEvent&>(event).key();
    else if (slot <= 4)
        now.detail = int(static_cast<const QMouseEvent&>(event).button());
    else
        now.detail = static_cast<const QWheelEvent&>(event).angleDelta().y();
    Seen& last = seen_[size_t(slot)];
    if (last.event == now.event && last.type == now.type && last.timestamp == now.timestamp &&
        last.detail == now.detail && last.modifiers == now.modifiers)
        return false;
    last = now;
    std::array<int, 2> others;
    forgetOthers(others, slot);
    for (int other : others)
        if (other >= 0)
            seen_[size_t(other)] = Seen{};
    return true;
}

void watchKeyEvents() {
    static QPointer<KeyWatchFilter> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app)
        return;
    filter = new KeyWatchFilter(app);
    app->installEventFilter(filter);
}

void noteKeyEvent(QKeyEvent& event) {
    Watch& w = watch();
    if (!w.sight.isFirst(event))
        return;
    const bool press = event.type() == QEvent::KeyPress;
    Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Window systems differ in whether a modifier key's own event counts
    // it; its press holds it and its release lets it go.
    if (const Qt::KeyboardModifier own = modifierOfQtKey(event.key()); own != Qt::NoModifier)
        held.setFlag(own, press);
    w.held = held;
    if (isTypingInjected())
        return; // the client's own typing is typed as it was built
    if (press && !event.isAutoRepeat()) {
        switch (event.key()) {
        case Qt::Key_CapsLock: noteLockKeyPressed(kCapsLock); break;
        case Qt::Key_NumLock: noteLockKeyPressed(kNumLock); break;
        case Qt::Key_ScrollLock: noteLockKeyPressed(kScrollLock); break;
        default: break;
        }
    }
    if (activeLayout() == kHebrewLayout && !windowSystemSwitchesLanguage())
        typeHebrew(event);
}

Qt::KeyboardModifiers heldModifiers() { return watch().held; }

} // namespace veltra::keyboard
