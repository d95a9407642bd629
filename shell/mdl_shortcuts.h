#pragma once
// The six shortcut program slots of the station settings: a key of the input
// screen starts the slot's program with the user, the slot and values of
// the current record, waits for it and reads back the one value it wrote
// into ExternalPrograms.ini (section: the user in 20 columns, key: the slot
// number). A slot may also only read the value back (READ_ONLY_INI_FILE).

#include <QString>
#include <QStringList>
#include <cstdint>

namespace veltra {

class kelet;

// Every slot empty: no program, no values, wait 0, window style 6; no key
// for slot 6.
void InitShortcuts();

// The window style of a WinStyle setting: "0" to "4" as they are, anything
// else (the default "5" too) 6. The programs are started without a window
// of the client's choosing, so the style is kept and not applied.
int32_t GetShellWinStyle(const QString& setting);

// How long a slot's program is waited for: 0 seconds is 5000 ms, a negative
// number no limit (-1).
int shortcut_wait_ms(int32_t wait_in_seconds);

// The arguments the slot's program finds after the configured command: the
// answer file, the user in 20 columns and the slot number joined by ";",
// then each ScreenParm field's value on the screen's current record as an
// argument of its own (one blank for an empty value), so that no value can
// run into another.
QStringList shortcut_arguments(kelet& screen, int16_t slot);

// Runs the slot (1 to 6) and returns the program's answer; empty for an
// empty slot, an answer not written, or "ERR" (which is reported).
QString RunShortcutProgram(kelet& screen, int16_t& slot);

} // namespace veltra
