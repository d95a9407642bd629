/*
 * Opens and closes a tree's folders by mouse, through a press on the box or a double click on the
 * row. A double click starts with a press that may already have turned the folder, so the press
 * leaves its row in a property of the grid, and the double click reads and clears it rather than
 * turning the folder back. Connect open_folders_on_click once per tree: a second connection would
 * undo each press.
 */
#include "dictionary/catalogue_tree_folders.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "grid/grid_delegate.h"

#include <QObject>
#include <QVariant>

namespace veltra::qry {
namespace {

// The folder row the tree's last press turned over on its box, or -1.
constexpr char kTurnedByPress[] = "folder_turned_by_press";

} // namespace

QRect folder_box(const grid::FlexGrid& tree, int row) {
    const QRect twipsRect = tree.CellRect(row, tree.OutlineCol());
    const QRect cell = twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
    // A level 2 box starts kPadding + 2 * kIndent from the cell's left edge, or from its right
    // edge in a right-to-left tree.
    const int from = grid::GridDelegate::kPadding + tree.RowOutlineLevel(row) * grid::GridDelegate::kIndent;
    const int width = grid::GridDelegate::kIndent;
    const int left = tree.RightToLeft() ? cell.x() + cell.width() - from - width : cell.x() + from;
    return QRect(left, cell.y(), width, cell.height());
}

void toggle_folder(grid::FlexGrid& tree, int row) {
    if (row < 0 || row >= tree.Rows() || !tree.IsSubtotal(row) || !tree.hasChildren(row))
        return;
    // A folder shown to a level (its subtotals) counts as closed: it opens.
    tree.setIsCollapsed(row, tree.IsCollapsed(row) == grid::OutlineExpanded ? grid::OutlineCollapsed
                                                                             : grid::OutlineExpanded);
}

void open_folders_on_click(grid::FlexGrid& tree) {
    grid::FlexGrid* g = &tree;
    QObject::connect(g, &grid::FlexGrid::MouseDown, g, [g](int button, int, int x, int) {
        // Cleared on each press, so an older mark cannot swallow a later double click.
        g->setProperty(kTurnedByPress, -1);
        const int row = g->MouseRow();
        if (button != grid::LeftButton || row < 0 || row >= g->Rows() || g->MouseCol() != g->OutlineCol())
            return;
        const QRect box = folder_box(*g, row);
        const int px = twips::toPixels(x);
        if (px >= box.left() && px <= box.right()) {
            toggle_folder(*g, row);
            g->setProperty(kTurnedByPress, row);
        }
    });
}

void toggle_folder_on_double_click(grid::FlexGrid& tree) {
    const int row = tree.Row();
    const QVariant turned = tree.property(kTurnedByPress);
    tree.setProperty(kTurnedByPress, -1);
    // An unset property would read as 0 and pass for row 0, hence isValid.
    if (turned.isValid() && turned.toInt() == row)
        return;
    toggle_folder(tree, row);
}

} // namespace veltra::qry
