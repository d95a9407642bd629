#pragma once
// The recent-entries box of the menu tree and its file veltra_knisot.Z2U
// (30-column records: entry code in 10, description in 20, newest first).

#include <QString>

namespace veltra {

// Removes an entry from the box: "first" the oldest (the last position),
// "last" the newest (position 0), a number the entry at that position.
void dell_first_or_last_knisa(const QString& which);

// Writes the box to the recent-entries file. A box that holds nothing was
// never filled from the file, and the file is left as it is.
void write_knisot_to_file();

} // namespace veltra
