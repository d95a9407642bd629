#pragma once
// Type-ahead: while the client waits for the host, the keys the user
// releases are recorded into g_buffer as code-page characters (letters,
// digits and signs as the characters they type, other keys by their
// virtual-key code, F1 to F16 as their code plus 100), and once the host
// hands control back the control that should have had them takes them
// piece by piece (FixAndSplit) and types each piece and performs each key.
//
// The recording runs through the journal-record and get-message hooks with
// the communication form as handler. Errors of these procedures go to the
// error document only; nothing is shown, except when a recording cannot
// start at all.

#include <QString>
#include <cstdint>

namespace veltra {

// One piece of the buffer for the control that takes it: the text typed up
// to the next special key and that key's code (0 for none); finished when
// there is nothing to replay now.
struct buffer_step {
    QString text;
    int16_t key_code = 0;
    bool finished = false;
};

// Starts a recording when type-ahead is on, none runs and the input is not
// locked; with park_in_txt_max the active input screen's key catcher takes
// the focus (and is emptied) first.
void StartRecoredBuffer(bool park_in_txt_max);
// Stops a recording that runs; the recorded keys stay in the buffer.
void StopRecoredBuffer();
// Empties the buffer, stopping the recording first when asked.
void ClearBuffer(bool stop_first);
// Where the recorded keys are to be replayed: the control's name and the
// field's index or the grid's row.
void SetBufferFocusPlace(const QString& control, int32_t row_or_index);
// Appends the character of a code-page code to the buffer.
void AddToBuffer(int16_t code);

// The modifier keys held now: two blanks, then "Ctrl", "+Alt" and "+Shift"
// for those held. Shift with Alt held flips the recorder's keyboard
// language (sw_hebrew_typing).
QString shiftState();
// Caps Lock is toggled on.
bool CapsLockOn();

// The next piece of the buffer, converted for a field of the host type.
buffer_step FixAndSplit(int16_t field_type);

// Types a key string (the send-keys syntax) into the focused window, unless
// a recording is under way.
void Z2USendKeys(const QString& keys, bool wait = false);

} // namespace veltra
