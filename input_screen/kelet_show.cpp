// The host's data rows: one "SHOW" record per value, "EOL" after each
// record, "EOB" after each block and "EOF" when no further block exists.
// Each record fills the grid's last row; the values are kept in arrbind
// (what the grid shows) and their display prefixes in arr_records; at the
// end of a block the grid is bound to arrbind, the key texts of column 0
// are joined and the host's colours applied.

#include "kelet.h"

#include "VlpTextBox.h"
#include "field_number.h"

#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "kelet_rows.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "shell_state.h"
#include "station_settings.h"
#include "vb/vb_values.h"

#include <QTimer>
#include <algorithm>

namespace veltra {
namespace {

// While rows stream in, the grid shows them this often (a repaint between
// every two slices of the stream would cost more than the rows).
constexpr int kRowsDrawnEveryMs = 100;

// A value's field number: plain digits (as the host writes it) read
// straight, anything else as the language reads a number.
// Empty or blanks only (a value's display prefix, mostly).
bool blankText(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

int fieldNumberOf(const QString& objNum) {
    const std::optional<int> plain = plainFieldNumber(objNum);
    return plain ? *plain : int(vb::Val(objNum));
}

} // namespace

bool kelet::array_create() {
    if (state.field_count <= 0)
        return false;
    rows.arrbind.reset(state.field_count + 1, 1);
    rows.arr_records.reset(state.field_count + 1, 1);
    return true;
}

int kelet::showFieldLimit() const {
    // The tables the value goes into (made at the first record when they do
    // not exist yet) and the field table, its spare record keeping the key.
    const int fields = rows.sw_arrays_created ? rows.arrbind.fields() - 1 : std::max(0, int(state.field_count));
    return fields > 0 ? std::min(fields, arr_sade.count()) + 1 : 0;
}

void kelet::hold_drawing_for_rows() {
    if (rows.drawing_held || flex->Redraw() == grid::RedrawNone)
        return;
    rows.drawing_held = true;
    flex->setRedraw(grid::RedrawNone);
    QTimer::singleShot(kRowsDrawnEveryMs, this, [this] { resume_drawing_after_rows(); });
}

void kelet::resume_drawing_after_rows() {
    if (!rows.drawing_held)
        return;
    rows.drawing_held = false;
    rows.new_row_colours.clear();
    rows.special_font_columns_read = false;
    flex->setRedraw(grid::RedrawDirect);
}

QVariant kelet::show_big_arrival(const QString&, const QString& OBJ, const QString& OBJ_NUM, const QString& DATA) {
    reported("show_big_arrival", [&] {
        // The values and row ends wait for the views; the end of a block
        // and of the data find the grid drawn.
        if (OBJ.isEmpty() || OBJ == QLatin1String("EOL"))
            hold_drawing_for_rows();
        else
            resume_drawing_after_rows();
        int w = flex->Rows() - 2;
        if (!rows.sw_arrays_created)
            rows.sw_arrays_created = array_create();
        const int F = state.field_count;

        if (OBJ.isEmpty()) {
            const int n = fieldNumberOf(OBJ_NUM);
            if (rows.block_first_row == 0)
                rows.block_first_row = w + 1;
            // Most values come without colours: their prefix is blanks, kept
            // as one shared text rather than a copy a value.
            static const QString blankPrefix(kDisplayCodeWidth, QLatin1Char(' '));
            const QStringView prefix = QStringView(DATA).left(kDisplayCodeWidth);
            rows.arr_records.setValue(n - 1, w, prefix == blankPrefix ? blankPrefix : prefix.toString());
            QString value = vb::Mid(DATA, kDisplayCodeWidth + 1);
            const sade_details& field = arr_sade[n - 1];
            const QString type = field.type;
            tipul_FixTeur(QStringLiteral("show_big_arrival"), OBJ, value, type, n - 1);
            tipul_format(type, field.format, value, QStringLiteral("show_big_arrival"));
            display_field(int16_t(n), value, type);
            // A left-to-right text is kept reversed in the grid.
            if (type == QLatin1String("555"))
                value = vb::StrReverse(value);
            rows.arrbind.setValue(n - 1, w, value);
            arr_fill_records(n, value, w);
        } else if (OBJ == QLatin1String("EOL")) {
            // Without a key of its own the row is keyed by its grid row.
            if (rows.arrbind.value(F, w).isEmpty())
                rows.arrbind.setValue(F, w, QString::number(w + 1));
            if (flex->Rows() - 1 < paging.max_rows) {
                flex_define_num_rows(flex->Rows());
                for (int i = 0; i < F; ++i)
                    if (arr_sade[i].type == QLatin1String("501")) {
                        // The option button is placed over its cell.
                        resume_drawing_after_rows();
                        set_opt_on_sade(flex->Rows() - 1);
                    }
            }
            ++w;
            rows.arrbind.resizeRows(w + 1);
            rows.arr_records.resizeRows(w + 1);
        } else if (OBJ == QLatin1String("EOB")) {
            if (rows.sw_arrays_created && w > 0) {
                rows.arrbind.resizeRows(w + 1);
                rows.arr_records.resizeRows(w + 1);
                flex->BindToArray(rows.arrbind);
                const int keys = t_num_frez_cols;
                // The block's own rows were coloured by sign as their values
                // were written, and a host colour given at the end keeps its
                // cell's: the rows before them are coloured again.
                const int streamed = rows.block_first_row > 0 ? rows.block_first_row : flex->Rows();
                for (int r = kelet_grid::kFirstRecordRow; r < flex->Rows(); ++r) {
                    QString key;
                    for (int j = 1; j <= keys; ++j) {
                        key += flex->TextMatrix(r, j);
                        const QString& prefix = rows.arr_records.value(j - 1, r - 1);
                        if (!blankText(prefix))
                            tipul_disp_color(QString(), int16_t(j), prefix, r, false);
                    }
                    flex->setTextMatrix(r, kelet_grid::kMarkerColumn, key);
                    for (int k = keys + 1; k <= flex->Cols() - 2; ++k) {
                        const QString& prefix = rows.arr_records.value(k - 1, r - 1);
                        if (!blankText(prefix))
                            tipul_disp_color(QString(), int16_t(k), prefix, r, false);
                        if (r < streamed)
                            set_color_num_neg_zar(r, k, flex->TextMatrix(r, k));
                    }
                }
                const QString font = special_font_name();
                const int bottom = flex->BottomRow();
                for (int i = 0; i <= flex->Cols() - 2 && i < F; ++i)
                    if (!font.isEmpty() && special_font_field(arr_sade[i]) && bottom >= kelet_grid::kFirstRecordRow)
                        flex->setCell(grid::cell::FontName, kelet_grid::kFirstRecordRow, kelet_grid::fieldColumn(i + 1),
                                      font, bottom, kelet_grid::fieldColumn(i + 1));
            }
            rows.block_first_row = 0;
            const int last = flex->Rows() - 1;
            const bool blank = check_blank_line(last, QString());
            after_show_block(DATA);
            sw_enable_more_rows_4gl(paging.show_request_state);
            dell_simun_more_rows(QStringLiteral("ל"));
            fit_record_number_column();
            if (blank) {
                if (kelet_grid::rowKeyColumn(F) < flex->Cols())
                    flex->setTextMatrix(last, kelet_grid::rowKeyColumn(F), QString());
                if (count_records() == paging.num_row_key)
                    set_num_row_to_curr_row(last, QStringLiteral("SUB"));
            }
            del_last_empty_row(blank);
        } else if (OBJ == QLatin1String("EOF")) {
            const bool blank = check_blank_line(flex->Rows() - 1, QString());
            paging.show_request_state = 0;
            rows.block_first_row = 0;
            t_num_rec_to_show.clear();
            t_flag_next_show = false;
            if (!vb::Trim(vb::Left(shellState().g_win_mode, 1)).isEmpty())
                del_last_empty_row(blank);
            enable_more_rows_4gl(0);
        }
    });
    return QVariant();
}

void kelet::fit_record_number_column() {
    // Column 0 shows each record's number (its composed key) beside the
    // current-record picture: once per block it grows to the widest one
    // shown, so no number is cut; it never shrinks below what it was.
    const int was = flex->ColWidth(kelet_grid::kMarkerColumn);
    flex->AutoSize(kelet_grid::kMarkerColumn);
    if (flex->ColWidth(kelet_grid::kMarkerColumn) < was)
        flex->setColWidth(kelet_grid::kMarkerColumn, was);
    fit_grid_to_columns();
}

void kelet::arr_fill_records(int field, const QString& value, int32_t row) {
    // Each cell of the row is written once by the stream: the key text
    // follows the key columns' writes.
    flex_update_natun_in_column(kelet_grid::fieldColumn(field), value, row + 1, true);
}

void kelet::after_show_block(const QString& data) {
    reported("after_show_block", [&] {
        const QString offset = vb::Mid(data, 1, 10);
        const QString position = vb::Mid(data, 11, 10);
        const QString column = vb::Mid(data, 21, 10);
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("rahav") || mode == QLatin1String("IDKUN")) {
            // Numbers the host did not write as numbers end the step here.
            const int16_t o = vb::CInt(QStringView(offset));
            const int16_t p = vb::CInt(QStringView(position));
            const int16_t c = vb::CInt(QStringView(column));
            paging.setPage(o, p);
            paging.curr_col_sade = c;
        }
        if (get_sw_navigation_arr_window(win_num) == QStringLiteral("כ"))
            enabled_prev_next_command();
        if (mode == QLatin1String("rahav"))
            disp_tochen_line_rahav();
        update_globals_for_continue(paging.last_request_kind, paging.last_request_fld, QString(), QString(),
                                    paging.last_request_row, WindowCaptionFrom4gl);
        init_arr_last_row();
    });
}

void kelet::set_arrbind_flex_row() {
    reported("set_arrbind_flex_row", [&] {
        if (!rows.sw_arrays_created)
            return;
        const int c = paging.currentRow();
        if (rows.arrbind.rows() - 1 < c - 1) {
            rows.arrbind.resizeRows(c);
            rows.arr_records.resizeRows(c);
        }
        for (int n = 1; n <= state.field_count; ++n)
            rows.arrbind.setValue(n - 1, c - 1, flex->TextMatrix(c, kelet_grid::fieldColumn(n)));
    });
}

QString kelet::GetTextMatrixFromGrid(int32_t& row, int32_t& col) const { return flex->TextMatrix(row, col); }

} // namespace veltra
