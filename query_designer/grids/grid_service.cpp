/*
 * Styles, empties and measures the definition grids, working only on the grid passed in and
 * keeping no state of its own. The filled counts scan backwards with the two holds-anything tests
 * and stop at the first hit. Row 0 and column 0 never count as content.
 */
#include "grids/grid_service.h"

#include "grids/fixed_words.h"

#include "grid/flex_grid.h"

#include <QPalette>

namespace veltra::qry {

int qryWhite() { return 0xFFFFFF; }
// All three bytes are equal, so red-first and blue-first readings give the same grey.
int qryGrey() { return 0xE0E0E0; }

void apply_definition_grid_style(grid::FlexGrid& grid) {
    // The colour every definition grid gives its selected cells.
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Highlight, QColor(128, 128, 255));
    grid.setPalette(palette);
    grid.setDisplayWords(fixedWordsForDisplay());
}

void flex_clear(grid::FlexGrid& grid, int firstCol, int firstRow) {
    const int cols = grid.Cols();
    // The output-columns grid is recognised by its object name alone; under another name its row 1
    // would turn white too.
    const bool outputColumns = grid.objectName() == QLatin1String("flex_sadot");
    for (int c = firstCol; c < cols; ++c) {
        const int rows = grid.Rows();
        for (int r = firstRow; r < rows; ++r) {
            grid.setTextMatrix(r, c, QString());
            if (r > 0 && !(outputColumns && r == 1))
                grid.setCellBackColor(r, c, QColor(255, 255, 255));
        }
    }
    if (grid.Rows() > 1)
        grid.setTopRow(1);
    if (grid.Cols() > 1)
        grid.setLeftCol(1);
}

void flex_resize(grid::FlexGrid& grid, int width) {
    for (int c = 1; c < grid.Cols(); ++c)
        grid.setColWidth(c, width);
}

bool column_holds_anything(const grid::FlexGrid& grid, int col) {
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, col).trimmed().isEmpty())
            return true;
    return false;
}

bool row_holds_anything(const grid::FlexGrid& grid, int row) {
    for (int c = 1; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(row, c).trimmed().isEmpty())
            return true;
    return false;
}

// Gives a position, not a tally: with only columns 1 and 4 filled, the result is 4.
int count_filled_cols(const grid::FlexGrid& grid) {
    for (int c = grid.Cols() - 1; c >= 1; --c)
        if (column_holds_anything(grid, c))
            return c;
    return 0;
}

int count_filled_rows(const grid::FlexGrid& grid) {
    for (int r = grid.Rows() - 1; r >= 1; --r)
        if (row_holds_anything(grid, r))
            return r;
    return 0;
}

} // namespace veltra::qry
