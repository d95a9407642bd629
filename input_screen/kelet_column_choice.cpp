// The screen's side of the column chooser: the columns it offers, the
// numeric fields it may total, and the memory of the last confirmed choice
// per mode, kept while the window is open.

#include "kelet.h"

#include "foundation_state.h"
#include "field_types.h"
#include "frm_cols_to_select.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "reports_state.h"
#include "vb/vb_values.h"

#include <QListWidget>

namespace veltra {
namespace {

// Fills the column chooser and later reads its two lists back into choices, with separate memory
// for the group and the print mode, as g_cols_to_select_caller says. fill_frm_cols_to_select
// offers the grid's visible columns, or, when the mode has a remembered choice, leaves the lists
// to fill_last_values_all_and_selected. The grid of numeric fields is filled from the current
// columns in both cases. save_last_selected_cols writes the lists and counts that the next filling
// reads.
const QString kGroupMode = QStringLiteral("group_flex");
const QString kPrintMode = QStringLiteral("print_flex");

// Throws when the chooser is not loaded, so callers use the reference without a test. It is
// fetched anew on each call and should not be kept beyond the window's life.
frm_cols_to_select& chooserToFill() {
    frm_cols_to_select* chooser = frm_cols_to_select::loaded();
    if (!chooser)
        throw vb::VbError(vb::ObjectNotSet);
    return *chooser;
}

// The column number comes from the item's user data, not its caption, so two columns with the same
// caption stay apart. The list's order is kept.
QList<int16_t> columnsOfList(const QListWidget& list) {
    QList<int16_t> columns;
    columns.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        columns << int16_t(list.item(i)->data(Qt::UserRole).toInt());
    return columns;
}

} // namespace

void kelet::fill_frm_cols_to_select() {
    traced("fill_frm_cols_to_select", [&] {
        frm_cols_to_select& chooser = chooserToFill();
        grid::FlexGrid& numeric = *chooser.flex_numeric_fields;
        const QString& mode = reportsState().g_cols_to_select_caller;
        // The count alone decides. When it is above zero, add_column is skipped below, otherwise
        // the refill at the end would add the same columns a second time.
        const bool remembered = (mode == kGroupMode && choices.num_last_group_selected > 0) ||
                                (mode == kPrintMode && choices.num_last_print_selected > 0);
        for (int16_t field = 1; field <= state.num_sadot; ++field) {
            // calc_col gets a copy, so the loop counter cannot change through the call.
            int16_t i = field;
            const int col = calc_col(i);
            // A password column is offered to no analysis or print: its
            // values stay in the grid.
            if (col >= flex->Cols() || flex->ColHidden(col) || flex->ColMasked(col) ||
                isMaskedFieldType(arr_sade[field - 1].type))
                continue;
            const QString heading = flex->Rows() > 0 ? flex->TextMatrix(0, col) : QString();
            if (!remembered)
                chooser.add_column(heading, col);
            if (isNumericFieldType(arr_sade[field - 1])) {
                // Each numeric field takes a new last row, with its grid column in cell 0 and its
                // heading in cell 1. FillColumn_3_last_values finds the row again by the number in
                // cell 0.
                const int row = numeric.Rows();
                numeric.setRows(row + 1);
                numeric.setTextMatrix(row, 1, heading);
                numeric.setTextMatrix(row, 0, QString::number(col));
            }
        }
        if (mode == kGroupMode) {
            // This must follow the loop, because the kept totals are matched against the rows just
            // added.
            if (t_idx_sum_cols == 0)
                chooser.FillColumn_3_Default();
            else
                FillColumn_3_last_values();
            numeric.setColComboList(3, foundationState().g_total_captions);
        }
        if (remembered)
            fill_last_values_all_and_selected();
    });
}

void kelet::fill_last_values_all_and_selected() {
    traced("fill_last_values_all_and_selected", [&] {
        frm_cols_to_select& chooser = chooserToFill();
        const QString& mode = reportsState().g_cols_to_select_caller;
        const bool group = mode == kGroupMode;
        if (!group && mode != kPrintMode)
            return;
        const auto refill = [&](const QList<int16_t>& columns, QListWidget* list) {
            for (int16_t c : columns) {
                int16_t column = c;
                // Here calc_col turns a grid column into a 1-based field number, hence the - 1 for
                // the table. The item is built with the list as its parent, which appends it and
                // makes the list its owner.
                const int f = calc_col(column);
                auto* item = new QListWidgetItem(vb::StrReverse(arr_sade[f - 1].teur), list);
                item->setData(Qt::UserRole, int(c));
            }
        };
        refill(group ? choices.arr_last_group_all : choices.arr_last_print_all, chooser.list_all_cols);
        refill(group ? choices.arr_last_group_selected : choices.arr_last_print_selected, chooser.list_selected_cols);
    });
}

void kelet::FillColumn_3_last_values() {
    traced("FillColumn_3_last_values", [&] {
        if (reportsState().g_cols_to_select_caller != kGroupMode)
            return;
        grid::FlexGrid& numeric = *chooserToFill().flex_numeric_fields;
        // k moves on only at a match, so the kept totals must stand in the same order as the rows.
        // With columns 3 and 7 kept and rows for 2, 3 and 7, row 2 gets the default caption, row 3
        // takes entry 0 and row 7 takes entry 1.
        int k = 0;
        for (int r = 1; r < numeric.Rows(); ++r) {
            if (k < t_idx_sum_cols && k < choices.arr_sum_cols.size() &&
                numeric.TextMatrix(r, 0) == vb::Trim(choices.arr_sum_cols[k].num_col)) {
                numeric.setTextMatrix(r, 3, choices.arr_sum_cols[k].teur_total);
                numeric.setTextMatrix(r, 2, QStringLiteral("-1"));
                ++k;
            } else {
                numeric.setTextMatrix(r, 3, foundationState().g_total1_caption);
            }
        }
    });
}

void kelet::save_last_selected_cols() {
    traced("save_last_selected_cols", [&] {
        const frm_cols_to_select& chooser = chooserToFill();
        const QString& mode = reportsState().g_cols_to_select_caller;
        const bool group = mode == kGroupMode;
        if (!group && mode != kPrintMode)
            return;
        // Confirming with nothing selected stores a count of 0 and leaves the old lists untouched.
        // The next filling then treats the mode as not remembered and offers the grid's columns
        // afresh.
        const int16_t chosen = int16_t(chooser.list_selected_cols->count());
        if (chosen > 0) {
            (group ? choices.arr_last_group_all : choices.arr_last_print_all) = columnsOfList(*chooser.list_all_cols);
            (group ? choices.arr_last_group_selected : choices.arr_last_print_selected) =
                columnsOfList(*chooser.list_selected_cols);
        }
        (group ? choices.num_last_group_selected : choices.num_last_print_selected) = chosen;
    });
}

} // namespace veltra
