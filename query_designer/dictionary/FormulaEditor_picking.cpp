// Picking a dictionary field into the grid of the current tab.

#include "shell/FormulaEditor_trap.h"

#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

void FormulaEditor::dblclick_flex(int tab) {
    member("dblclick_flex", [&] {
        if ((tab != 0 && tab != 3) || state_.curr_tree != QLatin1String("db"))
            return;
        const int row = flex_db->Row();
        if (row < 0 || flex_db->TextMatrix(row, 1) != QLatin1String("s"))
            return;
        QString key = flex_db->TextMatrix(row, 2);
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return;
        key.remove(QLatin1Char(','));
        new_sade_rec field;
        field.teur = flex_db->TextMatrix(row, 0);
        field.type_code = flex_db->TextMatrix(row, 3).trimmed();
        field.table_name = key.left(dot);
        field.sade_name = key.mid(dot + 1).section(QStringLiteral(" @ "), 0, 0).trimmed();
        field.alias_letter = key.section(QStringLiteral(" @ "), 1).left(1);
        if (field.alias_letter.isEmpty())
            field.alias_letter = QStringLiteral(" ");
        if (tab == 3) {
            // A range parameter pair, and the field's criterion between them.
            field.teur = field.teur.trimmed();
            int from = 0, to = 0;
            add_sade_to_flex_parms(field, from, to);
            const int col = add_sade_to_flex_criteria(field.table_name, field.sade_name, field.type_code,
                                                      field.alias_letter, true);
            if (from > 0 && col > 0)
                add_where_st_criteria(from, to, col);
            return;
        }
        field.sw_display = QString::fromUtf8("כ");
        add_sade_to_flex_sadot(*flex_sadot, field);
    });
}

} // namespace veltra::qry
