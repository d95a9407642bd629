#pragma once
// The click handlers of the main window's menu items, by item name, as each
// file of commands lists its own. The main window connects every item to
// its handler and runs them by name for the toolbar.

#include "event_guard.h"

#include <QList>

namespace veltra {

class VORIREV;

struct MainCommand {
    const char* name;
    void (*run)(VORIREV& main);
};

// Runs a handler under the guard of its item's click handler
// ("<item>_Click").
template <void (*Run)()>
void clicked(const char* item) {
    guarded(QString::fromLatin1(item) + QStringLiteral("_Click"), Run);
}

QList<MainCommand> screenCommands();
QList<MainCommand> hostCommands();
QList<MainCommand> sessionCommands();
QList<MainCommand> reportCommands();
QList<MainCommand> queryCommands();
QList<MainCommand> signingCommands();
QList<MainCommand> favouriteCommands();
QList<MainCommand> applicationCommands();
QList<MainCommand> editCommands();
QList<MainCommand> fontCommands();
QList<MainCommand> helpCommands();

} // namespace veltra
