// The criteria grid flex_criteria.

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

int FormulaEditor::add_sade_to_flex_criteria(const QString& table, const QString& field, const QString& type_code,
                                             const QString& alias, bool check_existing) {
    return member("add_sade_to_flex_criteria", 0, [&] {
        grid::FlexGrid& g = *flex_criteria;
        for (int c = 1; c < g.Cols(); ++c) {
            const QString held = g.TextMatrix(1, c).trimmed();
            if (check_existing && held == table && g.TextMatrix(2, c).trimmed() == field)
                return c;
            if (held.isEmpty()) {
                g.setTextMatrix(1, c, table);
                g.setTextMatrix(2, c, field);
                g.setTextMatrix(3, c, typeCodeToWord(type_code));
                g.setTextMatrix(8, c, alias);
                return c;
            }
        }
        return 0;
    });
}

} // namespace veltra::qry
