// Update mode (long update): the criteria's WHERE text kept, the form shown
// with an empty record whose changeable fields take the new values, and on
// leaving the mode the host asked with "IDKUN" to update the matching
// records.

#include "kelet.h"

#include "VORIREV.h"
#include "VlpTextBox.h"
#include "kelet_fault.h"
#include "mdl_screen_event.h"
#include "mdl_stop_key_board.h"
#include "vb/vb_values.h"

namespace veltra {

void kelet::show_idkun_orech() {
    traced("show_idkun_orech", [&] {
        const QString where = make_sql_st(QStringLiteral("idkun_orech"));
        if (where_refused)
            return;
        state.where_idkun = vb::Trim(where).isEmpty() ? QStringLiteral(" 1=1 ") : where;
        // Found too long only when the mode ends, the new values typed would
        // be lost with it.
        if (!data_fits(QStringLiteral("IDKUN"), QString(), state.where_idkun))
            return;
        idkun_orech();
    });
}

void kelet::idkun_orech() {
    traced("idkun_orech", [&] {
        state.sw_show = QStringLiteral("IDKUN");
        set_arr_natun_to_null();
        paging.prepare_to_first_row();
        tipul_rahav();
        paging.prepare_to_first_row();
        disp_tochen_line_rahav();
        disp_comm_bot_idkun_orech();
        flag_force_before_row = true;

        int16_t i = 0;
        while (i < state.num_sadot &&
               (arr_sade[i].key == QStringLiteral("כ") || arr_sade[i].idkun_fld == QStringLiteral("ל")))
            ++i;
        if (i < state.num_sadot) {
            paging.curr_col_sade = int16_t(i + 1);
            curr_screen_event(QStringLiteral("set_focus"), sadot.value(i + 1), int16_t(i + 1), false,
                              QStringLiteral("idkun_orech"));
            return;
        }
        msg_locked(QStringLiteral("focuse_idkun"), QString());
        if (VORIREV* main = VORIREV::loaded())
            main->f_original_screen_Click();
    });
}

void kelet::after_idkun_orech() {
    traced("after_idkun_orech", [&] {
        if (state.sw_show == QLatin1String("IDKUN"))
            back_to_original_screen(QStringLiteral("IDKUN"), state.where_idkun);
    });
}

} // namespace veltra
