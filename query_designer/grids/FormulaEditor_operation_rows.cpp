// The operation rows of a report column: which of rows 10 to 15 and 17 an
// operation and a subtotal open, and their default colours.

#include "shell/FormulaEditor_trap.h"

namespace veltra::qry {

void FormulaEditor::set_rows_by_operation_type(const QString&, int) {
    member("set_rows_by_operation_type", [&] {});
}

void FormulaEditor::sw_enabled_more_rows(const QString&, int) {
    member("sw_enabled_more_rows", [&] {});
}

void FormulaEditor::set_default_cell_back_color(int) {
    member("set_default_cell_back_color", [&] {});
}

} // namespace veltra::qry
