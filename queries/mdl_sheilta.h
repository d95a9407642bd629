#pragma once
// Which input window is the query-parameters window.

#include <QString>

namespace veltra {

// True when the trimmed window name is the query-parameters window's.
bool is_parm_sheilta_win(const QString& win_name);

} // namespace veltra
