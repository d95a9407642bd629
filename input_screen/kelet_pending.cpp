// The least behaviour of the members that built code calls and that are not
// built yet (the end of the row, the row dialogue, the form layout, the
// form field's keys and entry look, the criteria, the tools): each does the
// smallest thing that lets its callers run, and no more.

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

void kelet::txt_sade_txt_set(const QString&) {}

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

void kelet::cancel_locked_cols() {
    for (int i = 0; i <= arr_sade.upperBound(); ++i)
        arr_sade[i].sw_locked_col = QStringLiteral(" ");
}

void kelet::setSadotPictureProperty(int16_t, bool) {}

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

// --- The row commands and the row dialogue: delete_record, insert_record, ------
// --- init_arr_last_row, set_arr_last_row_data, check_blank_line, --------------
// --- TipulKeyDown, make_sql_st -----------------------------------------------------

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

void kelet::TipulKeyDown(int16_t, int16_t&, int16_t&) {}

QString kelet::make_sql_st(const QString&) { return QString(); }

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

void kelet::back_to_last_row() {}

void kelet::SetLinkBox() {}

// --- What the focus engine and the grid call of other work ----------------------

// The row dialogue opens on a row entered anew or forced: BEFORE_ROW (a
// blank row as "EMPTY").
void kelet::tipul_before_row(int16_t& last_row) {
    const int r = paging.currentRow();
    const bool entry = state.sw_show == QLatin1String("IDKUN") || flag_force_before_row || last_row != r ||
                       !rows.sw_last_row_saved;
    flag_back_to_empty_row = false;
    flag_force_before_row = false;
    if (!entry)
        return;
    last_row = int16_t(r);
    int16_t field = int16_t(std::max(1, get_idx_arr_sade().toInt()));
    const int tested = state.sw_show == QLatin1String("zar") ? flex->Row() : r;
    send_before_row(field, check_blank_line(tested, QString()));
}

// The first field that may take entry, or -1.
int16_t kelet::check_if_there_is_at_list_one_field_to_enter() {
    for (int i = 0; i < state.num_sadot; ++i)
        if (!field_closed(i))
            return int16_t(i);
    return -1;
}

bool kelet::flex_check_duplicate_key(const QString&, QVariant&) { return false; }

void kelet::enabled_navigation() {}

// An empty row is the current one.
void kelet::update_w_row(QString& row) {
    if (!row.isEmpty())
        return;
    if (state.sw_show == QLatin1String("zar") || state.sw_show == QLatin1String("criteria"))
        row = QString::number(flex->Row());
    else if (formView(state.sw_show))
        row = QString::number(paging.curr_col_sade);
}

void kelet::tipul_shift(int16_t&, int16_t&, int16_t) {}

// A replayed key reaches the grid's or the field's key handling.
void kelet::BeforeTipulKeyUp(const QString& ControlName, int16_t KeyCode, int16_t Shift, int16_t Index) {
    if (ControlName == QLatin1String("Flex")) {
        int16_t key = KeyCode == 35 ? int16_t(999) : KeyCode;
        flex_KeyUp(key, Shift);
    } else if (ControlName == QLatin1String("Sadot")) {
        TipulKeyDown(Index, KeyCode, Shift);
    }
}

void kelet::dbl_click_event(const QString&) {}

bool kelet::flex_enter_in_criteria(int, int, const QString&, const QString&) { return false; }

bool kelet::tipul_tabs(int16_t&, int16_t&) { return false; }

bool kelet::has_iturit(bool) {
    const int col = flex->Col();
    return col >= 1 && arr_sade.contains(col - 1) && arr_sade[col - 1].iturit == QStringLiteral("כ");
}

void kelet::RiseFastFindOnSade(int, const QString&, int, int, int, int) {}

void kelet::tipul_PopupMenu(const QString&, int) {}

} // namespace veltra
