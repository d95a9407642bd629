// The pivot-axis row and the report-operation rows of the output-columns
// grid: which cells a query type and a column's operation, subtotal and
// formula leave usable (white) and which they grey and empty; the swatch
// and new-column colours, the font-properties cell, the two questions the
// save and the type switch ask, and the small services of the option boxes.

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLineEdit>

namespace veltra::qry {
namespace {

// Turns the query type, and each column's operation and subtotal, into the state of the cells of
// flex_sadot: a usable cell is painted white, an unusable one grey and in most cases emptied.
// Control runs from the whole grid down to one column: the enable and disable calls for the pivot
// and operation rows act on every output column, set_rows_by_operation_type then sorts out one
// column by its operation, and sw_enabled_more_rows opens or closes the detail rows by its
// subtotal. The grid itself is the shared state, since the checks and the font refresh read back
// the same cell texts. Emptied values are not kept anywhere here, so enabling a row again does not
// bring them back.
const QColor kQryUsable(255, 255, 255);
const QColor kQryUnusable(224, 224, 224);
const QColor kQryFormulaMark(229, 229, 229);
// The same white and grey as kQryUsable and kQryUnusable, as colour numbers: 224 * 65536 + 224 *
// 256 + 224 = 14737632. A change to one form must be made to the other, or new columns will differ
// from repainted ones.
constexpr qint64 kQryUsableNumber = 16777215;
constexpr qint64 kQryUnusableNumber = 14737632;

constexpr int kQryTypePivot = 1;
constexpr int kQryTypeReport = 2;

// Shown and hidden together; row 16 never shows.
const int kQryOperationRows[] = {kRowOperation, kRowSubtotal,  kRowGrouping, kRowCellColor,
                                 kRowFontProps, kRowSpacingLines, kRowCalcType, kRowFormula};

// The swatch palette, by the number of swatches to the column's left.
const qint64 kQrySwatches[] = {16752029, 14465535, 12713860, 16777126, 12582911};

// The operation words are compared with the cell text by exact equality, so they must match what
// the operation row holds character for character.
QString sortOperationWord() { return QString::fromUtf8("ןוימ"); }
QString calculatedOperationWord() { return QString::fromUtf8("בשוחמ"); }

// Paints one row of every output column (a block of the grid).
void paintQryRow(grid::FlexGrid& g, int row, const QColor& colour) {
    // Column 0 is not an output column; with no other column the block would run backwards from 1
    // to 0, so nothing is painted.
    if (g.Cols() > 1)
        g.setCell(grid::cell::BackColor, row, 1, colour, row, g.Cols() - 1);
}

void paintQryCells(grid::FlexGrid& g, int fromRow, int toRow, int col, const QColor& colour) {
    g.setCell(grid::cell::BackColor, fromRow, col, colour, toRow, col);
}

void emptyQryCells(grid::FlexGrid& g, int fromRow, int toRow, int col) {
    // Both ends are included, and so is every row numbered between them; renumbering the row
    // constants changes which cells a range call reaches.
    for (int r = fromRow; r <= toRow; ++r)
        g.setTextMatrix(r, col, QString());
}

} // namespace

void FormulaEditor::enable_zir_row() {
    member("enable_zir_row", [&] {
        paintQryRow(*flex_sadot, kRowPivotAxis, kQryUsable);
        flex_sadot->setRowHidden(kRowPivotAxis, false);
    });
}

// Hiding the pivot row also discards its marks, so check_at_list_one_sade_zir finds nothing
// afterwards and enable_zir_row shows an empty row.
void FormulaEditor::disable_zir_row() {
    member("disable_zir_row", [&] {
        chk_zir->setChecked(false);
        for (int c = 1; c < flex_sadot->Cols(); ++c)
            flex_sadot->setTextMatrix(kRowPivotAxis, c, QString());
        paintQryRow(*flex_sadot, kRowPivotAxis, kQryUnusable);
        flex_sadot->setRowHidden(kRowPivotAxis, true);
    });
}

// Only the operation row turns white here. The rows below it become visible with the colours they
// had, and set_rows_by_operation_type opens them column by column.
void FormulaEditor::enabled_data_operation_row() {
    member("enabled_data_operation_row", [&] {
        paintQryRow(*flex_sadot, kRowOperation, kQryUsable);
        // The height of row 0 and the width of column 1 go in pairs with the operation rows: 200
        // and 2040 while they show, 255 and 1020 in disable_data_operation_row.
        flex_sadot->setRowHeight(0, 200);
        flex_sadot->setColWidth(1, 2040);
        visible_data_operation_row(true);
    });
}

void FormulaEditor::disable_data_operation_row() {
    member("disable_data_operation_row", [&] {
        // Every operation row is emptied in every output column before it is hidden, so no
        // operation, subtotal or formula text stays behind in a hidden row.
        for (int r : kQryOperationRows) {
            for (int c = 1; c < flex_sadot->Cols(); ++c)
                flex_sadot->setTextMatrix(r, c, QString());
            paintQryRow(*flex_sadot, r, kQryUnusable);
        }
        flex_sadot->setRowHeight(0, 255);
        flex_sadot->setColWidth(1, 1020);
        visible_data_operation_row(false);
    });
}

void FormulaEditor::visible_data_operation_row(bool show) {
    member("visible_data_operation_row", [&] {
        for (int r : kQryOperationRows)
            flex_sadot->setRowHidden(r, !show);
    });
}

// Chooses the usable cells of one column by its operation. Sorting opens the subtotal cell, the
// calculated operation opens calculation type and formula, and any other text, an empty one
// included, closes them all. The detail rows end up closed and emptied in each case;
// sw_enabled_more_rows opens them.
void FormulaEditor::set_rows_by_operation_type(const QString& operation, int col) {
    member("set_rows_by_operation_type", [&] {
        if (operation == sortOperationWord()) {
            enabled_middle_sum_operation_rows(col);
            disable_more_data_operation_rows(col);
            disable_calc_data_operation_rows(col);
        } else if (operation == calculatedOperationWord()) {
            enabled_calc_data_operation_row(col);
            disable_middle_sum_operation_rows(col);
            disable_more_data_operation_rows(col);
        } else {
            // The order matters: disable_calc_data_operation_rows leaves the formula cell white,
            // and disable_formula_row must come after it to empty that cell and turn it grey.
            disable_calc_data_operation_rows(col);
            disable_formula_row(col);
            disable_middle_sum_operation_rows(col);
            disable_more_data_operation_rows(col);
        }
    });
}

// Anything but the exact yes letter, an empty cell included, closes the detail rows and drops
// their values.
void FormulaEditor::sw_enabled_more_rows(const QString& subtotal, int col) {
    member("sw_enabled_more_rows", [&] {
        if (subtotal == yesLetter())
            enabled_more_data_operation_rows(col);
        else
            disable_more_data_operation_rows(col);
    });
}

void FormulaEditor::enabled_middle_sum_operation_rows(int col) {
    member("enabled_middle_sum_operation_rows", [&] { paintQryCells(*flex_sadot, kRowSubtotal, kRowSubtotal, col, kQryUsable); });
}

void FormulaEditor::disable_middle_sum_operation_rows(int col) {
    member("disable_middle_sum_operation_rows", [&] {
        emptyQryCells(*flex_sadot, kRowSubtotal, kRowSubtotal, col);
        paintQryCells(*flex_sadot, kRowSubtotal, kRowSubtotal, col, kQryUnusable);
    });
}

// Opens the rows from grouping to spacing lines and empties them, so calling it on a column
// already filled in loses its details. The subtotal cell is repainted with them but keeps its
// text, as that text is the answer that opened the rows.
void FormulaEditor::enabled_more_data_operation_rows(int col) {
    member("enabled_more_data_operation_rows", [&] {
        paintQryCells(*flex_sadot, kRowSubtotal, kRowSpacingLines, col, kQryUsable);
        // A swatch cell has its text in the colour of its background; black text makes the cell
        // readable again once the background is white.
        flex_sadot->setCell(grid::cell::ForeColor, kRowSubtotal, col, QColor(0, 0, 0), kRowSpacingLines, col);
        emptyQryCells(*flex_sadot, kRowGrouping, kRowSpacingLines, col);
    });
}

void FormulaEditor::disable_more_data_operation_rows(int col) {
    member("disable_more_data_operation_rows", [&] {
        // The swatch colour is held as cell data as well as text, so emptying the text alone would
        // leave the old number behind.
        flex_sadot->setCellData(kRowCellColor, col, QString());
        paintQryCells(*flex_sadot, kRowGrouping, kRowSpacingLines, col, kQryUnusable);
        emptyQryCells(*flex_sadot, kRowGrouping, kRowSpacingLines, col);
    });
}

void FormulaEditor::enabled_calc_data_operation_row(int col) {
    member("enabled_calc_data_operation_row", [&] {
        paintQryCells(*flex_sadot, kRowCalcType, kRowCalcType, col, kQryUsable);
        paintQryCells(*flex_sadot, kRowFormula, kRowFormula, col, kQryUsable);
    });
}

void FormulaEditor::disable_calc_data_operation_rows(int col) {
    member("disable_calc_data_operation_rows", [&] {
        emptyQryCells(*flex_sadot, kRowCalcType, kRowCalcType, col);
        paintQryCells(*flex_sadot, kRowCalcType, kRowCalcType, col, kQryUnusable);
        // The formula cell stays usable and keeps its text when only the calculation type is
        // closed; disable_formula_row is the call that closes it.
        paintQryCells(*flex_sadot, kRowFormula, kRowFormula, col, kQryUsable);
    });
}

void FormulaEditor::disable_formula_row(int col) {
    member("disable_formula_row", [&] {
        emptyQryCells(*flex_sadot, kRowFormula, kRowFormula, col);
        paintQryCells(*flex_sadot, kRowCalcType, kRowFormula, col, kQryUnusable);
    });
}

// Gives a column its starting swatch by counting the filled swatch cells to its left. For column
// 4, not the last one, with swatches in columns 1 and 3, the count is 2 and the colour 12713860.
// From five swatches on the colour is white.
void FormulaEditor::set_default_cell_back_color(int col) {
    member("set_default_cell_back_color", [&] {
        int swatches = 0;
        // The first condition does not change inside the loop: for the last column of the grid the
        // body never runs, the count stays 0 and the first palette entry is taken.
        for (int i = 1; col < flex_sadot->Cols() - 1 && i < col; ++i)
            if (!flex_sadot->TextMatrix(kRowCellColor, i).isEmpty())
                ++swatches;
        const qint64 colour = swatches < 5 ? kQrySwatches[swatches] : kQryUsableNumber;
        flex_sadot->setTextMatrix(kRowCellColor, col, QString::number(colour));
        // The number is kept as text and as cell data, and painted as both background and text
        // colour so that the digits do not show on the swatch.
        flex_sadot->setCellData(kRowCellColor, col, colour);
        flex_sadot->setCellBackColor(kRowCellColor, col, vb::colorFromNumber(colour));
        flex_sadot->setCellForeColor(kRowCellColor, col, vb::colorFromNumber(colour));
    });
}

// Gives the background of a cell in a new column, by row and query type. The caller's value in
// back is kept for rows not named here, and for the pivot or operation row when the query type
// uses it.
qint64 FormulaEditor::flex_sadot_col_color(const QVariant& row, qint64& back, qint64& fore) {
    (void)fore; // the callers' text colour stays theirs
    return member("flex_sadot_col_color", back, [&] {
        const int type = combo_type_sh->currentIndex();
        switch (vb::CInt(vb::Val(row.toString()))) {
        case kRowCaption:
            back = vb::colorNumber(QColor(221, 247, 255));
            break;
        case kRowPivotAxis:
            if (type != kQryTypePivot)
                back = kQryUnusableNumber;
            break;
        case kRowOperation:
            if (type != kQryTypeReport)
                back = kQryUnusableNumber;
            break;
        // These rows start grey even in a report query, because what opens them is the column's
        // operation or subtotal, not the type.
        case kRowSubtotal:
        case kRowGrouping:
        case kRowCellColor:
        case kRowFontProps:
        case kRowSpacingLines:
        case kRowCalcType:
        case kRowFormula:
            back = kQryUnusableNumber;
            break;
        default:
            break;
        }
        return back;
    });
}

// Marks a column as a formula when first is exactly "=", and otherwise takes the mark away. Both
// ways overwrite the table and field cells, so a table and field chosen earlier must be written
// after this call, not before. The alias is emptied only for a formula.
void FormulaEditor::flex_sadot_formula_cell_color(const QString& first, const QString& col) {
    member("flex_sadot_formula_cell_color", [&] {
        const int c = vb::CInt(vb::Val(col));
        const bool formula = first == QLatin1String("=");
        flex_sadot->setTextMatrix(kRowTable, c, formula ? QString::fromUtf8("החסונ") : QString());
        flex_sadot->setTextMatrix(kRowField, c, formula ? QStringLiteral("' '") : QString());
        if (formula)
            flex_sadot->setTextMatrix(kRowAlias, c, QString());
        // Colour number 0: the cells show the grid's own background again.
        const QColor back = formula ? kQryFormulaMark : QColor();
        flex_sadot->setCellBackColor(kRowTable, c, back);
        flex_sadot->setCellBackColor(kRowField, c, back);
    });
}

// Shows the column's font choices in its font-properties cell, but only where that cell is in use:
// a report query, the sort operation and a yes in the subtotal. Elsewhere the cell is left
// untouched.
void FormulaEditor::refresh_cell_font_details(int w_Col) {
    member("refresh_cell_font_details", [&] {
        if (flex_sadot->TextMatrix(kRowOperation, w_Col) != sortOperationWord() ||
            flex_sadot->TextMatrix(kRowSubtotal, w_Col) != yesLetter() ||
            combo_type_sh->currentIndex() != kQryTypeReport)
            return;
        flex_sadot->setTextMatrix(kRowFontProps, w_Col, combo_font_name->currentText().trimmed());
        const QString colour = flex_sadot->TextMatrix(kRowFontColor, w_Col).trimmed();
        if (!colour.isEmpty())
            flex_sadot->setCellForeColor(kRowFontProps, w_Col, vb::colorFromNumber(qint64(vb::Val(colour))));
        // The cell keeps its own font name and size; only the styles follow
        // the column.
        QFont font = flex_sadot->CellFont(kRowFontProps, w_Col);
        // An empty style cell means no choice was stored, and the style already on the cell's font
        // stays as it is.
        const auto style = [&](int row, void (QFont::*set)(bool)) {
            const QString value = flex_sadot->TextMatrix(row, w_Col).trimmed();
            if (!value.isEmpty())
                (font.*set)(vb::CBool(value));
        };
        style(kRowBold, &QFont::setBold);
        style(kRowUnderline, &QFont::setUnderline);
        style(kRowItalic, &QFont::setItalic);
        flex_sadot->setCellFont(kRowFontProps, w_Col, font);
    });
}

bool FormulaEditor::check_at_list_one_sade_zir() {
    return member("check_at_list_one_sade_zir", false, [&] {
        // Any text counts as a mark, even a single blank, because the cell is not trimmed.
        for (int c = 1; c < flex_sadot->Cols(); ++c)
            if (!flex_sadot->TextMatrix(kRowPivotAxis, c).isEmpty())
                return true;
        return false;
    });
}

bool FormulaEditor::check_at_list_one_sade_operation() {
    return member("check_at_list_one_sade_operation", false, [&] {
        for (int c = 1; c < flex_sadot->Cols(); ++c) {
            const QString operation = flex_sadot->TextMatrix(kRowOperation, c);
            // Only the sort and calculated words count; a column with another operation text does
            // not satisfy the check.
            if (operation == calculatedOperationWord() || operation == sortOperationWord())
                return true;
        }
        return false;
    });
}

void FormulaEditor::set_font_default() {
    member("set_font_default", [&] {
        combo_font_name->clear();
        combo_font_name->addItems(QFontDatabase::families());
        // Set as edit text, the name does not have to be among the installed families just listed.
        combo_font_name->setEditText(QStringLiteral("Zivori_d2i_rod_2"));
        txt_font_size->setText(QStringLiteral("9.75"));
    });
}

// Filters a typed key in place: digits and the codes 8, 37, 39 and 46 pass, any other becomes 0.
// So 53, the digit 5, stays 53, while 45, the minus sign, becomes 0.
void FormulaEditor::isNumber(int& KeyAscii) {
    trap_designer(this, QStringLiteral(" Ocx_formula_editor ------ isNumber"), [&] {
        const bool kept = KeyAscii == 8 || KeyAscii == 37 || KeyAscii == 39 || KeyAscii == 46 ||
                          (KeyAscii >= '0' && KeyAscii <= '9');
        if (!kept)
            KeyAscii = 0;
    });
}

void FormulaEditor::set_combo_val_yes_no(QComboBox* combo, const QString& value) {
    member("set_combo_val_yes_no", [&] {
        combo->clear();
        combo->addItems({yesLetter(), noLetter()});
        // An editable box shows any value, even one outside the list. In a fixed list an unknown
        // value gives index -1, which leaves nothing selected.
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    });
}

void FormulaEditor::set_combo_type_val(int index) {
    member("set_combo_type_val", [&] {
        // Lowered however the call ends: a flag left up would silence every
        // later change of type.
        const RaisedFlag raised(state_.sw_quiet_type_change);
        // Index -1 is allowed and means no selection. Qt does not report an index past the end, so
        // it is rejected here before the combo changes.
        if (index < -1 || index >= combo_type_sh->count())
            throw vb::VbError(vb::InvalidPropertyValue);
        combo_type_sh->setCurrentIndex(index);
        // Qt emits no index change when the index is the one already set; the direct call runs the
        // handler even then, with the quiet flag still up.
        combo_type_sh_Click();
    });
}

void FormulaEditor::sw_visible_details_tab(bool flag) {
    member("sw_visible_details_tab", [&] { frm_details->setVisible(flag); });
}

} // namespace veltra::qry
