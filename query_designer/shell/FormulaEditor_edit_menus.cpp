// The statement box's edit commands, which the tool bar shares.

#include "shell/FormulaEditor_trap.h"

#include "richtext/rich_text_box.h"

namespace veltra::qry {

void FormulaEditor::f_cut_Click() {
    member("f_cut_Click", [&] { txt_formula->cut(); });
}

void FormulaEditor::f_copy_Click() {
    member("f_copy_Click", [&] { txt_formula->copy(); });
}

void FormulaEditor::f_paste_Click() {
    member("f_paste_Click", [&] { txt_formula->paste(); });
}

} // namespace veltra::qry
