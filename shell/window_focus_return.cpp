#include "window_focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QTimer>
#include <QWidget>

namespace veltra {
namespace {

// The windows that take part: real top-level windows, not the menus, tips
// and splash pictures that come and go without taking the keys.
bool takesPart(const QWidget* widget) {
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

// How long after one of the program's windows hid a loss of every window's
// activation is still its doing: the desktop takes the keys from a window
// that goes only once it has gone, a little later.
constexpr int kHideEchoMs = 1000;
// How long the keys may take on their way back before the program counts
// them lost to the desktop (the user went elsewhere meanwhile).
constexpr int kReturnMs = 3000;

// The watch of the main window that is there; the program has one.
QPointer<WindowFocusReturn>& current() {
    static QPointer<WindowFocusReturn> watch;
    return watch;
}

} // namespace

WindowFocusReturn::WindowFocusReturn(QWidget* main) : QObject(main), main_(main) {
    qApp->installEventFilter(this);
    current() = this;
}

bool WindowFocusReturn::keysOnTheirWayBack() {
    const WindowFocusReturn* watch = current();
    if (!watch)
        return false;
    // Asked back and not there yet, or a window went so recently that a loss
    // of every window's activation now is still its doing (see below).
    return (watch->returnAsked_.isValid() && watch->returnAsked_.elapsed() < kReturnMs) ||
           (watch->lastHide_.isValid() && watch->lastHide_.elapsed() < kHideEchoMs);
}

bool WindowFocusReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::WindowActivate && type != QEvent::WindowDeactivate && type != QEvent::Hide) ||
        !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!takesPart(widget))
        return false;
    activated_.removeAll(nullptr);
    if (type == QEvent::WindowActivate) {
        activated_.removeAll(widget);
        activated_.append(widget);
        returnAsked_.invalidate();
        return false;
    }
    if (type == QEvent::WindowDeactivate) {
        // A window that showed briefly (the busy window) may have had the
        // keys from the desktop without the program hearing of it; when it
        // went, they went with it, and the window active before loses its
        // activation only now.
        if (lastHide_.isValid() && lastHide_.elapsed() < kHideEchoMs) {
            if (!returnAsked_.isValid())
                returnAsked_.start();
            QTimer::singleShot(0, this, [this] { giveFocusBack(lastHidden_); });
        }
        return false;
    }
    // A window the desktop hid (minimised, another workspace) leaves the
    // keys where the desktop puts them.
    if (event->spontaneous())
        return false;
    lastHidden_ = widget;
    lastHide_.start();
    const bool wasActive = QApplication::activeWindow() == widget || (!activated_.isEmpty() && activated_.last() == widget);
    activated_.removeAll(widget);
    if (wasActive) {
        returnAsked_.start();
        // Asked at once, the desktop moves the keys straight from the window
        // that goes to the one that takes them, so the program is never left
        // without an active window: that would read as the user leaving the
        // program and coming back, which the host is told of (ACTIVATE).
        giveFocusBack(widget);
        // Again once the hide has run its course: the window may be shown
        // again at once, or the desktop may have given the keys elsewhere.
        QTimer::singleShot(0, this, [this, gone = QPointer<QWidget>(widget)] { giveFocusBack(gone); });
    }
    return false;
}

void WindowFocusReturn::giveFocusBack(const QPointer<QWidget>& gone) {
    if (gone && gone->isVisible())
        return;
    if (QWidget* active = QApplication::activeWindow(); active && active != gone && active->isVisible())
        return;
    QWidget* target = nullptr;
    for (auto w = activated_.crbegin(); w != activated_.crend() && !target; ++w)
        if (*w && *w != gone && (*w)->isVisible())
            target = *w;
    if (!target && main_->isVisible())
        target = main_;
    if (!target)
        return;
    // The desktop may still hold the keys on that window while the program
    // counts none active: asking the desktop again changes nothing then, so
    // the program takes its own count back in line.
    if (QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == target->windowHandle())
        QApplication::setActiveWindow(target);
    else
        target->activateWindow();
}

} // namespace veltra
