// The grid's rows as the host's blocks arrive: the row count, each row's
// record number (the row key sent to the host), the empty last row that
// the next record fills, the more-rows mark in the grid's corner and the
// request for the next block ("SHOW" "NEXT").

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"

#include "frm_tikshoret.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_grid_layout.h"
#include "main_commands.h"
#include "command_toolbar.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QRadioButton>

namespace veltra {
namespace {

using namespace kelet_letters;
const QString kMoreRows = QStringLiteral("more_rows");
const QString kNoCurrRec = QStringLiteral("no_curr_rec");

} // namespace

void kelet::flex_define_num_rows(int count) {
    reported("flex_define_num_rows", [&] {
        const int before = flex->Rows();
        flex->setRows(count + 1);
        const int last = flex->Rows() - 1;
        if (flex->Cols() >= 2)
            set_num_row_to_curr_row(last, QStringLiteral("ADD"));
        // Rows that were there already carry their colours: a grid grown by
        // rows paints the new ones only, so that a screen filled one record
        // at a time costs the same per record however many it holds.
        const int firstNew = last >= before ? qMax(before, int(kelet_grid::kFirstRecordRow)) : kelet_grid::kCaptionRow;
        // The record mark's column first: a row keeps its cells' formatting
        // in column order, so the fields' colours then go in after it.
        flex->setCellPicture(last, kelet_grid::kMarkerColumn, kNoCurrRec);
        flex->setCell(grid::cell::ForeColor, firstNew == kelet_grid::kCaptionRow ? 0 : firstNew,
                      kelet_grid::kMarkerColumn, qint64(colour("vbgray")), last, kelet_grid::kMarkerColumn);
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("zar") || mode == QLatin1String("rahav")) {
            const QString font = special_font_name();
            // Rows the grid grew by below the first record row are painted
            // in one go; the first record row and rows that were there
            // already are painted column by column.
            const bool fresh = last >= before && firstNew > kelet_grid::kFirstRecordRow;
            if (fresh)
                paint_new_rows_by_state(firstNew, last);
            if (fresh) {
                if (!font.isEmpty())
                    for (int c : special_font_columns())
                        flex->setCellFontName(last, c, font);
            } else {
                for (int i = 0; i <= flex->Cols() - 2 && i <= arr_sade.upperBound(); ++i) {
                    paint_column_by_state(int16_t(i), firstNew);
                    if (!font.isEmpty() && special_font_field(arr_sade[i]))
                        flex->setCellFontName(last, kelet_grid::fieldColumn(i + 1), font);
                }
            }
        } else if (mode == QLatin1String("criteria") && flex->Cols() > 1) {
            flex->setCell(grid::cell::BackColor, last, 1, qint64(colour("criteria_color")), last, flex->Cols() - 1);
        }
    });
}

void kelet::set_num_row_to_curr_row(int row, const QString& kind) {
    reported("set_num_row_to_curr_row", [&] {
        if (kind == QLatin1String("ADD")) {
            if (row > paging.num_row_key)
                ++paging.num_row_key;
            flex->setTextMatrix(row, kelet_grid::rowKeyColumn(state.field_count), QString::number(paging.num_row_key));
        } else if (kind == QLatin1String("SUB")) {
            --paging.num_row_key;
        }
    });
}

void kelet::push_num_rows_after_delete(const QString& number) {
    reported("push_num_rows_after_delete", [&] {
        if (!vb::Trim(number).isEmpty()) {
            const double removed = vb::Val(number);
            const int keyCol = kelet_grid::rowKeyColumn(state.field_count);
            for (int r = kelet_grid::kFirstRecordRow; r < flex->Rows(); ++r) {
                const double own = vb::Val(flex->TextMatrix(r, keyCol));
                if (own > removed)
                    flex->setTextMatrix(r, keyCol, QString::number(qint64(own) - 1));
            }
        }
        set_num_row_to_curr_row(0, QStringLiteral("SUB"));
    });
}

void kelet::add_last_empty_row() {
    reported("add_last_empty_row", [&] {
        if (vb::Trim(get_sw_new_rec(win_num)) == kNo && !check_blank_line(flex->Rows() - 1, QString()))
            flex_define_num_rows(flex->Rows());
    });
}

void kelet::del_last_empty_row(bool blank) {
    reported("del_last_empty_row", [&] {
        const int rowCount = flex->Rows();
        bool place = false;
        if (state.sw_show == QLatin1String("zar"))
            place = flex->Row() != rowCount - 1 && rowCount > 2;
        else if (state.sw_show == QLatin1String("rahav"))
            place = paging.currentRow() == rowCount && rowCount > 2;
        // A grid of the header and one record row keeps that row.
        const bool lastBlank = blank && rowCount >= 3;
        if (!lastBlank || vb::Trim(get_sw_new_rec(win_num)) != kNo || !place)
            return;
        const int last = rowCount - 1;
        if (flex->CellPicture(last, kelet_grid::kMarkerColumn) == kMoreRows)
            flex->setCellPicture(last - 1, kelet_grid::kMarkerColumn, kMoreRows);
        flex->setRows(rowCount - 1);
        if (opt_sadot.size() > flex->Rows() && state.num_opt_sadot > 0) {
            delete opt_sadot.takeLast();
            --state.num_opt_sadot;
        }
    });
}

void kelet::ask_more_rows() {
    reported("ask_more_rows", [&] {
        if (!t_flag_next_show) {
            if (flex->Row() == flex->Rows() - 1)
                display_hodaa(QStringLiteral("no_more_rows"));
            return;
        }
        add_last_empty_row();
        get_more_rows_from_4gl(QStringLiteral("command"), t_num_rec_to_show);
    });
}

void kelet::get_more_rows_from_4gl(const QString& kind, const QString& count) {
    reported("get_more_rows_from_4gl", [&] {
        if (!frm_tikshoret::loaded())
            throw vb::VbError(vb::ObjectNotSet);
        dell_simun_more_rows(kYes);
        show_frm_animation();
        // The record itself is the screen's one SHOW NEXT message.
        send_more_rows_request(kind == QLatin1String("command"), count);
    });
}

void kelet::dell_simun_more_rows(const QString& kind) {
    reported("dell_simun_more_rows", [&] {
        const bool listing = state.sw_show != QLatin1String("IDKUN") && state.sw_show != QLatin1String("criteria");
        if (kind == kYes) {
            if (flex->isVisible() && listing)
                flex->setCellPicture(0, kelet_grid::kMarkerColumn, kNoCurrRec);
            more_rows_mark = false;
        } else if (kind == kNo) {
            if (mainToolbarButton(QStringLiteral("t_sql_st"))->Enabled() && listing) {
                flex->setCellPicture(0, kelet_grid::kMarkerColumn, kMoreRows);
                more_rows_mark = true;
            }
        } else if (kind == QLatin1String("criteria")) {
            simun_curr_rec(flex->Rows() - 1);
            more_rows_mark = false;
        }
    });
}

void kelet::refresh_more_rows_pic() {
    reported("refresh_more_rows_pic", [&] {
        for (int r = 0; r < flex->Rows(); ++r)
            if (flex->CellPicture(r, kelet_grid::kMarkerColumn) == kMoreRows)
                flex->setCellPicture(r, kelet_grid::kMarkerColumn, kNoCurrRec);
        kelet::active().dell_simun_more_rows(kNo);
    });
}

} // namespace veltra
