#pragma once
// The calendar library's module: its name and error box, and its one window.

#include "dialog_library/dialog_library.h"

namespace veltra::date_pad {

class frm_calander;

namespace mdl_calander {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_calander>& form();

// The label a procedure of the window reports its errors under.
QString procedureLabel(const QString& procedure);

} // namespace mdl_calander
} // namespace veltra::date_pad
