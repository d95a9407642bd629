#pragma once
// The trap every public member and procedure of FormulaEditor runs in
// (included by the member files only).

#include "shell/FormulaEditor.h"
#include "shell/mdl_general.h"

namespace veltra::qry {

template <class R, class Body>
R FormulaEditor::member(const char* name, R fallback, Body&& body) {
    return trap_designer(this, designerLabel(QString::fromLatin1(name)), std::move(fallback),
                         std::forward<Body>(body));
}

template <class Body>
void FormulaEditor::member(const char* name, Body&& body) {
    trap_designer(this, designerLabel(QString::fromLatin1(name)), std::forward<Body>(body));
}

} // namespace veltra::qry
