#pragma once
// The recent-entries box of the menu tree and its file veltra_knisot.Z2U:
// the last 20 entries run, newest first. A box item reads as the entry code
// in 10 columns, 5 blanks and the description as shown; its data is the
// code as a number. The file holds one 30-column record an item (code in
// 10, the description as the box shows it in 20), record 1 the newest. Only
// numeric entry codes are kept.

#include <QString>
#include <cstdint>

namespace veltra {

struct knisot_record {
    QString code;        // 10 columns
    QString description; // 20 columns
};

// Appends one item to the box; a record whose code is not a number is left
// out.
void add_knisa_to_combo_knisot(knisot_record& record);
// The position of the first item of that entry code, -1 when none.
int16_t check_exist_knisa(const QString& code);
// Removes an entry from the box: "first" the oldest (the last position),
// "last" the newest (position 0), a number the entry at that position.
void dell_first_or_last_knisa(const QString& which);
// Puts an entry at the top of the box: an entry already there moves up, a
// 21st pushes out the oldest.
void add_item_to_combo(const QString& description, const QString& code);
// Fills the box from the recent-entries file (made empty when missing).
void read_from_file_knisot();
// Writes the box to the recent-entries file.
void write_knisot_to_file();
// Runs the entry whose code begins the box's text (the menu opens the
// folders on its way); then the whole text is selected.
void open_program_from_combo_knisot();

} // namespace veltra
