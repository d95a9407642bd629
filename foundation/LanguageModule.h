#pragma once
// The keyboard language of the client, and the facts of the machine that
// decide which keyboard options are offered.

#include <cstdint>

namespace veltra {

// 0 Hebrew, 1 English; other values change nothing.
void SetKeyboardLanguage(int32_t& language);

// Whether the client runs as 32-bit code on a 64-bit system.
bool IsWow64();
// Whether the system is of the generation the newer keyboard options need.
bool IsWin8OrLater();

} // namespace veltra
