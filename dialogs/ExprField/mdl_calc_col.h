#pragma once
// The calculated column library's module: its name and error box, its one
// form, the values the class's setters leave for the computations, and the
// computations themselves over the caller's grid.

#include "dialog_library/dialog_library.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::expr_field {

class frm_calc_column;

namespace mdl_calc_col {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_calc_column>& form();

// What the setters leave for the computations, shared by every object of
// the library while it is loaded. Rows are counted in 32 bits: a grid may
// hold more than 32,767 rows.
struct State {
    int32_t curr_row = 0;
    int32_t num_sadot = 0;
    int32_t font_grid = 0;
    int32_t platform = 0;
    QPointer<grid::FlexGrid> flex;
};
State& state();

// The operation texts in the order of the list: sum, percentage, average,
// maximum, minimum.
QStringList operations();

// The grid column of a field index: mirrored on the Windows NT family when
// the caller lets it.
int32_t calc_col(int32_t x);
// The data rows of the grid.
int32_t count_records();

// Scans of rows 1 to rows of column col; a text that is not a number shows
// the error box and the scan yields 0.
float sum_column(int32_t rows, int32_t col);
float max_column(int32_t rows, int32_t col);
float min_column(int32_t rows, int32_t col);

// The leading number of a text, as the percentage reads its own cell: the
// longest number at its start, a point as decimal separator, blanks inside
// ignored; 0 when it starts with none ("12abc" is 12).
float leading_number(const QString& text);

// The chosen operation over the chosen column, written into the form's two
// labels; a failure ends it before the labels are written.
void calc_column_func();

// A single-precision result as the window shows it: at most seven
// significant digits, exponent form for large magnitudes ("1E+25").
QString singleText(float value);

} // namespace mdl_calc_col
} // namespace veltra::expr_field
