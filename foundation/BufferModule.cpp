#include "BufferModule.h"

#include "foundation_state.h"

namespace veltra {

void StopRecoredBuffer() {
    FoundationState& s = foundationState();
    if (s.sw_is_buffer && !s.sw_buffer_stopped)
        s.sw_buffer_stopped = true;
}

void ClearBuffer(bool stop_first) {
    if (stop_first)
        StopRecoredBuffer();
    foundationState().g_buffer.clear();
}

} // namespace veltra
