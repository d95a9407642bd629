/*
 * Supplies record counts and layout values for the grid and form view, and reports a row operation
 * to the host. before_sort and send_del_or_insert work on whichever screen kelet::active()
 * returns, so the right screen must be active before the call. The layout functions use only their
 * arguments and, for the label width, the interface direction.
 */
#include "mdl_Maintenance_grid.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "mdl_arr_window.h"
#include "vb/vb_values.h"

namespace veltra {

void before_sort(QString& w_sw_new_rec, int32_t& w_count, int16_t w_win) {
    guarded(QStringLiteral("before_sort--- mdl_Maintenance"), [&] {
        w_sw_new_rec = get_sw_new_rec(w_win);
        w_count = kelet::active().count_records();
        // With 10 records and the switch at "כ" the count becomes 9; the switch is therefore
        // fetched first.
        if (w_sw_new_rec == QStringLiteral("כ"))
            --w_count;
    });
}

int32_t rohav_kot_according_to_num_char(int32_t w_chars, bool& w_wide) {
    if (!foundationState().sw_rtl)
        return 2000;
    // Twelve characters give 1200, or 1400 when wide; w_wide is only read.
    return 100 * w_chars + (w_wide ? 200 : 0);
}

void set_val_according_to_num_cols(const QVariant& w_cols, int16_t& w_a, int16_t& w_b, int32_t& w_c) {
    guarded(QStringLiteral("set_val_according_to_num_cols--- mdl_Maintenance"), [&] {
        const std::optional<double> cols = vb::numericValue(w_cols);
        if (!cols)
            throw vb::VbError(vb::TypeMismatch);
        struct Values {
            int16_t a, b;
            int32_t c;
        };
        static constexpr Values kByColumns[] = {{400, 0, -200}, {400, 0, 120}, {200, 0, 120}, {100, 0, 120}};
        const double n = *cols;
        // Testing the value before the conversion to int keeps the index within 0 to 3 and turns
        // away fractions such as 2.5, which would otherwise be cut to 2.
        if (n != 1 && n != 2 && n != 3 && n != 4)
            return;
        const Values& v = kByColumns[int(n) - 1];
        w_a = v.a;
        w_b = v.b;
        w_c = v.c;
    });
}

void send_del_or_insert(const QString& w_op) {
    guarded(QStringLiteral("send_del_or_insert--- mdl_Maintenance"), [&] {
        kelet& screen = kelet::active();
        QString key(8, QLatin1Char(' '));
        QString mode;
        screen.get_details_to_send(key, mode);
        QString first, second;
        screen.get_curr_prog_and_win_name(first, second);
        // Text is padded or cut to its exact width, so the header is always 48 characters, with
        // the key in columns 41 to 48.
        auto column = [](const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); };
        const QString header = column(first, 20) + column(second, 20) + column(key, 8);
        frm_tikshoret* form = frm_tikshoret::loaded();
        if (!form)
            throw vb::VbError(vb::ObjectNotSet);
        form->send_data(w_op, QString(), QString(), QString(), header, false);
    });
}

} // namespace veltra
