#pragma once
// How an input screen lays its records out in its grid, in both views:
// row 0 holds the column captions and each row below it one record; column
// 0 holds the record's marker picture and, as text, the joined texts of its
// key columns; field n (1-based, as the host counts) is column n; the
// column after the last field is hidden and holds the row's key.

namespace veltra::kelet_grid {

constexpr int kCaptionRow = 0;
constexpr int kFirstRecordRow = 1;
constexpr int kMarkerColumn = 0;

// The column of field n, and the field of a column.
constexpr int fieldColumn(int fieldNumber) { return fieldNumber; }
constexpr int fieldOfColumn(int column) { return column; }
// The hidden column of the row key, for a screen of that many fields.
constexpr int rowKeyColumn(int fields) { return fields + 1; }
// The columns of such a screen: the marker, the fields and the row key.
constexpr int columnCount(int fields) { return fields + 2; }

} // namespace veltra::kelet_grid
