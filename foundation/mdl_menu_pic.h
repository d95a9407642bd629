#pragma once
// Pictures beside a menu item, the item found by a path of positions from
// the window's menu bar.

#include <QList>
#include <QPixmap>

class QMainWindow;

namespace veltra {

// Every position of the path but the last selects a sub-menu, the last the
// item (positions from 0, separators counted). An empty picture removes the
// item's pictures; otherwise picture shows while the item is not ticked and
// tickPicture (picture when empty) while it is. A path that leads nowhere
// changes nothing.
void set_menu_pictures(const QPixmap& picture, const QPixmap& tickPicture, QMainWindow* window,
                       const QList<int>& path);

} // namespace veltra
