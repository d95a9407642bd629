#pragma once
// The words the host and the client name keys and colours by, and their
// numbers: Windows virtual-key codes and key-state flags, and Windows colour
// values (red + 256 green + 65536 blue; the high bit marks a system colour).

#include <QString>
#include <cstdint>

namespace veltra::z2u {

// The number of the word, compared whole and with letter case; 0 for a word
// not in the table.
int32_t hostConstant(const QString& word);
// The same for a word the program names itself (a colour of its own).
int32_t hostConstant(QLatin1StringView word);

} // namespace veltra::z2u
