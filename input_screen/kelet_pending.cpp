// The least behaviour of the members that built code calls and that are not
// built yet (the focus engine, the end of the row, the field actions,
// the form layout, the paging, the option buttons, the form field's entry look): each
// does the smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "navigation.h"
#include "VlpTextBox.h"
#include "foundation_state.h"
#include "vb/vb_values.h"

#include <QLabel>
#include <algorithm>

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

void kelet::set_caption_kot(int16_t n, const QString& caption, const QString&, const QString&) {
    const QString shown = reversed(vb::Trim(caption));
    if (state.sw_show == QLatin1String("zar") || state.sw_show == QLatin1String("criteria")) {
        if (n >= 0 && n < flex->Cols())
            flex->setTextMatrix(0, n, shown);
    } else if (formView(state.sw_show) && n >= 0 && n < kot.size() && kot[n]) {
        kot[n]->setText(QLatin1Char(' ') + shown);
    }
}

void kelet::set_arr_left_kot(int16_t columns, QList<int16_t>& lefts, int16_t width, int32_t caption_width,
                             int16_t margin) {
    lefts = QList<int16_t>(qMax<int>(columns, 0) + 1, 0);
    const double W = width, C = caption_width, S = margin, k = columns;
    for (int i = 1; i <= columns; ++i) {
        double left = 0;
        if (foundationState().sw_rtl)
            left = W / k * (k - i + 1) - (C + S);
        else
            left = i == 1 ? 300 : lefts[i - 1] + (W - 300) / k;
        lefts[i] = vb::CInt(left);
    }
}

void kelet::visible_elements_on_screen(bool show) {
    for (int i = 1; i <= state.num_sadot_controls && i < flex->Cols(); ++i) {
        if (show && arr_sade.contains(i - 1) && arr_sade[i - 1].sw_hidden == QStringLiteral("כ"))
            continue;
        if (i < kot.size() && kot[i])
            kot[i]->setVisible(show);
        if (i < sadot.size() && sadot[i])
            sadot[i]->setVisible(show);
    }
    for (int j = 1; j <= state.num_opt_sadot && j < opt_sadot.size(); ++j)
        if (opt_sadot[j])
            opt_sadot[j]->setVisible(show);
}

void kelet::set_sade_properties_rahav(int16_t) {}

void kelet::set_sadot_property(VlpTextBox*, int16_t, const QString&, QString&, QString&, const sade_details&) {}

void kelet::simun_curr_rec(int) {}

void kelet::set_num_row_to_curr_row(int, const QString&) {}

void kelet::show_records(const QString&, const QString&, const QString&, const QString&) {}

void kelet::tipul_setfocus(int16_t field, int, int, int16_t, const QString& came_from) {
    curr_screen_event(QStringLiteral("set_focus"), sadot.value(field), field, false, came_from);
}

void kelet::back_to_last_row() {}

void kelet::opt_sadot_resize() {}

void kelet::SetLinkBox() {}

void kelet::set_lbl_more_rows() {}

} // namespace veltra
