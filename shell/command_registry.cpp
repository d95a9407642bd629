/*
 * Keeps menu actions and toolbar buttons findable by name, a menu item winning over a button of
 * the same name. An item array is entered under one name that stands for its first element, while
 * the full list is kept beside it. The registry holds plain pointers and deletes an action only in
 * removeElement.
 */
#include "command_registry.h"

#include "command_toolbar.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

namespace veltra {

bool menuItemEnabled(QAction* item) {
    if (item->isVisible())
        return item->isEnabled();
    // Showing the item for a moment reveals its own enabled state; with signals blocked, nothing
    // connected to the action notices the change.
    const QSignalBlocker quiet(item);
    item->setVisible(true);
    const bool enabled = item->isEnabled();
    item->setVisible(false);
    return enabled;
}

void CommandRegistry::addItem(const QString& name, QAction* action) {
    action->setObjectName(name);
    // Adding a name again replaces the action but keeps its first place in the order.
    if (!items_.contains(name))
        order_.append(name);
    items_.insert(name, action);
}

void CommandRegistry::addElement(const QString& array, QAction* element) {
    QList<QAction*>& list = arrays_[array];
    if (list.isEmpty())
        addItem(array, element);
    else
        element->setObjectName(array);
    list.append(element);
}

void CommandRegistry::removeElement(const QString& array, int index) {
    QList<QAction*>& list = arrays_[array];
    // An unknown array gives an empty list, so it fails this test as well. Index 0 must stay
    // because items_ points to it.
    if (index < 1 || index >= list.size())
        throw vb::VbError(vb::ControlNotFound);
    // Deleting the action also takes it out of its menu. Later elements move down by one index.
    delete list.takeAt(index);
}

QAction* CommandRegistry::loadElement(const QString& array) {
    const QList<QAction*>& list = arrays_[array];
    if (list.isEmpty())
        throw vb::VbError(vb::ControlNotFound);
    QAction* last = list.last();
    auto* menu = qobject_cast<QMenu*>(last->parent());
    if (!menu)
        throw vb::VbError(vb::ControlNotFound);
    auto* element = new QAction(menu);
    QAction* before = nullptr;
    {
        // The array's last element stands at the menu's end, as a rule. No
        // copy of the menu's list is held while it grows.
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.lastIndexOf(last);
        // A null here makes insertAction append at the menu's end.
        before = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    }
    menu->insertAction(before, element);
    addElement(array, element);
    return element;
}

void CommandRegistry::addToolbar(CommandToolbar* toolbar) { toolbars_.append(toolbar); }

QAction* CommandRegistry::item(const QString& name) const { return items_.value(name); }

ToolbarButton* CommandRegistry::button(const QString& key) const {
    // Toolbars are searched in the order they were added, and the first match wins.
    for (CommandToolbar* toolbar : toolbars_)
        if (ToolbarButton* b = toolbar->findButton(key))
            return b;
    return nullptr;
}

QObject* CommandRegistry::command(const QString& name) const {
    if (QAction* a = item(name))
        return a;
    if (ToolbarButton* b = button(name))
        return b;
    throw vb::VbError(vb::ControlNotFound, QStringLiteral("Control '%1' not found").arg(name));
}

bool CommandRegistry::contains(const QString& name) const { return item(name) || button(name); }

CommandState CommandRegistry::state(const QString& name) const {
    CommandState s;
    if (QAction* a = item(name)) {
        s.enabled = menuItemEnabled(a);
        s.visible = a->isVisible();
        s.checked = a->isChecked();
    } else if (ToolbarButton* b = button(name)) {
        s.enabled = b->Enabled();
        s.visible = b->Visible();
        s.picture = b->Image();
    } else {
        command(name); // reports the missing name
    }
    return s;
}

} // namespace veltra
