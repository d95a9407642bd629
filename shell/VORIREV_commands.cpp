// The main window's menu items and toolbar buttons joined to their click
// handlers.

#include "VORIREV.h"

#include "command_toolbar.h"
#include "event_guard.h"
#include "main_command_table.h"

#include <QAction>
#include <QHash>
#include <QMenu>

namespace veltra {
namespace {

// Built on the first call and kept for the life of the program. Names must be unique across the
// lists, since a later insert replaces an earlier handler of the same name.
const QHash<QString, void (*)(VORIREV&)>& commandTable() {
    static const QHash<QString, void (*)(VORIREV&)> table = [] {
        QHash<QString, void (*)(VORIREV&)> t;
        for (const QList<MainCommand>& list : {screenCommands(), hostCommands(), sessionCommands(), reportCommands(), queryCommands(), signingCommands(), favouriteCommands(), applicationCommands(), editCommands(), fontCommands(), helpCommands()})
            for (const MainCommand& c : list)
                t.insert(QString::fromLatin1(c.name), c.run);
        return t;
    }();
    return table;
}

// The index of an element of an item array, or -1.
int elementIndex(const CommandRegistry& commands, const QString& array, const QAction* action) {
    // The const_cast only lets the pointer be compared with the list's elements; the action is not
    // changed.
    return int(commands.elements(array).indexOf(const_cast<QAction*>(action)));
}

} // namespace

// True means that a handler was found and called, not that it succeeded.
bool VORIREV::runCommand(const QString& name) {
    const auto handler = commandTable().constFind(name);
    if (handler == commandTable().constEnd())
        return false;
    (*handler)(*this);
    return true;
}

// Call once, after the menus and both toolbars exist: a second call would connect each handler
// again and run it twice per click.
void VORIREV::connectCommands() {
    for (auto c = commandTable().constBegin(); c != commandTable().constEnd(); ++c) {
        QAction* item = commands_.item(c.key());
        // A command without a menu item is left unconnected but can still be run by name through
        // runCommand.
        if (!item)
            continue;
        const QString name = c.key();
        if (QMenu* menu = item->menu())
            // A menu's handler runs as it opens.
            connect(menu, &QMenu::aboutToShow, this, [this, name] { runCommand(name); });
        else
            connect(item, &QAction::triggered, this, [this, name] { runCommand(name); });
    }

    // The elements of the query lists come and go while the program runs:
    // a chosen element is found in its array by the menu it lies in.
    struct QueryList {
        const char* menu;
        const char* array;
        void (VORIREV::*run)(int16_t);
    };
    // The first and third lists share one handler although their arrays differ. The null entry
    // stands for f_sheilta_last_three_Click, called directly below.
    static constexpr QueryList kQueryLists[] = {
        {"f_sheilta", "f_sheilta_1_i", &VORIREV::f_sheilta_1_i_Click},
        {"f_sheilta_trying", "f_sheilta_2_i", &VORIREV::f_sheilta_2_i_Click},
        {"f_sheilta_b", "f_sheilta_3_i", &VORIREV::f_sheilta_1_i_Click},
        {"f_sadot", "f_sheilta_last_three", nullptr},
    };
    for (const QueryList& list : kQueryLists) {
        // Each of these four items must exist and already have its menu.
        QMenu* menu = commands_.item(QString::fromLatin1(list.menu))->menu();
        const QString array = QString::fromLatin1(list.array);
        const auto run = list.run;
        // QMenu::triggered fires for whatever is chosen in the menu or its submenus, so choices
        // outside the array are dropped by the index test. The position is looked up at the click,
        // because it shifts as elements come and go.
        connect(menu, &QMenu::triggered, this, [this, array, run](QAction* chosen) {
            const int index = elementIndex(commands_, array, chosen);
            if (index < 0)
                return;
            if (run)
                (this->*run)(int16_t(index));
            else
                f_sheilta_last_three_Click(int16_t(index));
        });
    }

    connect(Toolbar_main, &CommandToolbar::ButtonClick, this, &VORIREV::Toolbar_main_ButtonClick);
    connect(Toolbar_main, &CommandToolbar::ButtonMenuClick, this, &VORIREV::Toolbar_main_ButtonMenuClick);
    connect(Toolbar_applications, &CommandToolbar::ButtonClick, this, &VORIREV::Toolbar_applications_ButtonClick);
    connect(Toolbar_applications, &CommandToolbar::MouseDown, this, &VORIREV::Toolbar_applications_MouseDown);
    // Last, as it only adjusts a button and needs none of the connections.
    offerCalculator();
}

} // namespace veltra
