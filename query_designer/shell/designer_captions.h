#pragma once
// The designer's captions and tool tips in the interface's language: the
// program's caption catalogue gives them under "FormulaEditor_" and the
// element's name (a tool tip under the name and "_ToolTip", a tab under
// "SSTab1_" and its number), and the built-in Hebrew stands where it has
// none.

#include <QString>

namespace veltra::qry {

QString designerCaption(const QString& key, const char* hebrew);
QString designerCaption(const char* key, const char* hebrew);

} // namespace veltra::qry
