#pragma once
// The about box library's module: its name and error box, and its one form.

#include "dialog_library/dialog_library.h"

namespace veltra::info_sheet {

class frm_about;

namespace mdl_frm_about {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_about>& form();

} // namespace mdl_frm_about
} // namespace veltra::info_sheet
