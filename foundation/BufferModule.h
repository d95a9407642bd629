#pragma once
// Type-ahead recording: while the client waits for the host, released keys
// are recorded into g_buffer and replayed once the host hands control back.

namespace veltra {

// Stops a recording that runs; the recorded keys stay in the buffer.
void StopRecoredBuffer();
// Empties the buffer, stopping the recording first when asked.
void ClearBuffer(bool stop_first);

} // namespace veltra
