// Picking a catalogue tree's item into the definition grid of the active
// tab: a dictionary field into the output columns, the criteria or the sort
// grid; a screen field or a function into the current criteria line.

#include "shell/FormulaEditor_trap.h"

#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"
#include "recordset/sql_text.h"

#include <QFrame>
#include <QTabWidget>

namespace veltra::qry {

void FormulaEditor::dblclick_flex(int tab) {
    member("dblclick_flex", [&] {
        const bool valueTree =
            state_.curr_tree == QLatin1String("screen") || state_.curr_tree == QLatin1String("functions");
        if (valueTree) {
            // The item goes into the current criteria line while the
            // criteria editor is closed.
            grid::FlexGrid* tree = state_.curr_tree == QLatin1String("screen") ? flex_screen : flex_func;
            const int row = tree->Row();
            const int line = flex_criteria->Row(), col = flex_criteria->Col();
            if (tab != 1 || frm_criteria->isVisible() || line < 4 || col < 1 || row < 0 ||
                tree->TextMatrix(row, 1) != QLatin1String("s"))
                return;
            const QString item = tree->TextMatrix(row, 2).trimmed();
            QString text = flex_criteria->TextMatrix(line, col);
            if (text.trimmed().isEmpty())
                text = QStringLiteral("= ");
            // Only a number column takes the item bare; anywhere else it is
            // a literal, its quotes doubled.
            if (flex_criteria->TextMatrix(3, col) == QString::fromUtf8("רפסמ"))
                text += item;
            else
                text += QLatin1Char('\'') + sql_text::quoted(item) + QLatin1Char('\'');
            flex_criteria->setTextMatrix(line, col, text + QLatin1Char(' '));
            sw_match_tabs_and_sql();
            return;
        }
        if (state_.curr_tree != QLatin1String("db"))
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
        if (tab == 0)
            add_sade_to_flex_sadot(*flex_sadot, field);
        else if (tab == 1)
            add_sade_to_flex_criteria(field.table_name, field.sade_name, field.type_code, field.alias_letter, false);
        else if (tab == 2)
            add_sade_to_flex_sort(field.table_name, field.sade_name, field.alias_letter);
        sw_match_tabs_and_sql();
    });
}

void FormulaEditor::flex_screen_DblClick() {
    member("flex_screen_DblClick", [&] {
        state_.curr_tree = QStringLiteral("screen");
        dblclick_flex(SSTab1->currentIndex());
    });
}

void FormulaEditor::flex_func_DblClick() {
    member("flex_func_DblClick", [&] {
        state_.curr_tree = QStringLiteral("functions");
        dblclick_flex(SSTab1->currentIndex());
    });
}

} // namespace veltra::qry
