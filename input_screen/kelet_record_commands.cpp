// The grid's set of records changed here: a row deleted and the gap closed,
// an empty row inserted at the current record, a new record started at the
// end, and whether the host is to be asked before the current row goes.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

namespace veltra {
namespace {

using namespace kelet_letters;

} // namespace

void kelet::move_cell(int from_row, int to_row, int col) {
    flex->setTextMatrix(to_row, col, flex->TextMatrix(from_row, col));
    // Most cells have no code or colour of their own: only what differs is
    // written, so that a long grid closes up quickly.
    const QVariant data = flex->CellData(from_row, col);
    if (data != flex->CellData(to_row, col))
        flex->setCellData(to_row, col, data);
    const QColor back = flex->CellBackColor(from_row, col);
    if (back != flex->CellBackColor(to_row, col))
        flex->setCellBackColor(to_row, col, back);
    const QColor fore = flex->CellForeColor(from_row, col);
    if (fore != flex->CellForeColor(to_row, col))
        flex->setCellForeColor(to_row, col, fore);
}

bool kelet::before_send_del() {
    bool ask = false;
    traced("before_send_del", [&] {
        const int r = paging.currentRow();
        if (!check_blank_line(r, QString())) {
            ask = true;
            return;
        }
        // A blank row is nothing the host holds: one above the last goes
        // here, the last stays as the row for a new record.
        if (r < flex->Rows() - 1) {
            delete_record(paging.curr_rec, paging.first_row);
            bizua_delays_actions(QStringLiteral("DELETE"));
        }
    });
    return ask;
}

void kelet::delete_record(int32_t w_natun_idx, int32_t w_curr_row) {
    traced("delete_record", [&] {
        const int d = w_natun_idx + w_curr_row;
        if (d < kelet_grid::kFirstRecordRow || d >= flex->Rows())
            return;
        push_num_rows_after_delete(flex->TextMatrix(d, kelet_grid::rowKeyColumn(state.num_sadot)));

        // Each row below moves up whole: its texts with their display codes
        // and colours. The current cell is written with the focus away, so
        // that an open editor does not keep the old text.
        const int cols = flex->Cols();
        for (int r = d; r <= flex->Rows() - 2; ++r)
            for (int c = 0; c < cols; ++c) {
                if (isCurrentCell(r, c)) {
                    focuse_fictive(0, 0);
                    move_cell(r + 1, r, c);
                    focuse_fictive(r, c);
                } else {
                    move_cell(r + 1, r, c);
                }
            }

        if (flex->Row() >= 1 && check_blank_line(flex->Rows() - 1, QString()) &&
            check_blank_line(flex->Rows() - 2, QString())) {
            // Two blank rows at the end: one is enough.
            if (paging.currentRow() > d) {
                --paging.first_row;
                focuse_fictive(flex->Row() - 1, flex->Col());
            }
            flex->setRows(flex->Rows() - 1);
        }

        const QString newRecords = vb::Trim(get_sw_new_rec(win_num));
        if (newRecords == kYes || (newRecords == kNo && flex->Rows() == 2)) {
            // The last row stays, empty, for the next record.
            state.sw_clearing_last_row = true;
            const int last = flex->Rows() - 1;
            for (int c = 0; c < flex->Cols(); ++c)
                flex->setTextMatrix(last, c, QString());
            state.sw_clearing_last_row = false;
        } else {
            if (paging.currentRow() == flex->Rows() - 1 && flex->Rows() - 1 > 1)
                --paging.first_row;
            flex->setRows(flex->Rows() - 1);
        }
        flex->setEditText(QString());

        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar")) {
            const int r = paging.currentRow();
            const int c = paging.curr_col_sade;
            rows.cell_text_at_entry = r <= flex->Rows() - 1 && c < flex->Cols() && r >= 0 && c >= 0
                                          ? flex->TextMatrix(r, c)
                                          : QString();
        } else if (mode == QLatin1String("rahav")) {
            if (d == count_records() + 1) {
                // The last record went: the form shows the one before it,
                // counted from the deleted record's own place (the shorter
                // grid may have lowered the position already).
                paging.first_row = w_curr_row;
                paging.curr_rec = w_natun_idx;
                if (w_curr_row > 1)
                    paging.first_row = w_curr_row - 1;
                else if (w_natun_idx > 0)
                    paging.curr_rec = w_natun_idx - 1;
            }
            disp_tochen_line_rahav();
        }
        init_arr_last_row();
        dell_simun_more_rows(kNo);
        DoCellBorder(240 + 6 * 65536, 2, 3, 2, 2, 1, 1);
    });
}

void kelet::insert_record() {
    traced("insert_record", [&] {
        if (count_records() < paging.max_rows) {
            const int c = paging.currentRow();
            dell_simun_more_rows(kYes);
            flex_define_num_rows(flex->Rows());
            // The rows from the current one move down whole, as on a delete
            // they move up: a host colour stays with its value.
            const int cols = flex->Cols();
            for (int r = flex->Rows() - 1; r >= c + 1; --r)
                for (int col = 0; col < cols; ++col)
                    move_cell(r - 1, r, col);
            for (int col = 0; col < cols; ++col) {
                flex->setTextMatrix(c, col, QString());
                flex->setCellData(c, col, QVariant(QString()));
                flex->setCellBackColor(c, col, QColor());
                flex->setCellForeColor(c, col, QColor());
            }
            rows.cell_text_at_entry.clear();
            const int keyCol = kelet_grid::rowKeyColumn(state.num_sadot);
            if (keyCol < cols)
                flex->setTextMatrix(c, keyCol, QString::number(paging.num_row_key));
            if (state.sw_show == QLatin1String("rahav"))
                disp_tochen_line_rahav();
            else
                for (int col = 0; col <= cols - 2; ++col)
                    flex_set_color_key_or_enabled(int16_t(col));
        }
        dell_simun_more_rows(kNo);
    });
}

void kelet::new_record() {
    traced("new_record", [&] {
        const QString& mode = state.sw_show;
        const int16_t backTo = paging.curr_col_sade;
        const int n = find_no_new_line();
        if (n > flex->Rows() - 1)
            flex_define_num_rows(flex->Rows());
        const bool allowed = n <= paging.max_rows && n >= 1 && !check_blank_line(paging.currentRow(), QString());
        if (!allowed) {
            display_hodaa(QStringLiteral("no_new_rec"));
            if (mode == QLatin1String("rahav"))
                curr_screen_event(QStringLiteral("set_focus"), sadot.value(backTo), backTo, false,
                                  QStringLiteral("new_record"));
            return;
        }
        if (mode == QLatin1String("rahav")) {
            state.sw_new_rec_first_fld = true;
            paging.curr_col_sade = 1;
            paging.curr_rec = n - 1;
            paging.first_row = 1;
            if (flex->Row() != paging.currentRow()) {
                // The grid's row change takes the focus to the new row.
                state.sw_deferred_focus = true;
                flex->setRow(paging.currentRow());
            } else {
                enabled_prev_next_command();
                for (int i = 1; i < sadot.size(); ++i)
                    if (sadot[i] && !sadot[i]->isHidden()) {
                        curr_screen_event(QStringLiteral("set_focus"), sadot[i], int16_t(i), false,
                                          QStringLiteral("new_record"));
                        break;
                    }
            }
            for (int i = 1; i <= state.num_sadot - 1; ++i)
                set_sade_color(arr_sade[i - 1], i);
        } else if (mode == QLatin1String("zar")) {
            tipul_focus(QString(), QStringLiteral("1"), QString(), QStringLiteral("ONEWAY"), QStringLiteral("LEFT"),
                        QString::number(n));
        }
    });
}

} // namespace veltra
