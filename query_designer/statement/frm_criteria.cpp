/*
 * Passes the events of watched objects to the handlers registered for them, in order of
 * registration, until one takes the event by returning true.
 */
#include "statement/frm_criteria.h"

#include <QEvent>

namespace veltra::qry {

void EventRelay::watch(QObject* object, Handler handler) {
    handlers_.emplace_back(object, std::move(handler));
    object->installEventFilter(this);
}

bool EventRelay::eventFilter(QObject* watched, QEvent* event) {
    for (const auto& [object, handler] : handlers_)
        if (object == watched && handler(event))
            return true;
    return QObject::eventFilter(watched, event);
}

} // namespace veltra::qry
