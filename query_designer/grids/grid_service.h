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

// Columns from 1 whose row-1 cell, trimmed, is not empty: empty ones before
// the first filled one are skipped, the first empty one after it ends.
int count_filled_cols(const grid::FlexGrid& grid);
// The same rule over the rows from 1, testing column 1.
int count_filled_rows(const grid::FlexGrid& grid);

// The designer's colours.
int qryWhite();
int qryGrey();

} // namespace veltra::qry
