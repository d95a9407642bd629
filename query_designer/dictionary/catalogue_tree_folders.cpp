#include "dictionary/catalogue_tree_folders.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "grid/grid_delegate.h"

#include <QObject>

namespace veltra::qry {

QRect folder_box(const grid::FlexGrid& tree, int row) {
    const QRect twipsRect = tree.CellRect(row, tree.OutlineCol());
    const QRect cell = twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
    const int from = grid::GridDelegate::kPadding + tree.RowOutlineLevel(row) * grid::GridDelegate::kIndent;
    const int width = grid::GridDelegate::kIndent;
    const int left = tree.RightToLeft() ? cell.x() + cell.width() - from - width : cell.x() + from;
    return QRect(left, cell.y(), width, cell.height());
}

void open_folders_on_click(grid::FlexGrid& tree) {
    grid::FlexGrid* g = &tree;
    QObject::connect(g, &grid::FlexGrid::MouseDown, g, [g](int button, int, int x, int) {
        const int row = g->MouseRow();
        if (button != grid::LeftButton || row < 0 || row >= g->Rows() || g->MouseCol() != g->OutlineCol() ||
            !g->IsSubtotal(row) || !g->hasChildren(row))
            return;
        const QRect box = folder_box(*g, row);
        const int px = twips::toPixels(x);
        if (px < box.left() || px > box.right())
            return;
        g->setIsCollapsed(row, g->IsCollapsed(row) == grid::OutlineCollapsed ? grid::OutlineExpanded
                                                                              : grid::OutlineCollapsed);
    });
}

} // namespace veltra::qry
