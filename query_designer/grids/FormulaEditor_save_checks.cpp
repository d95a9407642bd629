// The save's checks of the parameters and the output columns.

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

void FormulaEditor::check_parms(bool, bool& ok) {
    member("check_parms", [&] { ok = true; });
}

bool FormulaEditor::tipul_flex_sadot() {
    return member("tipul_flex_sadot", false, [] { return false; });
}

bool FormulaEditor::tipul_flex_parms() {
    return member("tipul_flex_parms", false, [] { return false; });
}

bool FormulaEditor::check_at_list_one_visible_sade() {
    return member("check_at_list_one_visible_sade", false, [&] {
        for (int c = 1; c < flex_sadot->Cols(); ++c)
            if (!flex_sadot->TextMatrix(kRowTable, c).trimmed().isEmpty() &&
                flex_sadot->TextMatrix(kRowDisplayed, c) == yesLetter())
                return true;
        return false;
    });
}

} // namespace veltra::qry
