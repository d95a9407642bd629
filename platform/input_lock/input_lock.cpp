#include "input_lock/input_lock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace veltra::input_lock {
namespace {

bool isKeyboardEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool isMouseEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

class InputFilter : public QObject {
public:
    using QObject::QObject;
    bool keyboard = false;
    bool mouse = false;
    int suspended = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (suspended > 0)
            return QObject::eventFilter(watched, event);
        // Shortcut events are swallowed with the keys, so no shortcut or menu
        // accelerator fires on a locked keyboard either.
        const QEvent::Type type = event->type();
        return (keyboard && isKeyboardEvent(type)) || (mouse && isMouseEvent(type));
    }
};

// The one filter, installed on the application with the first lock and left
// there (idle while nothing is locked), so a lock or unlock inside an event
// handler never changes the application's filter list under it.
QPointer<InputFilter>& theFilter() {
    static QPointer<InputFilter> filter;
    return filter;
}

// Locks asked for before the application exists (or after it ended) are
// kept here, so isLocked tells the truth either way.
struct State {
    bool keyboard = false;
    bool mouse = false;
    int suspended = 0;
};
State& state() {
    static State s;
    return s;
}

void apply() {
    const State& s = state();
    QCoreApplication* app = QCoreApplication::instance();
    QPointer<InputFilter>& filter = theFilter();
    const bool wanted = s.keyboard || s.mouse;
    if (wanted && !filter && app) {
        filter = new InputFilter(app);
        app->installEventFilter(filter);
    }
    if (filter) {
        filter->keyboard = s.keyboard;
        filter->mouse = s.mouse;
        filter->suspended = s.suspended;
    }
}

bool& flag(Kind kind) { return kind == Kind::Keyboard ? state().keyboard : state().mouse; }

} // namespace

void lock(Kind kind) {
    if (flag(kind))
        return;
    flag(kind) = true;
    apply();
}

void unlock(Kind kind) {
    if (!flag(kind))
        return;
    flag(kind) = false;
    apply();
}

bool isLocked(Kind kind) { return flag(kind); }

Suspension::Suspension() {
    ++state().suspended;
    apply();
}

Suspension::~Suspension() {
    --state().suspended;
    apply();
}

} // namespace veltra::input_lock
