// Copying inside the grid without asking the host first: one field from the
// row above (or from the field before it in the same record), or a whole
// line from the row above into the current row or the last row. A copied
// field accepted at once goes to the host as its AFTER, as typed; a copied
// line is announced by the row's next BEFORE_ROW, in mode COPY.

#include "kelet.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "VlpTextBox.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "input_screen_state.h"
#include "kelet_fault.h"
#include "kelet_letters.h"
#include "vb/vb_values.h"

#include <QScopeGuard>

namespace veltra {

namespace {

using kelet_letters::kYes;

bool copyInGridView(const QString& mode) { return mode == QLatin1String("zar") || mode == QLatin1String("criteria"); }

} // namespace

void kelet::copy_field(bool with_enter) {
    reported("copy_field", [&] {
        int16_t f = int16_t(get_idx_arr_sade().toInt());
        if (f < 1 || !sw_allow_edit(f - 1) || state.sw_locked_row || locked_sadot_key())
            return;
        const int c = calc_col(f);
        const int r = paging.currentRow();
        const QString current = flex->TextMatrix(r, c);
        QString v;
        if (r != 1)
            v = flex->TextMatrix(r - 1, c);
        else if (check_blank_line(r, QString()) || state.sw_new_row)
            // The first row has no row above: the row that was current before.
            v = rows.arr_last_row_data.value(f);
        else
            return;

        const QString& mode = state.sw_show;
        if (arr_sade[f - 1].key == kYes) {
            int found = -1;
            if (flex_check_duplicate_key(v, found)) {
                if (mode == QLatin1String("rahav")) {
                    flex->setTextMatrix(r, c, current);
                } else if (mode == QLatin1String("zar")) {
                    flex->setTextMatrix(flex->Row(), flex->Col(), current);
                    // The holding row moves up when the removed row is above it.
                    if (r < found)
                        --found;
                    delete_record(paging.first_row, paging.curr_rec);
                    flex_curr_screen_event(QStringLiteral("set_focus"), found, 1, QString());
                }
                return;
            }
        }

        if (mode == QLatin1String("rahav")) {
            VlpTextBox* field = f < sadot.size() ? sadot[f] : nullptr;
            if (field) {
                if (v != field->Text())
                    state.sw_skip_fast_find = true;
                field->setText(v);
            }
            flex_update_natun(int(f), v, r);
        } else if (copyInGridView(mode)) {
            flex->setTextMatrix(flex->Row(), flex->Col(), v);
            rows.cell_text_at_entry = v;
        }
        accept_copied_value(f, v, with_enter);
    });
}

void kelet::copy_field_at_curr_record(bool with_enter) {
    reported("copy_field_at_curr_record", [&] {
        int16_t f = int16_t(get_idx_arr_sade().toInt());
        if (f <= 0)
            return;
        const int r = paging.currentRow();
        // For the first field this is the record-number column.
        const QString v = flex->TextMatrix(r, calc_col(f) - 1);
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("rahav")) {
            if (f < sadot.size() && sadot[f])
                sadot[f]->setText(v);
            if (with_enter)
                flex_update_natun(int(f), v, r);
        } else if (copyInGridView(mode)) {
            flex->setTextMatrix(flex->Row(), flex->Col(), v);
            if (with_enter)
                rows.cell_text_at_entry = v;
        }
        accept_copied_value(f, v, with_enter);
    });
}

void kelet::accept_copied_value(int16_t f, const QString& v, bool with_enter) {
    const QString& mode = state.sw_show;
    if (with_enter) {
        if (mode == QLatin1String("criteria"))
            flex_enter_in_criteria(flex->Col(), flex->Row(), v, QStringLiteral("KeyUpEdit"));
        else
            send_after_field(f, v);
    } else if (copyInGridView(mode)) {
        // The user may change the copied value before accepting it.
        flex->EditCell();
    }
}

void kelet::pre_copy_line(const QString& kind) {
    reported("pre_copy_line", [&] {
        InputScreenState& screens = inputScreenState();
        int target = 0, third = 0;
        if (kind == QLatin1String("PREV")) {
            const int r = paging.currentRow();
            const int keyColumn = state.num_sadot + 1;
            const int above = r - 1;
            const int key = above >= 0 && above < flex->Rows() && keyColumn < flex->Cols()
                                ? int(vb::Val(flex->TextMatrix(above, keyColumn)))
                                : 0;
            screens.g_copy_line_row = key;
            screens.sw_copy_line = true;
            target = r;
            third = key;
        } else if (kind == QLatin1String("LAST")) {
            target = flex->Rows() - 1;
            third = paging.currentRow();
        }
        const bool enteredEmpty = state.sw_new_row;
        const auto restore = qScopeGuard([&] { state.sw_new_row = enteredEmpty; });
        copy_line(kind, target, third);
    });
}

void kelet::copy_line(const QString& kind, int target, int third) {
    Q_UNUSED(third);
    reported("copy_line", [&] {
        InputScreenState& screens = inputScreenState();
        // A copy that does not happen announces nothing: the next BEFORE_ROW
        // would otherwise tell the host COPY with a stale row key.
        auto nothing_copied = [&] { screens.sw_copy_line = false; };
        if (!check_blank_line(target, QStringLiteral("copy_line"))) {
            FoundationState& f = foundationState();
            f.g_hodaa_text = GetMessage(QStringLiteral("2"), QStringLiteral("קיימים נתונים בשורה זו האם לדרוס אותם ?"));
            if (MsgBox(f.g_hodaa_text, f.sw_rtl ? 1572900 : 36) != 6) {
                nothing_copied();
                return;
            }
        }
        if (target <= 1) {
            nothing_copied();
            return;
        }
        const int source = paging.currentRow() - 1;
        // Key fields are never copied.
        for (int16_t i = int16_t(t_num_frez_cols + 1); i <= state.num_sadot; ++i) {
            const int c = calc_col(i);
            flex->setTextMatrix(target, c, flex->TextMatrix(source, c));
        }
        state.sw_line_copied = true;

        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar")) {
            int col = 1;
            if (kind == QLatin1String("PREV")) {
                rows.cell_text_at_entry = flex->Text();
                col = flex->Col();
            }
            flex_curr_screen_event(QStringLiteral("set_focus"), target, col, QString());
        } else if (mode == QLatin1String("rahav")) {
            int16_t field = paging.curr_col_sade;
            if (kind != QLatin1String("PREV")) {
                field = 1;
                paging.first_row = target - 1;
                paging.curr_rec = 1;
            }
            disp_tochen_line_rahav();
            curr_screen_event(QStringLiteral("set_focus"), field < sadot.size() ? sadot[field] : nullptr, field,
                              false, QStringLiteral("copy_line"));
        }
    });
}

} // namespace veltra
