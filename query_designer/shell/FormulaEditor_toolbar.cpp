// The tool bar (least form: the alignment buttons' refresh the statement
// box's click calls).

#include "shell/FormulaEditor_trap.h"

namespace veltra::qry {

void FormulaEditor::refresh_alignment() {
    member("refresh_alignment", [&] {});
}

} // namespace veltra::qry
