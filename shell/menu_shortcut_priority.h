#pragma once
// The keys of the main window's menu items reach their items while a text
// field has the focus. A line edit claims some of them for its own editing
// (Ctrl+Y as redo, Ctrl+Z as undo, Ctrl+U, Ctrl+E and the like on this
// desktop); the menu's command is what the user asked for, so while an
// item of that key can run, the field gives the key up.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace veltra {

class CommandRegistry;

class MenuShortcutPriority : public QObject {
public:
    // Watches the keys typed in the window (its child windows included) for
    // the shortcuts of the registry's items as they are now.
    MenuShortcutPriority(QWidget* window, const CommandRegistry& commands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QHash<QKeySequence, QList<QAction*>> items_;
};

// Whether a menu item can run now: it and every menu it lies in are
// enabled and visible.
bool menuItemReachable(const QAction* item);

} // namespace veltra
