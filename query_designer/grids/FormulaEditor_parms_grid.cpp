// The parameter grid's members (least form: what the pick needs of them).

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

void FormulaEditor::add_sade_to_flex_parms(const new_sade_rec& field, int& firstRow, int& secondRow) {
    member("add_sade_to_flex_parms", [&] {
        grid::FlexGrid& g = *flex_parms;
        int row = 1;
        while (row < g.Rows() && !g.TextMatrix(row, 1).trimmed().isEmpty())
            ++row;
        if (row + 1 >= g.Rows())
            g.setRows(row + 2);
        firstRow = row;
        secondRow = row + 1;
        g.setTextMatrix(firstRow, 1, QString::fromUtf8("מ") + field.teur);
        g.setTextMatrix(secondRow, 1, QString::fromUtf8("עד ") + field.teur);
        g.setTextMatrix(firstRow, 2, typeCodeToWord(field.type_code));
        g.setTextMatrix(secondRow, 2, typeCodeToWord(field.type_code));
    });
}

} // namespace veltra::qry
