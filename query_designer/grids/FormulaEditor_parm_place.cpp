// The parameters' places on the report's parameter screen.

#include "shell/FormulaEditor_trap.h"

namespace veltra::qry {

void FormulaEditor::sw_hidden_parms_cols(bool) {
    member("sw_hidden_parms_cols", [] {});
}

} // namespace veltra::qry
