#pragma once
// Services every definition grid shares: the common look, clearing, one
// width for the data columns and the counting of filled columns or rows.

class QString;

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::qry {

// The display settings all definition grids share.
void apply_definition_grid_style(grid::FlexGrid& grid);

// Empties every cell from the first column and the first row on; cells below
// row 0 turn white, except row 1 of flex_sadot; row 1 and column 1 come to
// the top and the leading edge.
void flex_clear(grid::FlexGrid& grid, int firstCol, int firstRow);

// Every column from 1 on gets the width (twips).
void flex_resize(grid::FlexGrid& grid, int width);

// True when a cell of the column (rows from 1) or of the row (columns from
// 1), trimmed, is not empty.
bool column_holds_anything(const grid::FlexGrid& grid, int col);
bool row_holds_anything(const grid::FlexGrid& grid, int row);

// The last column from 1 that holds anything, 0 when none does: a reader of
// columns 1 to this number meets every filled column, also those after an
// empty one or without the row-1 text, and passes over the empty ones.
int count_filled_cols(const grid::FlexGrid& grid);
// The same over the rows from 1.
int count_filled_rows(const grid::FlexGrid& grid);

// The designer's colours.
int qryWhite();
int qryGrey();

} // namespace veltra::qry
