#pragma once
// The main window's commands as the rest of the client reaches them by
// name. Each is a run-time error when the main window is not loaded (91)
// or has no command of that name (730; a toolbar key the main toolbar lacks
// is 35601).

#include <QString>

class QAction;
class QObject;
class QWidget;

namespace veltra {

class CommandToolbar;
class ToolbarButton;

QObject* mainCommand(const QString& name);
QAction* mainMenuItem(const QString& name);
// Toolbar_main, and its button of a key.
CommandToolbar* mainToolbar();
ToolbarButton* mainToolbarButton(const QString& key);

// The main window's active child window, or nullptr.
QWidget* activeChildForm();
// Whether the active child is an input screen (kelet::active() reaches it).
bool activeIsInputScreen();

} // namespace veltra
