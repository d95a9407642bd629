// Tabs and the query type.

#include "shell/FormulaEditor_trap.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace veltra::qry {

void FormulaEditor::set_combo_type_val(int type) {
    member("set_combo_type_val", [&] {
        const QSignalBlocker quiet(combo_type_sh);
        combo_type_sh->setCurrentIndex(type);
    });
}

} // namespace veltra::qry
