// The least behaviour of the members that built code calls and that are not
// built yet (the focus engine, the field actions,
// the form layout, the paging, the option buttons): each
// does the smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "VlpTextBox.h"
#include "foundation_state.h"
#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "kelet_widget_colours.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "navigation.h"
#include "session_state.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace veltra {

void kelet::curr_screen_event(const QString& op, QWidget* control, int16_t, bool status, const QString&) {
    if (op == QLatin1String("set_focus") && control && control->isVisible())
        control->setFocus();
    else if (op == QLatin1String("visible") && control)
        control->setVisible(status);
}

void kelet::flex_curr_screen_event(const QString& op, int w_row, int w_col, const QString&) {
    if (op != QLatin1String("set_focus"))
        return;
    const int c = calc_col(QString::number(w_col));
    if (w_row >= 0 && w_row < flex->Rows() && c >= 0 && c < flex->Cols())
        flex->Select(w_row, c);
    if (flex->isVisible())
        flex->setFocus();
}

void kelet::flex_up_shura_pointer() {}

void kelet::txt_sade_txt_set(const QString&) {}


void kelet::flex_KeyDown(int& KeyCode, int) {
    constexpr int kPageDown = 34;
    if (KeyCode == kPageDown && flex->Row() == flex->Rows() - 1)
        ask_more_rows();
}

void kelet::cancel_locked_cols() {
    for (int i = 0; i <= arr_sade.upperBound(); ++i)
        arr_sade[i].sw_locked_col = QStringLiteral(" ");
}

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

// --- The row dialogue's neighbours: focus_line, flex_force_before_row, ---------
// --- flex_KeyUp, DoCellBorder ------------------------------------------------------

// The focus stays; the current record's grid row is told.
int16_t kelet::focus_line(const QString&) { return int16_t(paging.currentRow()); }

void kelet::flex_force_before_row() {}

void kelet::flex_KeyUp(int16_t&, int16_t&) {}


// --- What criteria entry calls: SetFiledDataFromLink ------------------------------

void kelet::SetFiledDataFromLink() {}

void kelet::DoCellBorder(int32_t color, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t vertical,
                         int16_t horizontal) {
    flex->CellBorder(vb::colorFromNumber(color), left, top, right, bottom, vertical, horizontal);
}

// --- The text-document window's lines: txt_sade_txt_disp_txt ------------------

void kelet::txt_sade_txt_disp_txt(const QString&, const QString&) {}

} // namespace veltra

// --- The form layout's neighbours ------------------------------------------------

namespace veltra {
namespace {

bool formView(const QString& mode) { return mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN"); }

QString reversed(const QString& text) {
    QString out(text);
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

void kelet::show_records(const QString&, const QString&, const QString&, const QString&) {}

void kelet::tipul_setfocus(int16_t field, int, int, int16_t, const QString& came_from) {
    curr_screen_event(QStringLiteral("set_focus"), sadot.value(field), field, false, came_from);
}

void kelet::opt_sadot_resize() {}

void kelet::SetLinkBox() {}

} // namespace veltra

// --- What the form fields call of the criteria, grid and tool work: ------------
// --- flex_key_down_or_edit, flex_GotFocus, --------------------------------------
// --- tipul_tabs, RiseFastFindOnSade, tipul_PopupMenu ----------------------------

namespace veltra {

void kelet::flex_key_down_or_edit(const QString&, int16_t&, int16_t&, QString&, bool&) {}

void kelet::flex_GotFocus() {}

// No tab strip or print menu takes the key.
bool kelet::tipul_tabs(int16_t&, int16_t&) { return false; }

void kelet::RiseFastFindOnSade(int, const QString&, int, int, int, int) {}

void kelet::tipul_PopupMenu(const QString&, int) {}

} // namespace veltra

// --- The spreadsheet workbook: write_excel_file_table_des ----------------------

namespace veltra {

// The workbook is made through the spreadsheet program's automation, which
// comes with the screen's spreadsheet tools; the comma-separated file stays
// as written.
void kelet::write_excel_file_table_des(QString&, bool) {}

} // namespace veltra
