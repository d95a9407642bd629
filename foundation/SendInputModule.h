#pragma once
// The client typing keys into its own focused window: a key string in the
// usual send-keys syntax becomes keyboard input records, typed in one go.
//
// Syntax: a character types itself, "~" is Enter; "+", "^" and "%" hold
// Shift, Ctrl and Alt for the next item; "(...)" types its characters as
// they are with the prefixes before it held; "{name}" presses a named key
// and "{name n}" presses it n times (names in any letter case; a name that
// is no key's stands for its first character). Each character is typed
// through the keyboard layout with the Shift (and AltGr) it needs there,
// Caps Lock taken into account for letters, and as a Unicode character
// where the layout has no key for it (the Hebrew letters, always).

#include "keyboard/key_sender.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace veltra {

// What the records are built against: the keyboard layout of the client
// when the string starts and whether Caps Lock is on.
struct KeyboardContext {
    uint32_t layout = 0;
    bool capsLock = false;
};

// The records of a key string: a pure function of the string and the
// context.
std::vector<keyboard::KeyboardInput> BuildKeyStrokes(const QString& keys, const KeyboardContext& context);

// Types the string into the window that has the focus. "{left}" alone is
// sent only with the station's SendLeftKeyOption; with SendKeyOption the
// string is typed the other way, waiting for the keys to be processed when
// wait is set.
void SendKeysInput(QString& keys, bool& wait);
void SendKeysInput(const QString& keys, bool wait = false);

} // namespace veltra
