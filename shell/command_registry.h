#pragma once
// Every command of the main window by its name: the menu items (top menus,
// items, separators and the template elements of item arrays) and the keyed
// buttons of its toolbars. Each one answers the same questions, enabled,
// visible, checked and picture key, so every rule that switches commands can
// be checked without showing the window.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QObject;

namespace veltra {

class CommandToolbar;
class ToolbarButton;

struct CommandState {
    bool enabled = false;
    bool visible = false;
    bool checked = false;
    QString picture; // the picture key of a toolbar button; empty for menu items
};

// A menu item's own enabled state. A hidden item reports itself disabled;
// this is the state it keeps and has again once shown.
bool menuItemEnabled(QAction* item);

class CommandRegistry {
public:
    // A menu item (a menu's own action for a menu); the action's object name
    // becomes the item's name.
    void addItem(const QString& name, QAction* action);
    // An element of an item array; element 0 is the template.
    void addElement(const QString& array, QAction* element);
    // Unloads an element added at run time (never the template, element 0):
    // it leaves its menu and the array.
    void removeElement(const QString& array, int index);
    // Loads a new element of an item array at run time (VB's Load): a copy of
    // nothing but its place, straight after the array's last element in the
    // same menu, visible, with an empty caption. Returns it.
    QAction* loadElement(const QString& array);
    void addToolbar(CommandToolbar* toolbar);

    // The menu item of a name, or nullptr.
    QAction* item(const QString& name) const;
    // The elements of an item array, from element 0.
    QList<QAction*> elements(const QString& array) const { return arrays_.value(array); }
    // The toolbar button of a key, or nullptr.
    ToolbarButton* button(const QString& key) const;
    // A menu item or toolbar button by name; error 730 (control not found)
    // when the window has none of that name.
    QObject* command(const QString& name) const;
    bool contains(const QString& name) const;

    CommandState state(const QString& name) const;
    // Menu items in the order they were added.
    QStringList itemNames() const { return order_; }

private:
    QHash<QString, QAction*> items_;
    QStringList order_;
    QHash<QString, QList<QAction*>> arrays_;
    QList<CommandToolbar*> toolbars_;
};

} // namespace veltra
