// The least behaviour of the members that built code calls and that are not
// built yet (the screen's tools: the field pop-up, the tab keys,
// the link panel and link values;
// the form's old record display): each does the
// smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "grid/flex_grid.h"

namespace veltra {

// --- The screen's tools ------------------------------------------------------------

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

// A field has a lookup list when its definition says so.
bool kelet::has_iturit(bool) {
    const int col = flex->Col();
    return col >= 1 && arr_sade.contains(col - 1) && arr_sade[col - 1].iturit == QStringLiteral("כ");
}

void kelet::tipul_PopupMenu(const QString&, int) {}

// No tab strip or print menu takes the key.
bool kelet::tipul_tabs(int16_t&, int16_t&) { return false; }

void kelet::SetLinkBox() {}

void kelet::SetFiledDataFromLink() {}

// --- The form's old record display ------------------------------------------------

void kelet::show_records(const QString&, const QString&, const QString&, const QString&) {}

} // namespace veltra
