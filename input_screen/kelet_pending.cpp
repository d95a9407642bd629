// The least behaviour of the members that built code calls and that are not
// built yet (the screen's tools: the spreadsheet workbook, the column locks;
// the form's old record display): each does the
// smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "grid/flex_grid.h"

namespace veltra {

// --- The screen's tools ------------------------------------------------------------

void kelet::cancel_locked_cols() {
    for (int i = 0; i <= arr_sade.upperBound(); ++i)
        arr_sade[i].sw_locked_col = QStringLiteral(" ");
}

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

// The workbook is made through the spreadsheet program's automation, which
// comes with the screen's spreadsheet tools; the comma-separated file stays
// as written.
void kelet::write_excel_file_table_des(QString&, bool) {}

// --- The form's old record display ------------------------------------------------

void kelet::show_records(const QString&, const QString&, const QString&, const QString&) {}

} // namespace veltra
