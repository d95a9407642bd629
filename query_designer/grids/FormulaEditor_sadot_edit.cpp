// Output-column editing (least form: the after-edit check the pick calls).

#include "shell/FormulaEditor_trap.h"

#include "richtext/rich_text_box.h"

#include <QAction>
#include <QTextEdit>

namespace veltra::qry {

void FormulaEditor::sw_match_tabs_and_sql() {
    member("sw_match_tabs_and_sql", [&] {
        const QString built = make_sql(0);
        const QString shown = txt_formula->text();
        QString image = QStringLiteral("t_make_sql");
        if (built != shown)
            image = QStringLiteral("t_make_sql_3");
        else if (shown.trimmed() != txt_auto_formula->toPlainText().trimmed())
            image = QStringLiteral("t_make_sql_2");
        toolButton(QStringLiteral("t_make_sql"))->setProperty("image", image);
    });
}

} // namespace veltra::qry
