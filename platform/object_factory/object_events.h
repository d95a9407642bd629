#pragma once
// The one generic event of a control a window added at run time: every event
// the control raises reaches the window's handler as the event's name and its
// arguments, and the window dispatches it by name. Events are the control's
// Qt signals; only those its own classes declare count, not the ones every
// Qt object or widget has.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

namespace veltra {

using ObjectEventHandler = std::function<void(const QString& name, const QVariantList& params)>;

// Forwards the control's events to handler, synchronously, while the control
// lives. The forwarding object is a child of the control and goes with it;
// deleting it earlier ends the forwarding.
QObject* connectObjectEvents(QObject* control, ObjectEventHandler handler);

} // namespace veltra
