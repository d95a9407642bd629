// The least behaviour of the members that the built Parts call and whose own
// Parts come later (the focus engine, the end of the row, the field actions,
// the form layout, the paging, the option buttons, the editing look): each
// does the smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "kelet_controls.h"
#include "kelet_grid_layout.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "session_state.h"
#include "navigation.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QLabel>
#include <QLineEdit>

#include <QRadioButton>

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

void kelet::tipul_rahav() {}

void kelet::disp_tochen_line_rahav() {}

void kelet::txt_sade_txt_set(const QString&) {}

void kelet::display_field(int16_t field, const QString& value, const QString&) {
    const QString& mode = state.sw_show;
    if (mode != QLatin1String("rahav") && mode != QLatin1String("IDKUN"))
        return;
    if (field >= 1 && field <= state.field_count && field < sadot.size() && sadot[field])
        sadot[field]->setText(value);
}

bool kelet::check_blank_line(int row, const QString&) {
    if (row < kelet_grid::kFirstRecordRow || row >= flex->Rows())
        return true;
    for (int n = 1; n <= state.field_count && kelet_grid::fieldColumn(n) < flex->Cols(); ++n)
        if (!vb::Trim(flex->TextMatrix(row, kelet_grid::fieldColumn(n))).isEmpty())
            return false;
    return true;
}

void kelet::refresh_kot_zar() {
    for (int i = 0; i < state.field_count && kelet_grid::fieldColumn(i + 1) < flex->Cols(); ++i)
        flex->setTextMatrix(kelet_grid::kCaptionRow, kelet_grid::fieldColumn(i + 1), vb::StrReverse(arr_sade[i].teur));
}

void kelet::refresh_kot_rahav() {
    for (int n = 1; n <= state.field_count && n < kot.size(); ++n)
        if (kot[n])
            set_caption_kot(n, arr_sade[n - 1].teur, arr_sade[n - 1].iturit, arr_sade[n - 1].hova);
}

void kelet::unload_elements(const QString&, int) {
    for (int i = 1; i < kot.size(); ++i)
        delete kot[i];
    for (int i = 1; i < sadot.size(); ++i)
        delete sadot[i];
    for (int i = 1; i < opt_sadot.size(); ++i)
        delete opt_sadot[i];
    kot = kot.mid(0, qMin<qsizetype>(kot.size(), 1));
    sadot = sadot.mid(0, qMin<qsizetype>(sadot.size(), 1));
    opt_sadot = opt_sadot.mid(0, qMin<qsizetype>(opt_sadot.size(), 1));
    state.num_opt_sadot = 0;
    state.num_sadot_controls = 0;
}

void kelet::set_arr_natun_to_null() {
    flex->setRows(kelet_grid::kFirstRecordRow + 1);
    for (int c = kelet_grid::kMarkerColumn; c < flex->Cols(); ++c)
        flex->setTextMatrix(kelet_grid::kFirstRecordRow, c, QString());
    paging.num_row_key = 0;
    set_num_row_to_curr_row(kelet_grid::kFirstRecordRow, QStringLiteral("ADD"));
    for (QString& value : rows.arr_natun)
        value.clear();
}

void kelet::set_to_null_arr_sade() {
    for (int i = 0; i <= arr_sade.upperBound(); ++i) {
        arr_sade[i].name.clear();
        arr_sade[i].sade_len = 0;
        arr_sade[i].type.clear();
    }
}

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

void kelet::Form_Load() {
    state.sw_constr = QString(8, QLatin1Char(' '));
    window_details record = set_windows_details(sessionState().open_win_def);
    record.name = vb::Fixed(sessionState().open_win_name, 20);
    win_num = ins_arr_window(record);
    const QString style = vb::Trim(record.style);
    const QString second = vb::Trim(record.style_2);
    if (style == QLatin1String("rahav") || style == QLatin1String("zar"))
        state.sw_show = style;
    else if (style == QLatin1String("both"))
        state.sw_show = second == QLatin1String("rahav") ? second : QStringLiteral("zar");
}

void kelet::flex_KeyDown(int& KeyCode, int) {
    constexpr int kPageDown = 34;
    if (KeyCode == kPageDown && flex->Row() == flex->Rows() - 1)
        ask_more_rows();
}

void kelet::tipul_make_show(const QString& op) {
    if (paging.show_request_state == 2) {
        enable_more_rows_4gl(0);
        t_num_rec_to_show = QString::number(paging.num_rows_in_screen);
    }
    paging.show_request_state = 2;
    if (t_num_rec_to_show.isEmpty())
        t_num_rec_to_show = QString::number(paging.num_rows_in_screen);
    send_show_or_idkun(op, QStringLiteral("1 = 1"));
}

void kelet::send_show_or_idkun(const QString& kind, const QString&) {
    paging.last_request_kind = QStringLiteral("SHOW");
    if (kind == QLatin1String("MAKE_SHOW")) {
        t_flag_next_show = true;
        paging.sw_more_rows = true;
    }
}

void kelet::edit_sadot(const QString&, int16_t field) {
    if (field >= 1 && field < sadot.size() && sadot[field])
        kelet_controls::setForeColor(sadot[field], vb::colorFromNumber(colour("vbBlack")));
}

void kelet::set_color_num_neg_rahav(int16_t, const QString&) {}

void kelet::cancel_locked_cols() {
    for (int i = 0; i <= arr_sade.upperBound(); ++i)
        arr_sade[i].sw_locked_col = QStringLiteral(" ");
}

void kelet::set_sade_maxlength(int index) {
    if (index >= 1 && index < sadot.size() && sadot[index] && index - 1 <= arr_sade.upperBound())
        sadot[index]->setMaxLength(qMax<int>(arr_sade[index - 1].sade_len, 1));
}

void kelet::tipul_zar(const QString&) { flex->show(); }

void kelet::flex_edit_sadot(const QString&, int, int) {}

void kelet::set_color_num_neg_zar(int, int, const QString&) {}

void kelet::setSadotPictureProperty(int16_t, bool) {}

void kelet::nihul_navigation(int top, int height, int left) {
    navigation->setGeometry(twips::toPixels(left, top, twips::fromPixels(navigation->width()), height));
}

bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

} // namespace veltra
