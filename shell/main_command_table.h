#pragma once
// The click handlers of the main window's menu items, by item name, as each
// file of commands lists its own. The main window connects every item to
// its handler and runs them by name for the toolbar.

#include <QList>

namespace veltra {

class VORIREV;

struct MainCommand {
    const char* name;
    void (*run)(VORIREV& main);
};

QList<MainCommand> screenCommands();
QList<MainCommand> hostCommands();
QList<MainCommand> sessionCommands();
QList<MainCommand> reportCommands();
QList<MainCommand> queryCommands();
QList<MainCommand> signingCommands();
QList<MainCommand> favouriteCommands();
QList<MainCommand> applicationCommands();

} // namespace veltra
