#pragma once
// A catalogue tree's folders open and close under the user's mouse: a press
// on a folder's box (the plus or minus the tree draws before its text)
// turns it over, as the outline bar of such a tree does.

#include <QRect>

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::qry {

void open_folders_on_click(grid::FlexGrid& tree);

// Where the tree draws the box of the row, in pixels within the grid: in
// the outline column after the row's indent, on the reading side (the right
// in a right-to-left tree).
QRect folder_box(const grid::FlexGrid& tree, int row);

} // namespace veltra::qry
