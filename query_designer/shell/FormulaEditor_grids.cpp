// The definition grids' set-up and the members that reach their cells.

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"
#include "grids/grid_service.h"

#include "grid/flex_grid.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QCheckBox>
#include <QComboBox>

#include <cmath>

namespace veltra::qry {
namespace {

// Criteria: 1 table, 2 field, 3 type, 4 to 7 criteria, 8 alias; sort: 1
// table, 2 field, 3 order, 4 alias; one grid column per field.
constexpr int kQryCriteriaRows = 9;
constexpr int kQrySortRows = 5;
constexpr int kQryFieldCols = 31;
constexpr int kQrySortCols = 11;
constexpr int kQryParmsRows = 31;
constexpr int kQryParmsCols = 14;

void shapeQryGrid(grid::FlexGrid& grid, int rows, int cols) {
    apply_definition_grid_style(grid);
    grid.setCols(cols);
    grid.setRows(rows);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setEditable(grid::EditKeyboardMouse);
    for (int c = 0; c < cols; ++c)
        grid.setColAlignment(c, grid::AlignRightCenter);
}

// The criteria and sort grids: one column per field (moved by dragging its
// fixed cell), the rows its attributes, in the output grid's font.
void qryFieldGridShape(grid::FlexGrid& grid, int rows, int cols, int alignment) {
    shapeQryGrid(grid, rows, cols);
    QFont font(QStringLiteral("vudove_R2A_viv"));
    font.setPointSizeF(8.25);
    grid.setFont(font);
    // The grid reads in the control's direction, the interface's.
    grid.setAllowUserMoveColumns(true);
    for (int c = 0; c < cols; ++c)
        grid.setColAlignment(c, alignment);
}

void qryFieldGridFinish(grid::FlexGrid& grid) {
    grid.setCell(grid::cell::FontName, 1, 1, QStringLiteral("Ariel"), 1, grid.Cols() - 1);
    grid.setRowHeight(0, 100);
    grid.Select(1, 1);
}

// The parameter placement and preview grids stand for the 30 screen rows of
// the query's parameter window (side column at the right, the two screen
// columns under one heading).
// Three columns, the side one fixed and of the given width, the font size
// when given, as many rows as the parameters grid, the heading over both
// screen columns; equal fixed cells merge in row 0 and in column 0.
void qryParmScreenShape(grid::FlexGrid& grid, int sideWidth, int fontSize, int rows, const QString& heading) {
    apply_definition_grid_style(grid);
    grid.setCols(3);
    grid.setFixedCols(1);
    grid.setColWidth(0, sideWidth);
    if (fontSize > 0) {
        QFont font = grid.font();
        font.setPointSize(fontSize);
        grid.setFont(font);
    }
    grid.setRows(rows);
    grid.setFixedRows(1);
    grid.setTextMatrix(0, 1, heading);
    grid.setTextMatrix(0, 2, heading);
    grid.setMergeCells(grid::MergeFixedOnly);
    grid.setMergeRow(0, true);
    grid.setMergeCol(0, true);
}

// White data cells on light-blue surroundings.
void qryParmScreenColours(grid::FlexGrid& grid) {
    const QColor lightBlue(198, 226, 255);
    grid.setBackColorFixed(lightBlue);
    grid.setBackColorBkg(lightBlue);
    if (grid.Rows() > 1)
        grid.setCell(grid::cell::BackColor, 1, 1, QColor(255, 255, 255), grid.Rows() - 1, grid.Cols() - 1);
}

void qryParmScreenSize(ElementCollection& elements, const QString& name, double width) {
    const DesignerElement* e = elements.find(name);
    elements.setGeometry(name, e->left, e->top, width, 1730);
}

} // namespace

void FormulaEditor::flex_sadot_init() {
    member("flex_sadot_init", [&] {
        flex_sadot_shape(*flex_sadot);
        // The pivot-axis and operation rows start cleared, greyed and hidden.
        disable_zir_row();
        disable_data_operation_row();
        flex_sadot_finish(*flex_sadot);
    });
}

void FormulaEditor::flex_sadot_AfterMoveColumn() {
    member("flex_sadot_AfterMoveColumn", [&] { set_mispur_sadot(*flex_sadot); });
}

void FormulaEditor::flex_parms_init() {
    member("flex_parms_init", [&] {
        grid::FlexGrid& g = *flex_parms;
        if (state_.optimal_width == 0)
            throw vb::VbError(vb::DivisionByZero);
        // The screen factor, a whole number with halves to the even one.
        const double factor = std::nearbyint(double(state_.curr_h_res) / double(state_.optimal_width));
        shapeQryGrid(g, kQryParmsRows, kQryParmsCols);
        g.setEditable(grid::EditKeyboard);
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, 0, QString::number(r));
        // Held in visual order; only the condition's caption is written in
        // reading order and reversed here.
        static const char* const captions[] = {"רואת",  "גוס",         "טמרופ", "ךרוא",      "הרוש",
                                               "לדחמ",  "תירותיא",     "תירותיא גוס", "הלבט", "הלבטב הדש",
                                               nullptr, "הרוש",        "הדומע"};
        for (int c = 1; c <= 13; ++c)
            g.setTextMatrix(0, c, captions[c - 1] ? QString::fromUtf8(captions[c - 1])
                                                  : vb::StrReverse(QString::fromUtf8("תנאי חיתוך")));
        static const std::pair<int, int> widths[] = {{0, 400}, {2, 800}, {3, 1500}, {4, 400},  {5, 500},
                                                     {7, 600}, {8, 850}, {9, 900},  {12, 500}, {13, 520}};
        for (const auto& [c, w] : widths)
            g.setColWidth(c, int(w * factor));
        g.setColHidden(12, true);
        g.setColHidden(13, true);
        g.Select(1, 1);
    });
}

void FormulaEditor::set_flex_parm_place_default() {
    member("set_flex_parm_place_default", [&] {
        grid::FlexGrid& g = *flex_parm_place;
        qryParmScreenShape(g, 240, 8, flex_parms->Rows(), QString::fromUtf8("עמודה"));
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, 0, QString::number(r));
        g.setColDataType(1, grid::DataTypeBoolean);
        g.setColDataType(2, grid::DataTypeBoolean);
        for (int c = 0; c < 3; ++c)
            g.setColAlignment(c, grid::AlignCenterCenter);
        qryParmScreenColours(g);
        g.setEditable(grid::EditKeyboardMouse);
        qryParmScreenSize(elements_, QStringLiteral("flex_parm_place"), 2465);
    });
}

void FormulaEditor::set_flex_parm_preview_default() {
    member("set_flex_parm_preview_default", [&] {
        grid::FlexGrid& g = *flex_parm_preview;
        qryParmScreenShape(g, 300, 0, flex_parms->Rows(), QString::fromUtf8("תצוגת פרמטרים"));
        g.setColWidth(1, 3000);
        g.setColWidth(2, 3000);
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, 0, QStringLiteral("."));
        g.setColDataType(1, grid::DataTypeString);
        g.setColDataType(2, grid::DataTypeString);
        g.setCell(grid::cell::Alignment, 0, 1, int(grid::AlignCenterCenter), 0, 2);
        if (g.Rows() > 1)
            g.setCell(grid::cell::Alignment, 1, 0, int(grid::AlignRightCenter), g.Rows() - 1, 2);
        qryParmScreenColours(g);
        g.setEditable(grid::EditNone);
        qryParmScreenSize(elements_, QStringLiteral("flex_parm_preview"), 6300);
        // The close box sits near the heading's far end: the scaling leaves
        // it where this puts it.
        const DesignerElement* preview = elements_.find(QStringLiteral("flex_parm_preview"));
        const DesignerElement* close = elements_.find(QStringLiteral("img_close_preview_parms"));
        if (state_.optimal_width == 0)
            throw vb::VbError(vb::DivisionByZero);
        elements_.setGeometry(close->name,
                              preview->left + 5400.0 * state_.curr_h_res / state_.optimal_width, close->top,
                              close->width, close->height);
    });
}

void FormulaEditor::flex_criteria_init() {
    member("flex_criteria_init", [&] {
        grid::FlexGrid& g = *flex_criteria;
        qryFieldGridShape(g, kQryCriteriaRows, kQryFieldCols, grid::AlignLeftCenter);
        const char* const captions[] = {"הלבט", "הדש", "גוס", "םינוירטירק", "םינוירטירק", "םינוירטירק", "םינוירטירק",
                                        "Alias"};
        for (int r = 1; r <= 8; ++r)
            g.setTextMatrix(r, 0, QString::fromUtf8(captions[r - 1]));
        g.setRowHidden(8, true);
        // A criteria line keeps the Hebrew names of its placeholders
        // reversed, as the editor stores them and the builder and the saved
        // definition read them; the user reads and types them in reading
        // order. Reversing the names is its own inverse.
        const auto readingOrder = [](const QString& kept) {
            QString line = kept;
            return tipul_heb_where(line);
        };
        g.setTextForms(readingOrder, readingOrder);
        // The four criteria lines share one caption cell.
        g.setMergeCol(0, true);
        g.setMergeCells(grid::MergeFixedOnly);
        qryFieldGridFinish(g);
    });
}

void FormulaEditor::flex_sort_init() {
    member("flex_sort_init", [&] {
        grid::FlexGrid& g = *flex_sort;
        qryFieldGridShape(g, kQrySortRows, kQrySortCols, grid::AlignRightCenter);
        const char* const captions[] = {"הלבט", "הדש", "ןיימ", "Alias"};
        for (int r = 1; r <= 4; ++r)
            g.setTextMatrix(r, 0, QString::fromUtf8(captions[r - 1]));
        g.setRowHidden(4, true);
        qryFieldGridFinish(g);
    });
}

int FormulaEditor::count_filled_cols(grid::FlexGrid* grid) {
    return member("count_filled_cols", 0, [&] { return qry::count_filled_cols(*grid); });
}

int FormulaEditor::check_exist_sade(QVariant& w_sade, QVariant& w_table, QVariant& w_alias) {
    // A failure gives 0, not the -1 of "none".
    return member("check_exist_sade", 0,
                  [&] { return qry::check_exist_sade(*flex_sadot, w_sade, w_table, w_alias); });
}

int FormulaEditor::flex_sadot_rows() {
    return member("flex_sadot_rows", 0, [&] { return flex_sadot->Rows(); });
}
int FormulaEditor::flex_sadot_cols() {
    return member("flex_sadot_cols", 0, [&] { return qry::count_filled_cols(*flex_sadot); });
}
int FormulaEditor::flex_criteria_cols() {
    return member("flex_criteria_cols", 0, [&] { return qry::count_filled_cols(*flex_criteria); });
}
int FormulaEditor::flex_sort_cols() {
    return member("flex_sort_cols", 0, [&] { return qry::count_filled_cols(*flex_sort); });
}
int FormulaEditor::flex_parms_rows() {
    return member("flex_parms_rows", 0, [&] { return count_filled_rows(*flex_parms); });
}

void FormulaEditor::Set_flex_sadot_text(const QString& w_data, int w_row, int w_Col) {
    member("Set_flex_sadot_text", [&] {
        flex_sadot->setTextMatrix(w_row, w_Col, w_data);
        const QString trimmed = w_data.trimmed();
        if (trimmed.isEmpty())
            return;
        if (w_row == kRowOperation) {
            set_rows_by_operation_type(w_data, w_Col);
        } else if (w_row == kRowSubtotal) {
            sw_enabled_more_rows(w_data, w_Col);
        } else if (w_row == kRowCellColor) {
            const bool swatch = flex_sadot->TextMatrix(kRowOperation, w_Col) == QString::fromUtf8("ןוימ") &&
                                combo_type_sh->currentIndex() == 2;
            if (swatch) {
                const int colour = int(vb::Val(w_data));
                flex_sadot->setCellData(w_row, w_Col, colour);
                flex_sadot->setCell(grid::cell::BackColor, w_row, w_Col, colour);
                flex_sadot->setCell(grid::cell::ForeColor, w_row, w_Col, colour);
            } else {
                flex_sadot->setCellForeColor(w_row, w_Col, flex_sadot->Cell(grid::cell::BackColor, w_row, w_Col)
                                                               .value<QColor>());
            }
        } else if (w_row == kRowFormula) {
            flex_sadot_formula_cell_color(w_data.left(1), QString::number(w_Col));
        }
    });
}

QString FormulaEditor::Get_flex_sadot_text(int w_row, int w_Col) {
    return member("Get_flex_sadot_text", QString(), [&] { return flex_sadot->TextMatrix(w_row, w_Col); });
}

void FormulaEditor::Set_flex_criteria_text(const QString& w_data, int w_row, int w_Col) {
    member("Set_flex_criteria_text", [&] {
        flex_criteria->setTextMatrix(w_row, w_Col, w_row == 3 ? typeCodeToWord(w_data) : w_data);
    });
}

QString FormulaEditor::Get_flex_criteria_text(int w_row, int w_Col) {
    return member("Get_flex_criteria_text", QString(), [&] {
        const QString cell = flex_criteria->TextMatrix(w_row, w_Col);
        return w_row == 3 ? typeWordToCode(cell) : cell;
    });
}

void FormulaEditor::Set_flex_sort_text(const QString& w_data, int w_row, int w_Col) {
    member("Set_flex_sort_text", [&] { flex_sort->setTextMatrix(w_row, w_Col, w_data); });
}

QString FormulaEditor::Get_flex_sort_text(int w_row, int w_Col) {
    return member("Get_flex_sort_text", QString(), [&] { return flex_sort->TextMatrix(w_row, w_Col); });
}

void FormulaEditor::Set_flex_parms_text(const QString& w_data, int w_row, int w_Col) {
    member("Set_flex_parms_text", [&] {
        QString cell = w_data;
        if (w_Col == 2)
            cell = typeCodeToWord(w_data);
        else if (w_Col == 5)
            cell = rowFlagToCell(w_data);
        else if (w_Col == 8)
            cell = lookupKindToWord(w_data);
        flex_parms->setTextMatrix(w_row, w_Col, cell);
    });
}

QString FormulaEditor::Get_flex_parms_text(int w_row, int w_Col) {
    return member("Get_flex_parms_text", QString(), [&] {
        const QString cell = flex_parms->TextMatrix(w_row, w_Col);
        if (w_Col == 2)
            return typeWordToCode(cell);
        if (w_Col == 5)
            return rowFlagFromCell(cell);
        if (w_Col == 8)
            return lookupKindToCode(cell);
        return cell;
    });
}

void FormulaEditor::Set_flex_sadot_col_width(int w_Col, int w_width) {
    member("Set_flex_sadot_col_width", [&] { flex_sadot->setColWidth(w_Col, w_width); });
}

int FormulaEditor::Get_flex_sadot_col_width(int w_Col) {
    return member("Get_flex_sadot_col_width", 0, [&] { return flex_sadot->ColWidth(w_Col); });
}

} // namespace veltra::qry
