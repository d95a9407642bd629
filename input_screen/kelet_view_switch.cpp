// The two views of the records: the grid (one row per record) and the
// form (the fields of the current record). The grid stays the store of the
// records in both; the form's fields show the current grid row. Switching
// keeps the current record and, where the window allows both views, the
// current field.

#include "kelet.h"

#include "StackModule.h"
#include "VlpTextBox.h"
#include "event_guard.h"
#include "grid/flex_grid.h"
#include "mdl_Maintenance_values.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "station_settings.h"
#include "RowPickerWs.h"
#include "vb/vb_values.h"

#include <QLabel>

namespace veltra {
namespace {

// Moves one record between a grid row and a form, with state.sw_show telling which of the two is
// up. zar_rahav reads that value and picks the direction; each direction sets the new value before
// it draws, and tipul_rahav and tipul_zar hide or show the grid. The form's text is read from the
// grid's cells at paging.currentRow(), so paging must be right before a field is filled. Form
// fields count from 1 and arr_sade from 0, hence field i goes with arr_sade[i - 1].
bool isDate(const QString& type) {
    const QString t = vb::Trim(type);
    return t == QLatin1String("7") || t == QLatin1String("263");
}

} // namespace

void kelet::zar_rahav() {
    const StackScope trace(QStringLiteral("zar_rahav"));
    guarded(QStringLiteral("zar_rahav"), [&] {
        ListWs->hide();
        // The else matters: rahav_to_zar leaves sw_show as "zar", so a second, separate test would
        // switch straight back. Another value, such as "criteria", changes no view.
        if (state.sw_show == QLatin1String("rahav"))
            rahav_to_zar();
        else if (state.sw_show == QLatin1String("zar"))
            zar_to_rahav();
    }, true);
}

void kelet::zar_to_rahav() {
    const StackScope trace(QStringLiteral("zar_to_rahav"));
    guarded(QStringLiteral("zar_to_rahav"), [&] {
        state.sw_show = QStringLiteral("rahav");
        // Turns a place on the page into a row of the whole grid, so it must run before first_row
        // is reset. With first_row 21 and curr_rec 3 it gives 23; once first_row is 1, the same
        // sum, 1 + 23 - 1, still gives 23.
        paging.curr_rec = paging.first_row + paging.curr_rec - 1;
        paging.first_row = 1;
        rows.last_row_curr_rec = paging.curr_rec;
        rows.last_row_first_row = 1;
        tipul_rahav();
        // Leaves only the lambda: a window without both views has its form drawn by now, but no
        // field is focused here.
        if (vb::Trim(get_style_arr_window(win_num)) != QLatin1String("both"))
            return;
        const int16_t column = calc_col(QString::number(flex->Col()));
        int16_t k = int16_t(amuda_shura_2_idx(1, column));
        if (paging.curr_col_sade <= 0)
            return;
        VlpTextBox* field = k >= 0 && k < sadot.size() ? sadot[k] : nullptr;
        // sw_allow_edit takes the 0-based number, k - 1, while sadot is indexed by k. A field that
        // is hidden or closed to editing leaves the focus to tipul_setfocus.
        if (sw_allow_edit(k - 1) && field && field->isVisible()) {
            field->setFocus();
            idx_2_amuda_shura(k);
        } else {
            tipul_setfocus(k, flex->Row(), flex->Row(), column, QStringLiteral("zar_to_rahav"));
        }
    }, true);
}

void kelet::tipul_rahav() {
    const StackScope trace(QStringLiteral("tipul_rahav"));
    guarded(QStringLiteral("tipul_rahav"), [&] {
        flex->hide();
        lbl_curr_sade->hide();
        disp_comm_bot_rahav();
        draw_rahav();
    }, true);
}

void kelet::rahav_to_zar() {
    const StackScope trace(QStringLiteral("rahav_to_zar"));
    guarded(QStringLiteral("rahav_to_zar"), [&] {
        // Comes first because it selects the current record's cell; flex->Row() on the next line
        // is read after that selection.
        tipul_zar(QStringLiteral("rahav_to_zar"));
        simun_curr_rec(flex->Row());
        state.sw_deferred_focus = true;
    }, true);
}

void kelet::tipul_zar(const QString& w_came_from) {
    const StackScope trace(QStringLiteral("tipul_zar"));
    guarded(QStringLiteral("tipul_zar"), [&] {
        state.sw_show = QStringLiteral("zar");
        unload_elements(QStringLiteral("tipul_zar"), 1);
        flex_size();
        disp_comm_bot_zar(win_num, state.sw_show);
        nihul_navigation();
        nihul_curr_screen_command();
        flex->show();
        lbl_curr_sade->show();
        flex->setFocus();
        // For this caller the grid is shown and focused, but no cell is selected.
        if (vb::Trim(w_came_from) == QLatin1String("showLastCriteria"))
            return;
        const int row = paging.currentRow();
        const int col = calc_col(QString::number(paging.curr_col_sade));
        // A cell outside the grid, as when the grid holds fewer rows than paging says, is not
        // selected at all.
        if (row >= 0 && row < flex->Rows() && col >= 0 && col < flex->Cols()) {
            // Raised just for the Select, to mark it as the program's own move and not the user's.
            state.sw_flex_busy = true;
            flex->Select(row, col);
            state.sw_flex_busy = false;
        }
    }, true);
}

void kelet::disp_tochen_line_rahav() {
    const StackScope trace(QStringLiteral("disp_tochen_line_rahav"));
    guarded(QStringLiteral("disp_tochen_line_rahav"), [&] {
        if (vb::Trim(state.sw_constr) == QStringLiteral("ט"))
            return;
        const int r = paging.currentRow();
        for (int16_t i = 1; i <= state.num_sadot; ++i) {
            // Gaps are passed over, so one field that is not loaded does not keep the rest of the
            // record from showing.
            if (i >= sadot.size() || !sadot[i] || !arr_sade.contains(i - 1))
                continue;
            const sade_details& record = arr_sade[i - 1];
            const int c = calc_col(QString::number(i));
            QString text = r < flex->Rows() && c < flex->Cols() ? flex->TextMatrix(r, c) : QString();
            // Formatting comes first so that the field, its tool tip and the colouring all work
            // from the same text.
            tipul_format(record.type, record.format, text, QStringLiteral("disp_tochen_line_rahav"));
            sadot[i]->setText(text);
            set_field_tool_tip(i, text);
            edit_sadot(text, i);
            set_color_key_or_enabled(record, i);
            set_color_num_neg_rahav(i, text);
            set_special_cell_color(r, r, i);
        }
    }, true);
}

void kelet::disp_tochen_sade_rahav(int16_t i) {
    const StackScope trace(QStringLiteral("disp_tochen_sade_rahav"));
    guarded(QStringLiteral("disp_tochen_sade_rahav"), [&] {
        // The whole-record fill skips a missing field; here one field was asked for by number, so
        // a bad number is raised as an error.
        if (i < 1 || i >= sadot.size() || !sadot[i] || !arr_sade.contains(i - 1))
            throw vb::VbError(vb::SubscriptOutOfRange);
        const sade_details& record = arr_sade[i - 1];
        const int r = paging.currentRow();
        const int c = calc_col(QString::number(i));
        QString text = r < flex->Rows() && c < flex->Cols() ? flex->TextMatrix(r, c) : QString();
        // A criterion is shown as typed; only a plain date is put into its
        // picture.
        const bool criteria = vb::Trim(state.sw_constr) == QLatin1String("CONSTR_R");
        // In CONSTR_R a type 7 field without a colon is formatted, while one with a colon, or a
        // field of a type isDate does not know, stays as typed.
        if (!criteria || (isDate(record.type) && !text.contains(QLatin1Char(':'))))
            tipul_format(record.type, record.format, text, QStringLiteral("disp_tochen_sade_rahav"));
        set_color_num_neg_rahav(i, text);
        sadot[i]->setText(text);
        set_field_tool_tip(i, text);
    }, true);
}

// The caller must have checked i, as both fills do. The menu tool tip is tested before the mask
// because it shows the table and field names, not the value.
void kelet::set_field_tool_tip(int16_t i, const QString& text) {
    const sade_details& record = arr_sade[i - 1];
    if (stationSettings().sw_display_menu_tooltip) {
        sadot[i]->setToolTipText(vb::Trim(record.tavla) + QLatin1Char('.') + vb::Trim(record.name));
    } else if (field_masked(i)) {
        // A password is no tool tip.
        sadot[i]->setToolTipText(QString());
    } else {
        QString shown = text;
        sadot[i]->setToolTipText(get_reverse_str(shown, QVariant(record.type)));
    }
}

void kelet::refresh_kot_rahav() {
    const StackScope trace(QStringLiteral("refresh_kot_rahav"));
    guarded(QStringLiteral("refresh_kot_rahav"), [&] { draw_rahav(); }, true);
}

void kelet::refresh_kot_zar() {
    const StackScope trace(QStringLiteral("refresh_kot_zar"));
    guarded(QStringLiteral("refresh_kot_zar"), [&] {
        for (int k = 1; k <= state.num_idkun_sadot; ++k) {
            // The list is read from entry 1 and holds 0-based field numbers: an entry of 4
            // refreshes caption 5. A missing entry reads as -1, which is no field number.
            const int j = state.arr_idkun_sadot.value(k, -1);
            if (!arr_sade.contains(j))
                continue;
            const sade_details& record = arr_sade[j];
            set_caption_kot(int16_t(j + 1), record.teur, record.iturit, record.hova);
        }
    }, true);
}

} // namespace veltra
