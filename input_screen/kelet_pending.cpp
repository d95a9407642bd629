// The least behaviour of the members that the built Parts call and whose own
// Parts come later (the focus engine, the end of the row, the field actions,
// the form layout, the paging, the option buttons, the form field's entry look): each
// does the smallest thing that lets its callers run, and no more.

#include "kelet.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "navigation.h"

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

} // namespace veltra
