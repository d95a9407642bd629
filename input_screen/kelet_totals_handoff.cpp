// What a query window hands to the totals window: the query's parameters
// and output columns as the host sends them, the parameter values when the
// query-parameters window closes, the opening of the totals window at the
// host's CONTINUE, and the screen's grid for the totals window to read and
// fill.

#include "kelet.h"

#include "CaptionModule.h"
#include "VlpTextBox.h"
#include "frm_total_sh.h"
#include "kelet_fault.h"
#include "mdl_arr_window.h"
#include "mdl_sheilta.h"
#include "mdl_system.h"
#include "queries_state.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

namespace veltra {

void kelet::set_arr_parm_sh_operation(const QString& marker, const QString& name, int16_t row, int16_t col) {
    reported("set_arr_parm_sh_operation", [&] {
        frm_total_sh::instance().redim_arr_parm_sh_operation(marker, name, row, col);
    });
}

void kelet::update_func_sade(int16_t n, const QString& text) {
    reported("update_func_sade", [&] {
        if (n < 1)
            throw vb::VbError(vb::SubscriptOutOfRange);
        QStringList& list = queriesState().arr_func_sade;
        if (list.size() > n)
            list.resize(n);
        while (list.size() < n)
            list.append(QString());
        list[n - 1] = text;
    });
}

void kelet::set_parm_sh_operation_value() {
    reported("set_parm_sh_operation_value", [&] {
        const int fields = arr_sade.count();
        for (int16_t i = 1; i <= fields; ++i) {
            if (i >= sadot.size() || !sadot[i])
                throw vb::VbError(vb::ObjectNotSet);
            frm_total_sh::instance().set_arr_parm_sh_operation_value(i, sadot[i]->Text());
        }
    });
}

void kelet::open_data_operation(const QString& obj) {
    reported("open_data_operation", [&] {
        const QString w = WindowCaptionFrom4gl;
        if (!is_sheilta(w) || obj != QLatin1String("fld_1"))
            return;
        frm_total_sh& totals = frm_total_sh::instance();
        totals.setGeometry(0, 0, 0, 0);
        totals.setWindowTitle(GetCaption(QStringLiteral("frmTotalShCaption"), QStringLiteral("ניתוח המידע:  ")) + w);
        totals.caller_win_name = w;
        totals.frm_total_sh_Initialize(get_index_arr_window(w));
        show_frm_keep_stop_process(&totals, true, true, nullptr, false, true);
        // In front of the screens it hid, with the keys.
        totals.raise();
        totals.activateWindow();
    });
}

void kelet::get_flex_property(grid::FlexGrid*& grid) { grid = flex; }

void kelet::copy_data_from_flex1_to_flex2(grid::FlexGrid& a, grid::FlexGrid& b, int16_t m) {
    reported("copy_data_from_flex1_to_flex2", [&] {
        const int rows = a.Rows();
        // The columns up to the first one that is not there take their
        // widths, then their texts row by row: a sorted grid's rows lie
        // scattered in memory, and each is reached once rather than once a
        // column.
        int copied = 0;
        bool missing = false;
        for (int c = 0; c <= m && !missing; ++c) {
            missing = c >= a.Cols() || c >= b.Cols() || rows > b.Rows();
            if (missing)
                break;
            const int width = a.ColWidth(c);
            if (width == 0)
                b.setColHidden(c, true);
            b.setColWidth(c, width);
            copied = c + 1;
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < copied; ++c)
                b.setTextMatrix(r, c, a.cellText(r, c));
        if (missing)
            throw vb::VbError(vb::SubscriptOutOfRange);
    });
}

} // namespace veltra
