#include "input_lock/input_lock.h"

#include "keyboard/key_watch.h"
#include "keyboard/virtual_keys.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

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

struct Hook {
    IWindowsHook* handler;
    int32_t type;
    bool operator==(const Hook&) const = default;
};

// Locks asked for before the application exists (or after it ended) are
// kept here, so isLocked tells the truth either way.
struct State {
    bool keyboard = false;
    bool mouse = false;
    int suspended = 0;
    bool waitCursorShown = false;
    std::vector<Hook> hooks;
};

State& state() {
    static State s;
    return s;
}

bool hasHooks(int32_t type) {
    const std::vector<Hook>& hooks = state().hooks;
    return std::any_of(hooks.begin(), hooks.end(), [type](const Hook& h) { return h.type == type; });
}

// Hands the record to every handler of the type; true when one of them
// consumed the event. A handler may install or remove hooks meanwhile.
bool callHooks(int32_t type, const HookRecord& record) {
    const std::vector<Hook> hooks = state().hooks;
    bool consume = false;
    for (const Hook& h : hooks) {
        const std::vector<Hook>& now = state().hooks;
        if (h.type != type || std::find(now.begin(), now.end(), h) == now.end())
            continue;
        bool c = false;
        h.handler->IWindowsHook_HookProc(type, 0, 0, record, c);
        consume = consume || c;
    }
    return consume;
}

uint32_t mouseMessage(QEvent::Type type, Qt::MouseButton button) {
    const bool down = type != QEvent::MouseButtonRelease;
    switch (button) {
    case Qt::LeftButton: return down ? kLeftButtonDown : kLeftButtonUp;
    case Qt::RightButton: return down ? kRightButtonDown : kRightButtonUp;
    case Qt::MiddleButton: return down ? kMiddleButtonDown : kMiddleButtonUp;
    default: return 0;
    }
}

// The journal's record of an input event; message 0 for one it does not
// journal.
HookRecord journalRecord(QObject* watched, QEvent* event) {
    HookRecord r;
    r.window = watched;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key held down is released once, when the user lets it go;
        // window systems that repeat it by a release and a press mark those.
        if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease)
            break;
        const int virtualKey = keyboard::virtualKeyOf(*key);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // A key with Alt held (and no Ctrl) is a system key, and so is Alt.
        const bool system = virtualKey == keyboard::vk::Menu ||
                            ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier));
        const bool down = event->type() == QEvent::KeyPress;
        r.message = down ? (system ? kSysKeyDown : kKeyDown) : (system ? kSysKeyUp : kKeyUp);
        r.paramL = uint32_t(virtualKey & 0xFF) | uint32_t(keyboard::scanCodeOf(virtualKey) & 0xFF) << 8;
        r.paramH = 1;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        r.message = mouseMessage(event->type(), mouse->button());
        const QPoint p = mouse->globalPosition().toPoint();
        r.paramL = uint32_t(p.x());
        r.paramH = uint32_t(p.y());
        break;
    }
    case QEvent::Wheel: {
        const QPoint p = static_cast<QWheelEvent*>(event)->globalPosition().toPoint();
        r.message = kMouseWheel;
        r.paramL = uint32_t(p.x());
        r.paramH = uint32_t(p.y());
        break;
    }
    default: break;
    }
    return r;
}

class InputFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ApplicationStateChange) {
            // The window system took the input away: a journal ends.
            const auto* change = static_cast<QApplicationStateChangeEvent*>(event);
            if (change->applicationState() != Qt::ApplicationActive && hasHooks(kGetMessage))
                callHooks(kGetMessage, HookRecord{.message = kCancelJournal, .window = watched});
            return QObject::eventFilter(watched, event);
        }
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            keyboard::noteKeyEvent(*static_cast<QKeyEvent*>(event)); // the modifiers held, for the hooks
        if (hasHooks(kJournalRecord) && sight_.isFirst(*event)) {
            const HookRecord record = journalRecord(watched, event);
            if (record.message != 0 && callHooks(kJournalRecord, record))
                return true;
        }
        const State& s = state();
        if (s.suspended > 0)
            return QObject::eventFilter(watched, event);
        // Shortcut events are swallowed with the keys, so no shortcut or menu
        // accelerator fires on a locked keyboard either.
        return (s.keyboard && isKeyboardEvent(type)) || (s.mouse && isMouseEvent(type));
    }

private:
    keyboard::FirstSight sight_;
};

void releaseAll();

// The one filter, installed on the application with the first lock or hook
// and left there (idle while nothing is locked), so a lock or unlock inside
// an event handler never changes the application's filter list under it.
void ensureFilter() {
    static QPointer<InputFilter> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app)
        return;
    filter = new InputFilter(app);
    app->installEventFilter(filter);
    QObject::connect(app, &QCoreApplication::aboutToQuit, filter, &releaseAll);
    // The hooks read the modifiers and lock keys the keyboard layer follows.
    keyboard::watchKeyEvents();
}

// The wait cursor goes with a mouse lock that acts.
void showWaitCursor() {
    State& s = state();
    const bool wanted = s.mouse && s.suspended == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (wanted == s.waitCursorShown)
        return;
    if (wanted)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    s.waitCursorShown = wanted;
}

void apply() {
    const State& s = state();
    if (s.keyboard || s.mouse)
        ensureFilter();
    showWaitCursor();
}

void releaseAll() {
    State& s = state();
    s.keyboard = false;
    s.mouse = false;
    apply();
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

void InstallHook(IWindowsHook* handler, int32_t eType) {
    std::vector<Hook>& hooks = state().hooks;
    const Hook hook{handler, eType};
    if (handler && std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
        hooks.push_back(hook);
    ensureFilter();
}

void RemoveHook(IWindowsHook* handler, int32_t eType) {
    std::vector<Hook>& hooks = state().hooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), Hook{handler, eType}), hooks.end());
}

} // namespace veltra::input_lock
