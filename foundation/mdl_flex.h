#pragma once
// The grid module: the program's look for a new input-screen grid, the page
// orientation of a grid's print preview, keeping a row or a column in view,
// the first row not stored yet, and each row's key in column 0.

#include "event_guard.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace veltra {

namespace grid {
class FlexGrid;
}
namespace print {
class PageDocument;
}

// The program's defaults on a newly made input-screen grid: the station's
// grid font, right-to-left reading as the interface, one fixed row and one
// fixed column 350 twips wide, the "no_curr_rec" picture in the corner. The
// grid is left hidden.
void flex_set_defaults(grid::FlexGrid* flex);

// Prepares a print preview's document for a table w_width twips wide: side
// margins of 360 (left) and 460 (right) twips, portrait, or landscape when
// the table and both margins do not fit the portrait page; w_delta gets how
// much wider the page became (0 when it stayed portrait).
void set_flex_property(print::PageDocument& preview, int16_t& w_delta, int32_t w_width);

// Scrolls so that the row is in view (it becomes the top row when it is
// above the first row shown or below the last but one).
void flex_focuse_line(grid::FlexGrid* flex, const QVariant& w_line);
// Scrolls so that the column is in view, partly scrolled out counting as out.
void flex_focuse_col(grid::FlexGrid* flex, const QVariant& w_col);
// The first data row whose text in the current column is empty; the row
// count when every row has one.
QVariant find_no_new_line_by_key(grid::FlexGrid* flex);
// Column 0 of the row: the texts of the active input screen's key columns
// joined in field order.
void flex_save_key_at_zero_col(grid::FlexGrid* flex, const QVariant& w_row);

} // namespace veltra
