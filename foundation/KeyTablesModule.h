#pragma once
// The four key tables ("Heb", "Eng", "ShiftOn", "H2E") that turn recorded
// key codes into characters.

#include <QString>

namespace veltra {

// Fills the named table; any other name does nothing.
void FillKeyTables(QString& table);

} // namespace veltra
