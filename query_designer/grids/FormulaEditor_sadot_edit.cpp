// Editing output columns, and the Enter move and statement match that every
// definition grid shares.

#include "shell/FormulaEditor_trap.h"

#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QTextEdit>

namespace veltra::qry {

void FormulaEditor::tipul_enter(grid::FlexGrid* grid) {
    member("tipul_enter", [&] {
        if (grid->Col() < grid->Cols() - 1)
            grid->Select(grid->Row(), grid->Col() + 1);
        else if (grid->Row() < grid->Rows() - 1)
            grid->Select(grid->Row() + 1, 1);
    });
}

void FormulaEditor::sw_match_tabs_and_sql() {
    member("sw_match_tabs_and_sql", [&] {
        const QString described = make_sql(0);
        const QString box = txt_formula->text();
        QString image = QStringLiteral("t_make_sql");
        if (box != described)
            image = QStringLiteral("t_make_sql_3");
        else if (txt_auto_formula->toPlainText().trimmed() != box.trimmed())
            image = QStringLiteral("t_make_sql_2");
        toolButton(QStringLiteral("t_make_sql"))->setProperty("image", image);
    });
}

} // namespace veltra::qry
