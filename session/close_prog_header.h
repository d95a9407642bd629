#pragma once
// The fixed header that CLOSE_PROG carries when the client closes the
// host's sets window itself (after a report to a text file, or a preview
// shown on the screen): window name "סטים" right-aligned in 20 characters,
// program "gcg05" in 20, row key "1" in 8 and the mode "rahav", 53
// characters in all.

#include <QString>

namespace veltra {

QString close_prog_sets_header();

} // namespace veltra
