#pragma once
// The batch run of a stored set: the two steps that type the set's user
// name and number into the host's sets window.

#include <QString>

namespace veltra {

// The header of the host's sets window ("סטים", program "gcg05", row 1, view
// "rahav"), 58 characters.
QString sets_window_header();

// Step 1 types the user name, step 2 the set number.
void FillSetBatchSteps(const QString& first, const QString& second);

} // namespace veltra
