#pragma once
// Type-ahead recording: while the client waits for the host, released keys
// are recorded into g_buffer and replayed once the host hands control back.

#include <QString>
#include <cstdint>

namespace veltra {

// Starts a recording when type-ahead is on and none runs; with
// park_in_txt_max the active input screen's key catcher takes the focus.
void StartRecoredBuffer(bool park_in_txt_max);
// Stops a recording that runs; the recorded keys stay in the buffer.
void StopRecoredBuffer();
// Empties the buffer, stopping the recording first when asked.
void ClearBuffer(bool stop_first);
// Where the recorded keys are to be replayed: the control's name and the
// field's index or the grid's row.
void SetBufferFocusPlace(const QString& control, int32_t row_or_index);

} // namespace veltra
