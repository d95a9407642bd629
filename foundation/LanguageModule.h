#pragma once
// The keyboard language of the client: Hebrew for the Hebrew text fields,
// English for all others, by the host type code of the field that gets the
// focus (pressAltShift, only in the right-to-left interface), or by name
// (SetKeyboardLanguage: 0 Hebrew, 1 English). On systems of the Windows 8
// generation the keyboard-language component switches it, on older ones the
// helper object.

#include <cstdint>
#include <optional>

namespace veltra {

// The Hebrew field types: 141, 128, 14, 999, 502, 501, 384 and 504.
bool isHebrewFieldType(int32_t field_type);

void pressAltShift(int32_t field_type);

// 0 Hebrew, 1 English; other values change nothing. Errors reach the caller.
void SetKeyboardLanguage(int32_t language);

// Switches through the keyboard-language component: 0 Hebrew, any other
// value English. A component that cannot be created is a run-time error 429
// for the caller.
void LoadKeyboardLayoutByHelper(int32_t language);

// The Windows version of the system is 6.2 (Windows 8) or later.
struct WindowsVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
};
bool IsWin8OrLater(const std::optional<WindowsVersion>& version);
// The running system's: it has no Windows version to read, which counts as
// false, as a version that cannot be read does.
bool IsWin8OrLater();

// Whether the client runs as 32-bit code on a 64-bit system.
bool IsWow64();

} // namespace veltra
