#pragma once
// A catalogue tree's folders open and close under the user's mouse: a press
// on a folder's box (the plus or minus the tree draws before its text)
// turns it over, as the outline bar of such a tree does, and so does a
// double click on the folder (the trees' double-click handlers).

#include <QRect>

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::qry {

void open_folders_on_click(grid::FlexGrid& tree);

// Opens the folder on the row, or closes it when open; a leaf or a folder
// without rows is left as it is.
void toggle_folder(grid::FlexGrid& tree, int row);

// A double click on the tree's current row: its folder opens or closes,
// unless the double click's first press was on that folder's box and has
// turned it over already.
void toggle_folder_on_double_click(grid::FlexGrid& tree);

// Where the tree draws the box of the row, in pixels within the grid: in
// the outline column after the row's indent, on the reading side (the right
// in a right-to-left tree).
QRect folder_box(const grid::FlexGrid& tree, int row);

} // namespace veltra::qry
