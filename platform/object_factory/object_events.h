#pragma once
// Controls a window adds to its controls at run time: made by programmatic
// identifier, named, placed in the window, and reporting through one generic
// event: every event the control raises reaches the window's handler as the
// event's name and its arguments, and the window dispatches it by name.
// Events are the control's Qt signals; only those its own classes declare
// count, not the ones every Qt object or widget has.

#include "vb/vb_values.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>

namespace veltra {

// The handler may change the arguments the control passes by reference: what
// it leaves in params goes back to the control when it returns (a key code
// set to 0, say, that the control then drops).
using ObjectEventHandler = std::function<void(const QString& name, QVariantList& params)>;

// Forwards the control's events to handler, synchronously, while the control
// lives. The forwarding object is a child of the control and goes with it;
// deleting it earlier ends the forwarding.
QObject* connectObjectEvents(QObject* control, ObjectEventHandler handler);

// Adds a control to the container's controls under a name, its events going
// to handler. A run-time error 429 when the identifier makes no control.
QWidget* addControl(const QString& progId, const QString& name, QWidget* container, ObjectEventHandler handler);

// The same, for the control's own class: a type mismatch (13) when the
// identifier makes a control of another class.
template <class T>
T* addControlAs(const QString& progId, const QString& name, QWidget* container, ObjectEventHandler handler) {
    QWidget* control = addControl(progId, name, container, std::move(handler));
    T* typed = qobject_cast<T*>(control);
    if (!typed) {
        delete control;
        throw vb::VbError(vb::TypeMismatch);
    }
    return typed;
}

} // namespace veltra
