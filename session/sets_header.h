#pragma once
// The header that closes the host's sets window when a report shown on the
// screen is closed: window "סטים" right-aligned in 20 characters, program
// "gcg05" in 20, row key "1" in 8 and the view "rahav" as it stands, 53
// characters in all.

#include <QString>

namespace veltra {

QString sets_header_close_prog();

} // namespace veltra
