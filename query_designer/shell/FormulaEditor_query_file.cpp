// The local query file.

#include "shell/FormulaEditor_trap.h"

namespace veltra::qry {

void FormulaEditor::save_query_2_file() {
    member("save_query_2_file", [] {});
}

void FormulaEditor::load_query_from_file() {
    member("load_query_from_file", [] {});
}

} // namespace veltra::qry
