#pragma once
// A grid drawn into a print document as a table item, for the windows of
// the queries that print their grid.

namespace veltra {
namespace grid {
class FlexGrid;
}
namespace print {
class PageDocument;
}

// The grid's heading row, then every row it shows (a collapsed group stays
// collapsed), of the columns it shows (right to left when rtl), each cell
// with its text as shown, its colours and bold, in the grid's font; lines
// between the cells unless the grid has none. The table starts at the
// document's CurrentY and goes on to new pages between rows; the columns
// that do not fit across the page go on further pages, every row again
// under the heading row.
void grid_table_to_document(print::PageDocument& doc, const grid::FlexGrid& g, bool rtl);

} // namespace veltra
