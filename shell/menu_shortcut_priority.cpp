#include "menu_shortcut_priority.h"

#include "command_registry.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace veltra {

bool menuItemReachable(const QAction* item) {
    if (!item->isEnabled() || !item->isVisible())
        return false;
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->menuAction() != item)
            if (!menuItemReachable(menu->menuAction()))
                return false;
    return true;
}

MenuShortcutPriority::MenuShortcutPriority(QWidget* window, const CommandRegistry& commands)
    : QObject(window), window_(window) {
    for (const QString& name : commands.itemNames()) {
        QAction* item = commands.item(name);
        if (item && !item->shortcut().isEmpty())
            items_[item->shortcut()].append(item);
    }
    qApp->installEventFilter(this);
}

bool MenuShortcutPriority::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The clipboard keys stay the field's own: its cut, copy and paste act
    // on the selection and at the caret, where the menu's clipboard items
    // take and replace the field's whole text.
    if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
        return false;
    const auto found = items_.constFind(QKeySequence(key->keyCombination()));
    if (found == items_.constEnd())
        return false;
    for (const QAction* item : *found)
        if (menuItemReachable(item)) {
            // Not claimed: the key goes on to the item's shortcut.
            event->ignore();
            return true;
        }
    return false;
}

} // namespace veltra
