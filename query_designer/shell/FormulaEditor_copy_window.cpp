// The copy window.

#include "shell/FormulaEditor_trap.h"

#include <QComboBox>
#include <QLineEdit>

namespace veltra::qry {

void FormulaEditor::clear_hataka_win() {
    member("clear_hataka_win", [&] {
        for (QLineEdit* box : {txt_knisa, txt_num_sheilta_to_copy, txt_teur_sheilta_to_copy})
            box->clear();
    });
}

void FormulaEditor::cmd_ok_Click() {
    // From here until a save, a new query or another query, leaving asks.
    member("cmd_ok_Click", [&] { state_.sw_copy_not_saved = true; });
}

} // namespace veltra::qry
