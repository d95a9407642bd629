// The criteria grid's members (least forms: what the pick and the criteria
// editor need of them).

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"

#include "grid/flex_grid.h"

#include <QComboBox>

namespace veltra::qry {

int FormulaEditor::add_sade_to_flex_criteria(const QString& table, const QString& field, const QString& type,
                                             const QString& alias, bool forParms) {
    return member("add_sade_to_flex_criteria", 0, [&] {
        grid::FlexGrid& g = *flex_criteria;
        int col = 0;
        for (int c = 1; c < g.Cols() && col == 0; ++c) {
            const bool empty = g.TextMatrix(1, c).trimmed().isEmpty();
            const bool same = forParms && g.TextMatrix(1, c).trimmed() == table.trimmed() &&
                              g.TextMatrix(2, c).trimmed() == field.trimmed();
            if (empty || same)
                col = c;
        }
        if (col == 0)
            return 0;
        g.setTextMatrix(1, col, table);
        g.setTextMatrix(2, col, field);
        g.setTextMatrix(3, col, typeCodeToWord(type));
        g.setTextMatrix(8, col, alias);
        return col;
    });
}

void FormulaEditor::flex_criteria_DblClick() {
    member("flex_criteria_DblClick", [&] {
        const int row = flex_criteria->Row(), col = flex_criteria->Col();
        if (row < 4 || row > 7 || col < 1)
            return;
        if (flex_criteria->TextMatrix(1, col).trimmed().isEmpty() ||
            flex_criteria->TextMatrix(2, col).trimmed().isEmpty())
            return;
        combo_operator->setEditText(flex_criteria->TextMatrix(row, col).trimmed().isEmpty() ? QStringLiteral("=")
                                                                                              : QString());
        open_win_criteria();
    });
}

} // namespace veltra::qry
