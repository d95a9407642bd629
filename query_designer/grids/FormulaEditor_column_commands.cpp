// The column menu's delete and insert on the current tab's grid and the row
// menu's delete and insert on the parameters grid. They move cells in place:
// the grids keep their number of columns and rows, the title row and the
// caption column stay.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "grids/flex_sadot.h"
#include "shell/designer_messages.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "vb/vb_color.h"

#include <QTabWidget>

namespace veltra::qry {

namespace {

// Positions of the tabs in SSTab1; column_commands_grid takes any other position to mean the
// parameters grid.
constexpr int kColumnsTabSadot = 0;
constexpr int kColumnsTabCriteria = 1;
constexpr int kColumnsTabSort = 2;

// The sort grid's rows that name its field.
constexpr int kMovedSortTable = 1;
constexpr int kMovedSortField = 2;
constexpr int kMovedSortAlias = 4;

const QColor kEmptiedBack(255, 255, 255);
const QColor kEmptiedFore(0, 0, 0);

// Without foreToo the target cell keeps its own text colour; the row commands move cells that way.
void moveGridCell(grid::FlexGrid& g, int row, int col, int fromRow, int fromCol, bool foreToo) {
    g.setTextMatrix(row, col, g.TextMatrix(fromRow, fromCol));
    g.setCellBackColor(row, col, g.CellBackColor(fromRow, fromCol));
    if (foreToo)
        g.setCellForeColor(row, col, g.CellForeColor(fromRow, fromCol));
}

// Starts at row 1 so that the title row stays, and takes the width along with the contents.
void moveGridColumn(grid::FlexGrid& g, int col, int from) {
    for (int r = 1; r < g.Rows(); ++r)
        moveGridCell(g, r, col, r, from, true);
    g.setColWidth(col, g.ColWidth(from));
}

// Column 0 keeps its caption. The text colour is left alone, as it is when the row commands move
// cells.
void emptyParmsRow(grid::FlexGrid& g, int row) {
    for (int c = 1; c < g.Cols(); ++c) {
        g.setTextMatrix(row, c, QString());
        g.setCellBackColor(row, c, kEmptiedBack);
    }
}

// Yes to the question that the last column or row is lost.
bool lastLossAccepted(QWidget* owner, const char* key, const char* text) {
    // The second button, No, is the default, so that a hasty Enter loses no data.
    const int style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | designerReading(owner);
    return msgbox::show(owner, designerCaption(key, text), style, designerMessageTitle()) == msgbox::Yes;
}

} // namespace

grid::FlexGrid* FormulaEditor::column_commands_grid() const {
    switch (SSTab1->currentIndex()) {
    case kColumnsTabSadot:
        return flex_sadot;
    case kColumnsTabCriteria:
        return flex_criteria;
    case kColumnsTabSort:
        return flex_sort;
    default:
        return flex_parms;
    }
}

void FormulaEditor::empty_grid_column(grid::FlexGrid& g, int col) {
    for (int r = 1; r < g.Rows(); ++r) {
        // Both colours are set anew for every row, so that what flex_sadot_col_color gives one row
        // of the output grid does not run on into the next.
        qint64 back = vb::colorNumber(kEmptiedBack);
        qint64 fore = vb::colorNumber(kEmptiedFore);
        if (&g == flex_sadot)
            flex_sadot_col_color(QVariant(r), back, fore);
        g.setTextMatrix(r, col, QString());
        g.setCellBackColor(r, col, vb::colorFromNumber(back));
        g.setCellForeColor(r, col, vb::colorFromNumber(fore));
    }
    g.setColWidth(col, state_.res_factor_1020);
}

// Columns to the right move one place left and the last is emptied. With last = 5 and col = 3,
// column 4 goes to 3, 5 goes to 4, and 5 is emptied.
void FormulaEditor::f_col_del_Click() {
    member("f_col_del_Click", [&] {
        grid::FlexGrid& g = *column_commands_grid();
        const int col = state_.mouse_col;
        // Column 0 holds the captions and is refused, as is a mouse position outside the grid.
        if (col < 1 || col >= g.Cols())
            return;
        // A sort field that no displayed column shows is carried by a hidden
        // output column; it goes with the sort column.
        int hidden = 0;
        const bool sortTab = SSTab1->currentIndex() == kColumnsTabSort;
        if (sortTab) {
            // The sort field's names must be read before the columns move, since the move
            // overwrites this column.
            const QString table = g.TextMatrix(kMovedSortTable, col).trimmed();
            const QString field = g.TextMatrix(kMovedSortField, col).trimmed();
            const QString alias = g.TextMatrix(kMovedSortAlias, col).trimmed();
            for (int c = 1; c < flex_sadot->Cols() && hidden == 0; ++c)
                if (flex_sadot->TextMatrix(kRowTable, c).trimmed() == table &&
                    flex_sadot->TextMatrix(kRowField, c).trimmed() == field &&
                    flex_sadot->TextMatrix(kRowAlias, c).trimmed() == alias &&
                    flex_sadot->TextMatrix(kRowDisplayed, c).trimmed() == QString::fromUtf8("ל"))
                    hidden = c;
        }
        const int last = g.Cols() - 1;
        // Going upwards, each column is read before it is itself overwritten.
        for (int c = col; c < last; ++c)
            moveGridColumn(g, c, c + 1);
        empty_grid_column(g, last);
        if (hidden > 0) {
            // The command calls itself for the output grid. column_commands_grid goes by the
            // current tab, so the tab and mouse_col are both set first; on that tab sortTab is
            // false, so the call goes no deeper. The sort tab is then shown again.
            SSTab1->setCurrentIndex(kColumnsTabSadot);
            state_.mouse_col = int16_t(hidden);
            f_col_del_Click();
            SSTab1->setCurrentIndex(kColumnsTabSort);
        }
    });
}

// Makes room at the clicked column by moving it and those after it one place right; the last
// column's contents drop out.
void FormulaEditor::f_col_insert_Click() {
    member("f_col_insert_Click", [&] {
        grid::FlexGrid& g = *column_commands_grid();
        const int col = state_.mouse_col;
        const int last = g.Cols() - 1;
        if (col < 1 || col > last)
            return;
        // Only row 1 decides whether the last column counts as filled. The question comes before
        // any cell moves, so a No leaves the grid as it was.
        if (!g.TextMatrix(1, last).trimmed().isEmpty() &&
            !lastLossAccepted(this, "msg_last_column_loss", "פעולה זו תגרום לאבדן נתוני עמודה אחרונה, האם להמשיך?"))
            return;
        // Going down from the end keeps each column until it has been copied. With last = 5 and
        // col = 3, column 4 goes to 5, 3 goes to 4, and 3 is then emptied.
        for (int c = last; c > col; --c)
            moveGridColumn(g, c, c - 1);
        empty_grid_column(g, col);
    });
}

void FormulaEditor::f_row_del_Click() {
    member("f_row_del_Click", [&] {
        // The row commands work on the parameters grid whichever tab is current.
        grid::FlexGrid& g = *flex_parms;
        const int row = state_.mouse_row;
        const int last = g.Rows() - 1;
        if (row < 1 || row > last)
            return;
        // Rows below move up one, from the top down, so each is copied before it is overwritten;
        // the last row is then left twice and gets emptied.
        for (int r = row; r < last; ++r)
            for (int c = 1; c < g.Cols(); ++c)
                moveGridCell(g, r, c, r + 1, c, false);
        emptyParmsRow(g, last);
    });
}

void FormulaEditor::f_row_insert_Click() {
    member("f_row_insert_Click", [&] {
        grid::FlexGrid& g = *flex_parms;
        const int row = state_.mouse_row;
        const int last = g.Rows() - 1;
        if (row < 1 || row > last)
            return;
        // Column 1 alone tells whether the last row is filled; a last row with that cell blank is
        // dropped without a question.
        if (!g.TextMatrix(last, 1).trimmed().isEmpty() &&
            !lastLossAccepted(this, "msg_last_row_loss", "פעולה זו תגרום לאבדן נתוני השורה אחרונה, האם להמשיך?"))
            return;
        // From the bottom up, for the same reason as in the column insert: with last = 5 and row =
        // 4, row 4 goes to 5 and is then emptied.
        for (int r = last; r > row; --r)
            for (int c = 1; c < g.Cols(); ++c)
                moveGridCell(g, r, c, r - 1, c, false);
        emptyParmsRow(g, row);
    });
}

} // namespace veltra::qry
