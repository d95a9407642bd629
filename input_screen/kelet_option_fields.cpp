// Option fields (host type 501): in their column exactly one record holds
// the yes letter, so choosing it for one record takes it from all others.
// A click on an option button, in the grid (one button per visible row) or
// in the form (one button for the field), and the grid's Enter on an
// option cell come here; and the bookkeeping that ties the grid's top row
// and current row to the current-record position.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QRadioButton>

namespace veltra {
namespace {

using namespace kelet_letters;

// A click acts once the host has answered (until then it only sounds the
// refusal) and not while the program sets the buttons itself.
bool clickMayAct(const KeletState& state) {
    if (sessionState().sw_wait_continue) {
        sound(QStringLiteral("LOCKED"));
        return false;
    }
    del_hodaa();
    return !state.sw_opt_sadot_busy;
}

} // namespace

void kelet::opt_sadot_Click(int Index) {
    reported("opt_sadot_Click", [&] {
        if (Index < 1 || state.sw_opt_sadot_busy || state.sw_flex_busy)
            return;
        // The clicked row becomes the current record.
        paging.curr_rec = 0;
        paging.first_row = int16_t(Index);
        nihul_opt(Index);
    });
}

void kelet::nihul_opt(int Index) {
    reported("nihul_opt", [&] {
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar")) {
            QRadioButton* button = Index >= 0 && Index < opt_sadot.size() ? opt_sadot[Index] : nullptr;
            if (!button)
                throw vb::VbError(vb::ControlNotFound);
            focuse_fictive(Index, calc_col(button->property("Tag").toString()));
            flex_nihul_opt_sadot();
        } else if (mode == QLatin1String("rahav")) {
            nihul_opt_sadot(Index);
        }
    });
}

void kelet::flex_nihul_opt_sadot() {
    reported("flex_nihul_opt_sadot", [&] {
        if (!clickMayAct(state))
            return;
        int16_t key = 13, shift = 0;
        flex_KeyUp(key, shift);
    });
}

void kelet::nihul_opt_sadot(int Index) {
    reported("nihul_opt_sadot", [&] {
        if (!clickMayAct(state))
            return;
        QRadioButton* button = Index >= 0 && Index < opt_sadot.size() ? opt_sadot[Index] : nullptr;
        if (!button)
            throw vb::VbError(vb::ControlNotFound);
        int16_t f = vb::CInt(QStringView(button->property("Tag").toString()));
        idx_2_amuda_shura(f);
        const int col = paging.curr_col_sade;
        for (int r = kelet_grid::kFirstRecordRow; r < flex->Rows(); ++r)
            if (col < flex->Cols())
                flex->setTextMatrix(r, col, kNo);
        if (f < 0 || f >= sadot.size() || !sadot[f])
            throw vb::VbError(vb::ControlNotFound);
        sadot[f]->setText(kYes);
        int16_t key = 13, shift = 0;
        TipulKeyDown(f, key, shift);
    });
}

void kelet::opt_sadot_enter(QString& value) {
    reported("opt_sadot_enter", [&] {
        const int col = flex->Col();
        const int f = calc_col(QString::number(col)) - 1;
        if (!arr_sade.contains(f) || vb::Trim(arr_sade[f].type) != QLatin1String("501"))
            return;
        const bool rtl = foundationState().sw_rtl;
        const QString yes = rtl ? kYes : QStringLiteral("y");
        const QString no = rtl ? kNo : QStringLiteral("n");
        for (int r = kelet_grid::kFirstRecordRow; r < flex->Rows(); ++r)
            flex->setTextMatrix(r, col, no);
        const int row = flex->Row();
        flex->setTextMatrix(row, col, yes);
        // The other rows' changed cells are no edits of the user's.
        init_arr_last_row();
        rows.cell_text_at_entry = kYes;
        value = yes;
        state.sw_opt_sadot_busy = true;
        if (row >= 0 && row < opt_sadot.size() && opt_sadot[row])
            opt_sadot[row]->setChecked(true);
        state.sw_opt_sadot_busy = false;
    });
    state.sw_opt_sadot_busy = false;
}

void kelet::flex_up_shura_pointer() {
    reported("flex_up_shura_pointer", [&] {
        paging.curr_rec = int16_t(flex->TopRow() - 1);
        const int row = flex->Row();
        if (paging.curr_rec < row)
            paging.first_row = int16_t(row - paging.curr_rec);
        else if (row == 0 && paging.first_row > 0)
            paging.first_row = int16_t(paging.first_row - paging.curr_rec);
    });
}

} // namespace veltra
