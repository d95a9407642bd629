#pragma once
// The batch run of a stored set (/B with /E): nobody at the keyboard, the
// client types the set's user name and number into the host's sets window,
// prints the report (or mails it) and ends the program, one step each time
// the host hands control back with CONTINUE.

#include <QString>

namespace veltra {

// The header of the host's sets window ("סטים", program "gcg05", row 1, view
// "rahav"), 58 characters.
QString sets_window_header();

// Step 1 types the user name, step 2 the set number.
void FillSetBatchSteps(const QString& first, const QString& second);

// The next step at the host's CONTINUE, while the batch run is under way
// and nothing waits for the host: steps 1 and 2 send their AFTER records,
// step 3 prints the report (mails it with the e-mail flag), step 4 exits.
void play_batch_step();

} // namespace veltra
