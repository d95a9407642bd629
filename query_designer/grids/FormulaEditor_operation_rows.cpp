// The operation rows of the output columns: which of them a column's
// operation and subtotal open.

#include "shell/FormulaEditor_trap.h"

namespace veltra::qry {

// The rows' opening and closing by operation come with their own handling;
// until then a loaded column keeps the rows as the grid has them.
void FormulaEditor::disable_middle_sum_operation_rows(int) {}
void FormulaEditor::disable_more_data_operation_rows(int) {}
void FormulaEditor::disable_calc_data_operation_rows(int) {}
void FormulaEditor::set_rows_by_operation_type(const QString&, int) {}
void FormulaEditor::sw_enabled_more_rows(const QString&, int) {}

} // namespace veltra::qry
