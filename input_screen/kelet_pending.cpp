// The least behaviour of the members that the built Parts call and whose own
// Parts come later (the focus engine, the end of the row, the field actions,
// the form layout, the paging, the option buttons, the editing look): each
// does the smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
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

void kelet::flex_edit_sadot(const QString&, int, int) {}

void kelet::set_color_num_neg_zar(int, int, const QString&) {}

void kelet::setSadotPictureProperty(int16_t, bool) {}


bool kelet::isCurrentCell(int row, int col) const { return flex->Row() == row && flex->Col() == col; }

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

void kelet::edit_sadot(const QString&, int16_t) {}

void kelet::set_color_num_neg_rahav(int16_t, const QString&) {}

void kelet::simun_curr_rec(int) {}

void kelet::set_num_row_to_curr_row(int, const QString&) {}

void kelet::show_records(const QString&, const QString&, const QString&, const QString&) {}

void kelet::tipul_setfocus(int16_t field, int, int, int16_t, const QString& came_from) {
    curr_screen_event(QStringLiteral("set_focus"), sadot.value(field), field, false, came_from);
}

bool kelet::check_blank_line(int, int) { return false; }

void kelet::back_to_last_row() {}

void kelet::opt_sadot_resize() {}

void kelet::UpdateLinkBoxFont() {}

void kelet::SetLinkBox() {}

void kelet::set_lbl_more_rows() {}

} // namespace veltra
