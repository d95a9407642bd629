#pragma once
// What the command-state operations share: their fault label and the
// setter by command name.

#include "main_commands.h"
#include "mdl_screen_event.h"

#include <QString>

namespace veltra::screen_events {

// "operation--- mdl_screen_event".
inline QString label(const char* operation) {
    return QString::fromLatin1(operation) + QStringLiteral("--- mdl_screen_event");
}

// screen_event on the main window's command of that name.
inline void set(const char* kind, const char* name, bool value) {
    screen_event(QString::fromLatin1(kind), mainCommand(QString::fromLatin1(name)), value);
}

} // namespace veltra::screen_events
