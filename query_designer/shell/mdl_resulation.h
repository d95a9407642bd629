#pragma once
// The scaling of the designer's elements from the design size to the
// current screen: the kind of scaling an element's name calls for, and the
// scaling of one element.

#include <QString>

namespace veltra::qry {

struct DesignerElement;
struct FormulaEditorState;

// By the name's first three letters (lower case): 1 position and size,
// 2 position, 4 a line, 5 height, 6 all but the height; -1 or 0: none.
int get_val(const QString& name);

// Scales the element's geometry by current / design size (left and width
// horizontally, top and height vertically) and places it.
void set_dim_for_res(DesignerElement& element, int kind, const FormulaEditorState& state);

} // namespace veltra::qry
