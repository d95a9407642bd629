#pragma once
// The six shortcut program slots of the station settings.

#include <QString>
#include <cstdint>

namespace veltra {

// Every slot empty: no program, no values, wait 0, window style 6; no key
// for slot 6.
void InitShortcuts();

// The window style of a WinStyle setting: "0" to "4" as they are, anything
// else (the default "5" too) 6.
int32_t GetShellWinStyle(const QString& setting);

} // namespace veltra
