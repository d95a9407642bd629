// The criteria editor's composing of criteria lines.

#include "shell/FormulaEditor_trap.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

void FormulaEditor::add_where_st_criteria(int from_row, int to_row, int col) {
    member("add_where_st_criteria", [&] {
        // The range between the two parameters, in the column's first free
        // criteria line.
        for (int r = 4; r <= 7; ++r)
            if (flex_criteria->TextMatrix(r, col).trimmed().isEmpty()) {
                flex_criteria->setTextMatrix(r, col,
                                             QStringLiteral("BETWEEN ?PARM.") + flex_parms->TextMatrix(from_row, 1) +
                                                 QStringLiteral("? AND ?PARM.") + flex_parms->TextMatrix(to_row, 1) +
                                                 QLatin1Char('?'));
                return;
            }
    });
}

} // namespace veltra::qry
