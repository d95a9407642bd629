// The least behaviour of the members that built code calls and that are not
// built yet (the focus engine, the end of the row, the field actions,
// the form layout, the paging, the option buttons, the form field's entry look): each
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

void kelet::sof_shura(const QString&) {}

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

void kelet::sadot_init_gotfocus(int16_t, bool) {}

void kelet::init_arr_last_row() {
    const int row = paging.currentRow();
    if (row < kelet_grid::kFirstRecordRow || row >= flex->Rows())
        return;
    rows.arr_last_row.resize(state.field_count + 1);
    for (int n = 1; n <= state.field_count && kelet_grid::fieldColumn(n) < flex->Cols(); ++n)
        rows.arr_last_row[n] = last_row_cell{flex->TextMatrix(row, n), flex->CellData(row, n).toString()};
    rows.last_row_first_row = paging.first_row;
    rows.last_row_curr_rec = paging.curr_rec;
    rows.sw_last_row_saved = true;
}

void kelet::init_arr_empty() {
    const int row = paging.currentRow();
    if (row < kelet_grid::kFirstRecordRow || row >= flex->Rows())
        return;
    rows.arr_natun.resize(state.field_count + 1);
    for (int n = 1; n <= state.field_count && kelet_grid::fieldColumn(n) < flex->Cols(); ++n)
        rows.arr_natun[n - 1] = flex->TextMatrix(row, n);
}

void kelet::flex_KeyDown(int& KeyCode, int) {
    constexpr int kPageDown = 34;
    if (KeyCode == kPageDown && flex->Row() == flex->Rows() - 1)
        ask_more_rows();
}

void kelet::cancel_locked_cols() {
    for (int i = 0; i <= arr_sade.upperBound(); ++i)
        arr_sade[i].sw_locked_col = QStringLiteral(" ");
}

void kelet::setSadotPictureProperty(int16_t, bool) {}

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

// --- The row commands and the row dialogue: focus_line, delete_record, --------
// --- insert_record, init_arr_last_row, set_arr_last_row_data, -----------------
// --- check_blank_line, flex_force_before_row, TipulKeyDown, flex_KeyUp, -------
// --- make_sql_st -----------------------------------------------------------------

// The focus stays; the current record's grid row is told.
int16_t kelet::focus_line(const QString&) { return int16_t(paging.currentRow()); }

void kelet::delete_record(int16_t, int16_t) {}

void kelet::insert_record() {}

void kelet::set_arr_last_row_data() {}

bool kelet::check_blank_line(int row, const QString&) {
    if (row < 0 || row >= flex->Rows())
        return true;
    for (int16_t i = 1; i <= state.num_sadot; ++i) {
        int16_t n = i;
        const int col = calc_col(n);
        if (col < flex->Cols() && !vb::Trim(flex->TextMatrix(row, col)).isEmpty())
            return false;
    }
    return true;
}

void kelet::flex_force_before_row() {}

void kelet::TipulKeyDown(int16_t, int16_t&, int16_t&) {}

void kelet::flex_KeyUp(int16_t&, int16_t&) {}

QString kelet::make_sql_st(const QString&) { return QString(); }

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

void kelet::back_to_last_row() {}

void kelet::opt_sadot_resize() {}

void kelet::SetLinkBox() {}

} // namespace veltra
