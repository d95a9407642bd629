// The catalogue trees.

#include "shell/FormulaEditor_trap.h"

#include "grid/flex_grid.h"

namespace veltra::qry {

void FormulaEditor::minimize_flex(grid::FlexGrid& grid) {
    member("minimize_flex", [&] { grid.Outline(0); });
}

} // namespace veltra::qry
