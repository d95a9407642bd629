#pragma once
// How the input screen's procedures report a fault: under their own names,
// through the client's one reporter, and the screen goes on.

#include "StackModule.h"
#include "event_guard.h"

#include <utility>

namespace veltra {

// The procedure's name is made into a text only when a fault is reported:
// the grid's cells pass through several procedures each. Fatal: the fault
// window shows the fault, else the plain notice.
template <bool Fatal, class Handler>
void reported_with(const char* procedure, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        guarded(QString::fromLatin1(procedure), [] { throw; }, Fatal);
    }
}

template <class Handler>
void reported(const char* procedure, Handler&& handler) {
    reported_with<false>(procedure, std::forward<Handler>(handler));
}

// The same, with the procedure's entry and exit in the call-trace log.
template <class Handler>
void traced(const char* procedure, Handler&& handler) {
    const QString name = QString::fromLatin1(procedure);
    const StackScope trace(name);
    guarded(name, std::forward<Handler>(handler), false);
}

} // namespace veltra
