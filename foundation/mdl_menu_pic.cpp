/*
 * Follows a path of positions down from a window's menu bar and gives the item at its end one
 * picture for unticked and one for ticked.
 */
#include "mdl_menu_pic.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace veltra {

void set_menu_pictures(const QPixmap& picture, const QPixmap& tickPicture, QMainWindow* window,
                       const QList<int>& path) {
    if (!window || path.isEmpty())
        return;
    QList<QAction*> items = window->menuBar()->actions();
    // The path {2, 0, 3} opens the third menu, then the sub-menu at its first entry, and leaves
    // that one's entries in items for the last position, 3.
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const int position = path[i];
        if (position < 0 || position >= items.size() || !items[position]->menu())
            return;
        items = items[position]->menu()->actions();
    }
    const int last = path.last();
    if (last < 0 || last >= items.size())
        return;
    QAction* item = items[last];
    if (picture.isNull()) {
        item->setIcon(QIcon());
        return;
    }
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
    icon.addPixmap(tickPicture.isNull() ? picture : tickPicture, QIcon::Normal, QIcon::On);
    item->setIcon(icon);
}

} // namespace veltra
