#pragma once
// The window table's current-window values.

namespace veltra {

// Blanks the names of the window last activated and of the one left (20
// blanks each) and sets both record numbers to 1.
void ipus_active_deactive_parms();

} // namespace veltra
