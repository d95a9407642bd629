// The least behaviour of the members that built code calls and that are not
// built yet (the form's old record display): each does the smallest thing
// that lets its callers run, and no more.

#include "kelet.h"

#include "grid/flex_grid.h"

namespace veltra {

// --- The screen's tools ------------------------------------------------------------

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

// --- The form's old record display ------------------------------------------------

void kelet::show_records(const QString&, const QString&, const QString&, const QString&) {}

} // namespace veltra
