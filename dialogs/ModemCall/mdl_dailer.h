#pragma once
// The dialler library's module: its name and error box, its one window, and
// the modem's COM port number, which every dialler object of the run shares.

#include "dialog_library/dialog_library.h"

#include <QString>

namespace veltra::modem_call {

class frm_dailer;

namespace mdl_dailer {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_dailer>& form();

// The COM port number as text, as the caller set it; empty until set.
QString& modemPort();

} // namespace mdl_dailer
} // namespace veltra::modem_call
