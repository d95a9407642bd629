// The sort grid's members (least form: what the pick needs of them).

#include "shell/FormulaEditor_trap.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

void FormulaEditor::add_sade_to_flex_sort(const QString& table, const QString& field, const QString& alias) {
    member("add_sade_to_flex_sort", [&] {
        grid::FlexGrid& g = *flex_sort;
        for (int c = 1; c < g.Cols(); ++c)
            if (g.TextMatrix(1, c).trimmed().isEmpty()) {
                g.setTextMatrix(1, c, table);
                g.setTextMatrix(2, c, field);
                g.setTextMatrix(4, c, alias);
                return;
            }
    });
}

} // namespace veltra::qry
