// The least behaviour of the members that built code calls and that are not
// built yet (the focus engine, the end of the row, the field actions,
// the form layout, the paging, the option buttons, the form field's entry look): each
// does the smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "navigation.h"
#include "vb/vb_values.h"

#include <QRadioButton>

namespace veltra {

void kelet::sof_shura(const QString&) {}

void kelet::curr_screen_event(const QString& op, QWidget* control, int16_t, bool, const QString&) {
    if (op == QLatin1String("set_focus") && control && control->isVisible())
        control->setFocus();
}

void kelet::flex_curr_screen_event(const QString& op, int w_row, int w_col, const QString&) {
    if (op != QLatin1String("set_focus"))
        return;
    const int c = calc_col(QString::number(w_col));
    if (w_row >= 0 && w_row < flex->Rows() && c >= 0 && c < flex->Cols())
        flex->Select(w_row, c);
}

void kelet::flex_up_shura_pointer() {}

void kelet::nihul_curr_screen_command() {}

void kelet::tipul_rahav() {}

void kelet::disp_tochen_line_rahav() {}

void kelet::txt_sade_txt_set(const QString&) {}

void kelet::flex_define_num_rows(int n) { flex->setRows(n + 1); }

void kelet::set_opt_on_sade(int row) {
    state.sw_opt_sadot_busy = true;
    ++state.num_opt_sadot;
    while (opt_sadot.size() <= state.num_opt_sadot)
        opt_sadot.append(nullptr);
    auto* option = new QRadioButton(flex);
    option->setObjectName(QStringLiteral("opt_sadot"));
    option->setProperty("Index", int(state.num_opt_sadot));
    option->setProperty("Row", row);
    option->hide();
    opt_sadot[state.num_opt_sadot] = option;
    state.sw_opt_sadot_busy = false;
}

void kelet::sadot_init_gotfocus(int16_t, bool) {}

int16_t kelet::get_obj_index(int16_t, const QString&, int16_t) { return -1; }

void kelet::set_obj_val(const QString&, int16_t, int16_t) {}

void kelet::setSadotPictureProperty(int16_t, bool) {}

void kelet::nihul_navigation(int top, int height, int left) {
    navigation->setGeometry(twips::toPixels(left, top, twips::fromPixels(navigation->width()), height));
}

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

// --- The display's host commands: show_big_arrival, tipul_locked_row, ---------
// --- tipul_draw_frm, tipul_clean_win, tipul_idkun_fld, tipul_disp_fld, --------
// --- tipul_disp_color, refresh_more_rows_pic ----------------------------------

void kelet::show_big_arrival(QString&, QString&, QString&, QString&) {}

void kelet::tipul_locked_row(const QString&) {}

void kelet::tipul_draw_frm() {}

void kelet::tipul_clean_win() {}

void kelet::tipul_idkun_fld(const QString&, const QString&, const QString&) {}

// The value goes into the field's cell of the current record.
void kelet::tipul_disp_fld(const QString& obj, const QString& data, const QString& obj_num) {
    reported("tipul_disp_fld", [&] {
        const int field = vb::IsNumeric(obj_num) && vb::Val(obj_num) > 0 ? vb::CInt(vb::Val(obj_num))
                                                                          : get_idx_sade(vb::Trim(obj));
        if (field >= 1 && field <= state.num_sadot && paging.currentRow() < flex->Rows())
            flex_update_natun(field, data, paging.currentRow());
    });
}

void kelet::tipul_disp_color(const QString&, int16_t, const QString&, int16_t, bool) {}

void kelet::refresh_more_rows_pic() {}

// --- The row commands and the row dialogue: focus_line, delete_record, --------
// --- insert_record, init_arr_last_row, set_arr_last_row_data, -----------------
// --- check_blank_line, flex_force_before_row, TipulKeyDown, flex_KeyUp, -------
// --- make_sql_st -----------------------------------------------------------------

// The focus stays; the current record's grid row is told.
int16_t kelet::focus_line(const QString&) { return int16_t(paging.currentRow()); }

void kelet::delete_record(int16_t, int16_t) {}

void kelet::insert_record() {}

void kelet::init_arr_last_row() {}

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

// --- The text-document window's lines: txt_sade_txt_disp_txt ------------------

void kelet::txt_sade_txt_disp_txt(const QString&, const QString&) {}

} // namespace veltra
