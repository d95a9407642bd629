// The lines between the grid's cells: drawn or not.

#include "flex_grid.h"

#include "grid_panes.h"

namespace veltra::grid {

void FlexGrid::setGridLines(int style) {
    gridLines_ = style == GridNone || style == GridInset ? style : GridFlat;
    panes_->updateAll();
}

} // namespace veltra::grid
