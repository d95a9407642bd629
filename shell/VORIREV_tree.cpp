// What the main window does for the menu tree: the refresh of the menu and
// the favourites bar, which the user drags onto the tree window to dock it
// on a side.

#include "VORIREV.h"

#include "Tree.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_session.h"
#include "session_state.h"
#include "station_settings.h"
#include "twips_place.h"

#include "flex_grid.h"
#include "folders/folders.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QDrag>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>

namespace veltra {

void VORIREV::RefreshTree(bool flag) {
    guarded(QStringLiteral("RefreshTree"), [&] {
        sessionState().sw_tipul_open = flag;
        if (Tree* tree = Tree::loaded()) {
            tree->init_flex_tree();
            // Out of sight until the fresh menu is laid out.
            setTwips(tree->flex_tree, "Width", 0);
            setTwips(tree->flex_tree, "Left", -500);
        }
        // The link opens again; the host's version and the login follow as
        // at the start, and the host sends the menu.
        start_edit_menu();
    });
}

void VORIREV::setPicBarFavAlign(int align) {
    if (align < AlignTop || align > AlignRight)
        return;
    picBarFavAlign_ = align;
    centralGrid_->removeWidget(favouritesHolder_);
    const bool across = align == AlignTop || align == AlignBottom;
    switch (align) {
    case AlignTop: centralGrid_->addWidget(favouritesHolder_, 0, 1); break;
    case AlignBottom: centralGrid_->addWidget(favouritesHolder_, 2, 1); break;
    case AlignLeft: centralGrid_->addWidget(favouritesHolder_, 1, 0); break;
    default: centralGrid_->addWidget(favouritesHolder_, 1, 2); break;
    }
    // Along the top or bottom the bar is one button high; along a side it
    // is as high as the child area.
    if (across) {
        PicBarFav->setMinimumWidth(0);
        PicBarFav->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        PicBarFav->setMinimumHeight(0);
        PicBarFav->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// The user drags the favourites bar by pressing on it and moving.
bool VORIREV::favouritesBarEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        favouritesDragStart_ = mouse->position().toPoint();
        return false;
    }
    if (event->type() != QEvent::MouseMove || !(mouse->buttons() & Qt::LeftButton))
        return false;
    if ((mouse->position().toPoint() - favouritesDragStart_).manhattanLength() < QApplication::startDragDistance())
        return false;
    auto* drag = new QDrag(PicBarFav);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("application/x-veltra-control"), PicBarFav->objectName().toUtf8());
    drag->setMimeData(data);
    drag->setPixmap(PicBarFav->grab());
    drag->exec(Qt::MoveAction);
    return true;
}

} // namespace veltra
