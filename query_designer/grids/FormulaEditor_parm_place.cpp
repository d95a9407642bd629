// The places of the parameters on a report generator's parameter screen
// (two columns, up to 30 rows): the placement window, in which the one cell
// of the current parameter is ticked, the preview of the whole screen, and
// the switch that hides the place columns for the other query types.

#include "shell/FormulaEditor_trap.h"

#include "grids/parms_columns.h"

#include "grid/flex_grid.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace veltra::qry {
namespace {

// Lets one parameter be given a cell on the two-column screen and shows all the places together.
// The placement grid holds "-1" in the ticked cell and "0" in the others, while the parameter's
// own row in flex_parms stores the screen row and column, 0 and 0 meaning no place. Opening loads
// the stored place into the grid, and every edit and the closing write it back. The background
// colours are part of the logic: white cells may be edited and grey ones may not, which keeps the
// ticks to one. The preview only reads the places and writes nothing back.
const QColor kPlaceWhite(255, 255, 255);
const QColor kPlaceGrey(229, 229, 229);

// Paints both place columns from row 1 down. A grid with nothing but its heading row is skipped,
// since the block would run backwards.
void paintPlaceCells(grid::FlexGrid& g, const QColor& colour) {
    if (g.Rows() > 1)
        g.setCell(grid::cell::BackColor, 1, 1, colour, g.Rows() - 1, 2);
}

// A place cell read as a number by its leading digits (0 when none).
int placeNumber(const grid::FlexGrid& g, int row, int col) { return int(vb::Val(g.TextMatrix(row, col))); }

} // namespace

// Loads the place of the current parameter into the placement grid. A stored place of 3 and 2 puts
// "-1" in row 3, column 2, with that cell white and the others grey. A place of 0 and 0, or one
// outside the grid, matches no cell, so every cell holds "0" and stays white, free to be ticked.
void FormulaEditor::get_val_row_col() {
    member("get_val_row_col", [&] {
        grid::FlexGrid& g = *flex_parm_place;
        g.Select(1, 1);
        paintPlaceCells(g, kPlaceWhite);
        const int r = flex_parms->Row();
        const int screenRow = placeNumber(*flex_parms, r, kParmScreenRow);
        const int screenCol = placeNumber(*flex_parms, r, kParmScreenCol);
        for (int i = 1; i < g.Rows(); ++i)
            for (int j = 1; j <= 2; ++j) {
                if (screenRow == i && screenCol == j) {
                    g.setTextMatrix(i, j, QStringLiteral("-1"));
                    // Painting the whole block in the middle of the loop is harmless because the
                    // other branch sets only text; the ticked cell must turn white after the block
                    // turns grey.
                    paintPlaceCells(g, kPlaceGrey);
                    g.setCellBackColor(i, j, kPlaceWhite);
                    g.Select(i, j);
                } else {
                    g.setTextMatrix(i, j, QStringLiteral("0"));
                }
            }
    });
}

// Copies the ticked cell back to the current row of flex_parms, so that row must still be the one
// the window was opened for.
void FormulaEditor::set_val_row_col() {
    member("set_val_row_col", [&] {
        grid::FlexGrid& g = *flex_parm_place;
        const int r = flex_parms->Row();
        // Zeros go in first, so a grid without a tick clears the parameter's place.
        flex_parms->setTextMatrix(r, kParmScreenRow, QStringLiteral("0"));
        flex_parms->setTextMatrix(r, kParmScreenCol, QStringLiteral("0"));
        for (int i = 1; i < g.Rows(); ++i)
            for (int j = 1; j <= 2; ++j)
                if (g.TextMatrix(i, j) == QLatin1String("-1")) {
                    flex_parms->setTextMatrix(r, kParmScreenRow, QString::number(i));
                    flex_parms->setTextMatrix(r, kParmScreenCol, QString::number(j));
                    // This leaves only the inner loop and the later rows are still read; with one
                    // tick at most the result is the same.
                    break;
                }
    });
}

void FormulaEditor::open_select_place_parm(bool open) {
    trap_designer(this, QStringLiteral(" Ocx_formula_editor --- open_select_place_parm "), [&] {
        if (open) {
            // A row without a parameter name has nothing to place, and the window does not open.
            if (flex_parms->TextMatrix(flex_parms->Row(), kParmName).trimmed().isEmpty())
                return;
            get_val_row_col();
            open_or_close_modal_win(true);
            // Raised after the modal call, so the grid ends up above its sibling widgets.
            flex_parm_place->raise();
            flex_parm_place->show();
            // With the parameter grid disabled the user cannot move to another row, which
            // set_val_row_col relies on when it writes the place back.
            flex_parms->setEnabled(false);
            flex_parm_place->setFocus();
        } else {
            // The place is stored before the window goes away, so each way of closing through this
            // call keeps the tick.
            set_val_row_col();
            open_or_close_modal_win(false);
            flex_parm_place->hide();
            // Enabled before the focus call, because a disabled widget cannot take the focus.
            flex_parms->setEnabled(true);
            flex_parms->setFocus();
            flex_parms->Select(flex_parms->Row(), flex_parms->Col());
        }
    });
}

// Relies on the colours painted by get_val_row_col and flex_parm_place_AfterEdit. The comparison
// is exact, so a cell in any other colour is locked, even a nearly white one.
void FormulaEditor::flex_parm_place_BeforeEdit(int Row, int Col, bool& Cancel) {
    member("flex_parm_place_BeforeEdit", [&] {
        // Only a white cell may change: while one is ticked, only it.
        if (flex_parm_place->CellBackColor(Row, Col) != kPlaceWhite)
            Cancel = true;
    });
}

// Repaints the grid after a tick or its removal. To move a parameter from row 2 to row 5, the user
// clears row 2, which turns all the cells white, and then ticks row 5, which locks the others.
void FormulaEditor::flex_parm_place_AfterEdit(int Row, int Col) {
    member("flex_parm_place_AfterEdit", [&] {
        grid::FlexGrid& g = *flex_parm_place;
        const QString text = g.TextMatrix(Row, Col);
        if (text == QLatin1String("-1")) {
            paintPlaceCells(g, kPlaceGrey);
            g.setCellBackColor(Row, Col, kPlaceWhite);
        } else if (text == QLatin1String("0")) {
            paintPlaceCells(g, kPlaceWhite);
        }
        // The parameter follows each tick while the window stays open.
        set_val_row_col();
    });
}

void FormulaEditor::flex_parm_place_KeyDown(int& KeyCode, int) {
    member("flex_parm_place_KeyDown", [&] {
        // Code 27 closes by the same route as the close image, so the place is stored here too.
        if (KeyCode == 27)
            img_close_select_place_Click();
    });
}

void FormulaEditor::img_close_select_place_Click() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor ---img_close_select_place_Click"),
                  [&] { open_select_place_parm(false); });
}

void FormulaEditor::open_preview_place_parm(bool open) {
    trap_designer(this, QStringLiteral(" Ocx_formula_editor --- open_preview_place_parm "), [&] {
        // The report generator's and the web viewer's queries have a
        // parameter screen (their place columns are shown, the button live).
        const int type = combo_type_sh->currentIndex();
        if (type != 2 && type != 4)
            return;
        if (open) {
            grid::FlexGrid& g = *flex_parm_preview;
            // The fill writes only the cells that hold a parameter, so names left from an earlier
            // preview must be cleared first.
            for (int i = 1; i < g.Rows(); ++i)
                for (int j = 1; j <= 2; ++j)
                    g.setTextMatrix(i, j, QString());
            get_val_row_col_preview();
            open_or_close_modal_win(true);
            flex_parm_preview->raise();
            flex_parm_preview->show();
            img_close_preview_parms->show();
            img_close_preview_parms->raise();
            flex_parms->setEnabled(false);
            flex_parm_preview->setFocus();
        } else {
            // Unlike the placement window, closing the preview stores nothing; it only hands
            // control back to the parameter grid.
            open_or_close_modal_win(false);
            flex_parm_preview->hide();
            img_close_preview_parms->hide();
            flex_parms->setEnabled(true);
            flex_parms->setFocus();
            flex_parms->Select(flex_parms->Row(), flex_parms->Col());
        }
    });
}

void FormulaEditor::get_val_row_col_preview() {
    member("get_val_row_col_preview", [&] {
        grid::FlexGrid& g = *flex_parm_preview;
        // Reads at most the first 30 parameter rows, or fewer when the grid is shorter: with 12
        // grid rows, heading included, the last one read is 11.
        const int last = std::min(30, flex_parms->Rows() - 1);
        for (int i = 1; i <= last; ++i) {
            const QString name = flex_parms->TextMatrix(i, kParmName);
            if (name.isEmpty())
                continue;
            // A place cell that is empty or does not begin with a number reads as 0, which the
            // test below treats as no place. When two parameters share a place, the later row's
            // name replaces the earlier one.
            const int screenRow = placeNumber(*flex_parms, i, kParmScreenRow);
            const int screenCol = placeNumber(*flex_parms, i, kParmScreenCol);
            // A place the host stored beyond the screen's 30 rows and two
            // columns has no cell: it is left out.
            if (screenRow > 0 && screenCol > 0 && screenRow < g.Rows() && screenCol <= 2)
                g.setTextMatrix(screenRow, screenCol, name);
        }
    });
}

void FormulaEditor::sw_hidden_parms_cols(bool hide) {
    member("sw_hidden_parms_cols", [&] {
        flex_parms->setColHidden(kParmScreenRow, hide);
        flex_parms->setColHidden(kParmScreenCol, hide);
        // The preview button follows the place columns: it is live only while they are shown.
        cmd_preview->setEnabled(!hide);
    });
}

void FormulaEditor::cmd_preview_Click() {
    member("cmd_preview_Click", [&] { open_preview_place_parm(true); });
}

void FormulaEditor::img_close_preview_parms_Click() {
    trap_designer(this, QStringLiteral("Ocx_formula_editor ---img_close_preview_parms_Click"),
                  [&] { open_preview_place_parm(false); });
}

} // namespace veltra::qry
