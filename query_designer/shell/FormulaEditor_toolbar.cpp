// The tool bar's commands.

#include "shell/FormulaEditor_trap.h"

#include "message_box/message_box.h"
#include "richtext/rich_text_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace veltra::qry {

void FormulaEditor::Toolbar1_ButtonClick(const QString& key) {
    member("Toolbar1_ButtonClick", [&] {
        emit DelHodaa();
        // The leaving, running, saving and building commands; the others
        // come with their own windows and checks.
        if (key == QLatin1String("t_exit"))
            emit CloseEditor();
        else if (key == QLatin1String("t_run_sh"))
            emit RunEditor();
        else if (key == QLatin1String("t_make_sql"))
            make_sql_command();
        else if (key == QLatin1String("t_save"))
            save_command();
    });
}

void FormulaEditor::save_command() {
    bool ok = false;
    check_parms(true, ok);
    if (!ok)
        return;
    if (combo_NameSheilta->currentText().isEmpty()) {
        display_msg(7, msgbox::Critical, msgbox::OkOnly);
        return;
    }
    if (txt_long_NameSheilta->text().isEmpty())
        txt_long_NameSheilta->setText(combo_NameSheilta->currentText());
    if (combo_type_sh->currentIndex() != 3) {
        if (tipul_flex_sadot())
            return;
        tipul_flex_parms();
    }
    txt_back_formula->setPlainText(txt_formula->toPlainText());
    enabled_run_sh(true);
    QVariant mode = state_.sw_UpAdd;
    emit SaveEditor(mode);
}

} // namespace veltra::qry
