// The sort grid's handlers and its lists.

#include "shell/FormulaEditor_trap.h"

namespace veltra::qry {

QString FormulaEditor::get_table_combo_list() {
    return member("get_table_combo_list", QString(), [] { return QString(); });
}

} // namespace veltra::qry
