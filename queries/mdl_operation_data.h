#pragma once
// The spreadsheet that evaluates formula columns of the totals window.

namespace veltra {

// Closes the formula-evaluation workbook and releases its objects.
void close_excel_calc();

} // namespace veltra
