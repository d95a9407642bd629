// The host's commands on single fields of the current record and on the
// whole screen: a value (DISP_FLD) or a value with its colours (DISP_LOOP,
// DISP_COLOR), emptying the screen (CLEAR_WIN), discarding its definitions
// before a new set (DRAW_FRM), locking the current record (LOCKED), and the
// current-record picture of the grid's first column.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "grid/flex_grid.h"
#include "kelet_widget_colours.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_values.h"
#include "mdl_screen_event.h"
#include "shell_state.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"
#include "z2u_word.h"

#include <QLineEdit>

namespace veltra {
namespace {

using namespace kelet_letters;

// The empty right-to-left document a text-document screen is cleared to.
const QString kEmptyDocument = QStringLiteral(
    "{\\rtf1\\fbidis\\ansi\\ansicpg1255\\deff0\\deflang1037{\\fonttbl{\\f0\\fnil\\fcharset177 MS Sans Serif;}}"
    "\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\rtlch\\fs20\\par }");

bool richTextType(const QString& type) {
    const QString t = vb::Trim(type);
    return t == QLatin1String("15") || t == QLatin1String("16");
}

} // namespace

void kelet::tipul_disp_fld(const QString& OBJ, const QString& DATA, const QString& OBJ_NUM) {
    reported("tipul_disp_fld", [&] {
        const QString& mode = state.sw_show;
        const bool listing = mode == QLatin1String("zar") || mode == QLatin1String("rahav");
        if (vb::Trim(OBJ) == QLatin1String("EOF")) {
            if (vb::Trim(DATA) == QLatin1String("BEFORE_ROW")) {
                if (listing) {
                    init_arr_last_row();
                    if (state.sw_new_row)
                        init_arr_empty();
                }
                state.sw_line_copied = false;
            } else if (listing) {
                enabled_prev_next_command();
            }
            return;
        }
        const int n = int(vb::Val(OBJ_NUM));
        if (n < 1 || n - 1 > arr_sade.upperBound())
            return;
        const sade_details& field = arr_sade[n - 1];
        const int row = paging.currentRow();
        QString value = DATA;
        // A column the user locked keeps what it shows when the host sends
        // nothing for it.
        if (field.sw_locked_col == kYes && value.isEmpty()) {
            value = flex->TextMatrix(row, kelet_grid::fieldColumn(n));
            tipul_FixTeur(QStringLiteral("tipul_disp_fld"), OBJ, value, field.type, n - 1);
        }
        if (field.type == QLatin1String("555"))
            value = vb::StrReverse(value);
        tipul_FixTeur(QStringLiteral("tipul_disp_fld"), OBJ, value, field.type, n - 1);
        tipul_format(field.type, field.format, value, QStringLiteral("tipul_disp_fld"));
        display_field(int16_t(n), value, field.type);
        flex_update_natun(n, value, row);
        // The user may be typing in that cell: its open editor shows the
        // host's value too, and the cell's exit takes it from there.
        const int col = kelet_grid::fieldColumn(n);
        if (flex->isEditing() && flex->Row() == row && flex->Col() == col)
            flex->setEditText(flex->TextMatrix(row, col));
    });
}

void kelet::tipul_disp_color(const QString&, int16_t n, const QString& prefix, int row, bool clear_stored) {
    reported("tipul_disp_color", [&] {
        const int32_t back = get_color(vb::Mid(prefix, 1, 9));
        const int32_t fore = get_color(vb::Mid(prefix, 10, 9));
        if (state.sw_show == QLatin1String("rahav") && n <= state.field_count) {
            QLineEdit* field = kelet_widgets::formField(sadot, n);
            if (fore == -1) {
                const QString text = field->text();
                edit_sadot(text, n);
                set_color_num_neg_rahav(n, text);
            } else {
                kelet_widgets::setForeColor(field, vb::colorFromNumber(fore));
            }
            if (back != -1)
                kelet_widgets::setBackColor(field, vb::colorFromNumber(back));
        }
        const int c = kelet_grid::fieldColumn(n);
        // A colour the host gives a cell itself replaces the one its row
        // arrived with: a repaint from the kept prefixes must not bring the
        // old one back.
        auto forget = [&](int from) {
            if (!clear_stored || !check_cell_prefix(int16_t(c - 1), row - 1))
                return;
            QString kept = vb::Fixed(rows.arr_records.value(c - 1, row - 1), 18);
            kept.replace(from - 1, 9, QString(9, QLatin1Char(' ')));
            rows.arr_records.setValue(c - 1, row - 1, kept);
        };
        if (back == -1) {
            flex_set_original_color_2_col_or_cell(n, row);
        } else {
            flex->setCellBackColor(row, c, vb::colorFromNumber(back));
            forget(1);
        }
        if (fore == -1) {
            flex->setCellData(row, c, QStringLiteral("-1"));
            const QString text = flex->TextMatrix(row, c);
            flex_edit_sadot(text, row, c);
            set_color_num_neg_zar(row, c, text);
        } else {
            flex->setCellForeColor(row, c, vb::colorFromNumber(fore));
            forget(10);
        }
        keep_host_cell_colors(row, c, back, fore);
    });
}

bool kelet::check_cell_prefix(int16_t field_index, int row_index) const {
    if (!rows.sw_arrays_created || field_index < 0 || row_index < 0 || field_index >= rows.arr_records.fields() ||
        row_index >= rows.arr_records.rows())
        return false;
    return !vb::Trim(rows.arr_records.value(field_index, row_index)).isEmpty();
}

void kelet::tipul_clean_win() {
    reported("tipul_clean_win", [&] {
        for (int c = 0; c < flex->Cols(); ++c)
            flex->setCellData(kelet_grid::kCaptionRow, c, QString());
        if (rows.sw_arrays_created) {
            rows.arrbind.reset(rows.arrbind.fields(), 1);
            rows.arr_records.reset(rows.arr_records.fields(), 1);
            rows.sw_arrays_created = false;
        }
        cancel_locked_cols();
        flex_cancel_frez_cols();
        flex_cancel_frez_rows();
        rows.arr_last_row_ipus();
        set_arr_natun_to_null();
        paging.prepare_to_first_row();
        flag_force_before_row = true;
        rows.sw_last_row_saved = false;

        const QString& mode = state.sw_show;
        if (vb::RTrim(state.sw_constr) == QStringLiteral("ט")) {
            // A plain-text document screen has no text box of its own yet:
            // only the rich-text document is cleared.
            if (richTextType(arr_sade[0].type) && txt_sade_txt) {
                txt_sade_txt->t_DisableEvents = true;
                txt_sade_txt->setText(QString());
                txt_sade_txt->setTextRtf(kEmptyDocument);
                txt_sade_txt->t_DisableEvents = false;
            }
        } else if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
            disp_tochen_line_rahav();
        }
    });
}

void kelet::tipul_draw_frm() {
    reported("tipul_draw_frm", [&] {
        shellState().sw_draw_frm = true;
        flag_force_before_row = true;
        rows.cell_text_at_entry.clear();
        flex_define_num_rows(1);
        // No record is numbered until the new definition has rows.
        paging.num_row_key = -1;
        if (state.sw_show == QLatin1String("rahav"))
            unload_elements(QStringLiteral("tipul_draw_frm"), 0);
        set_to_null_arr_sade();
        // The screen has no fields until the new definition ends: what walks
        // the fields must not reach for the dropped ones' columns.
        state.num_sadot = 0;
        flex->setCols(1);
        state.field_count = 0;
        paging.show_request_state = 0;
        enable_more_rows_4gl(0);
    });
}

void kelet::tipul_locked_row(const QString& OBJ) {
    reported("tipul_locked_row", [&] {
        const bool document = vb::RTrim(state.sw_constr) == QStringLiteral("ט");
        const bool form = state.sw_show == QLatin1String("rahav");
        const int i = paging.curr_col_sade;
        auto lock = [&](bool locked) {
            flex->setEditable(locked ? grid::EditNone : grid::EditKeyboard);
            if (document) {
                if (richTextType(arr_sade[0].type) && txt_sade_txt)
                    txt_sade_txt->setLocked(locked);
            } else if (form) {
                kelet_widgets::formField(sadot, i)->setReadOnly(locked);
                setSadotPictureProperty(int16_t(i), !locked);
            }
            state.sw_locked_row = locked;
        };
        if (OBJ == kYes) {
            lock(true);
        } else if (OBJ == kNo) {
            lock(false);
            del_hodaa();
        }
        if (state.sw_show == QLatin1String("zar"))
            simun_curr_rec(flex->Row());
    });
}

void kelet::simun_curr_rec(int32_t row) {
    reported("simun_curr_rec", [&] {
        const int last = flex->Rows() - 1;
        const QString lastPicture = last >= 0 ? flex->CellPicture(last, kelet_grid::kMarkerColumn) : QString();
        QString picture = QStringLiteral("curr_rec");
        if (state.sw_locked_row)
            picture = QStringLiteral("locked_curr_rec");
        else if (row == last && lastPicture == QLatin1String("more_rows") && paging.show_request_state != 0)
            // The more-rows mark stays while further rows can be asked.
            return;
        flex->setCellPicture(row, kelet_grid::kMarkerColumn, picture);
    });
}

} // namespace veltra
