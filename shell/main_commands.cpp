/*
 * Gives the rest of the client access to the main window's commands, menu items and toolbar by
 * name. These lookups go through mainWindow, which throws when the window is not loaded.
 */
#include "main_commands.h"

#include "VORIREV.h"
#include "command_registry.h"
#include "command_toolbar.h"
#include "kelet.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

VORIREV& mainWindow() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    return *main;
}

} // namespace

QObject* mainCommand(const QString& name) { return mainWindow().commands().command(name); }

QAction* mainMenuItem(const QString& name) {
    if (QAction* item = mainWindow().commands().item(name))
        return item;
    throw vb::VbError(vb::ControlNotFound, QStringLiteral("Control '%1' not found").arg(name));
}

CommandToolbar* mainToolbar() { return mainWindow().Toolbar_main; }

ToolbarButton* mainToolbarButton(const QString& key) { return mainToolbar()->Buttons(key); }

// Unlike the lookups above, returns nullptr when the main window is not loaded, so
// activeIsInputScreen then simply answers false.
QWidget* activeChildForm() {
    VORIREV* main = VORIREV::loaded();
    QMdiSubWindow* child = main ? main->mdi->currentSubWindow() : nullptr;
    return child ? child->widget() : nullptr;
}

bool activeIsInputScreen() { return qobject_cast<kelet*>(activeChildForm()) != nullptr; }

} // namespace veltra
