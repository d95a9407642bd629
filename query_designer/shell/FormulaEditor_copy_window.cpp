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

} // namespace veltra::qry
