#pragma once
// The main window's menu bar: every menu and item in bar order with its
// built-in caption, shortcut and starting state, each registered under its
// name. The built-in captions stay known, so an item whose caption file has
// no text for the interface language shows its built-in one.

#include <QHash>
#include <QString>

class QMenuBar;

namespace veltra {

class CommandRegistry;

class MainMenu {
public:
    // Fills the bar and registers every menu, item and separator.
    void build(QMenuBar* bar, CommandRegistry& registry);
    // The built-in caption of an item; empty for an unknown name.
    QString designCaption(const QString& name) const { return captions_.value(name); }

private:
    QHash<QString, QString> captions_;
};

} // namespace veltra
