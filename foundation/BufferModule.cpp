#include "BufferModule.h"

#include "VORIREV.h"
#include "foundation_state.h"
#include "kelet.h"
#include "vb/vb_values.h"

#include <QLineEdit>

namespace veltra {

void StartRecoredBuffer(bool park_in_txt_max) {
    FoundationState& s = foundationState();
    if (!s.sw_is_buffer)
        return;
    if (park_in_txt_max) {
        try {
            VORIREV* main = VORIREV::loaded();
            if (!main)
                throw vb::VbError(vb::ObjectNotSet);
            if (auto* screen = qobject_cast<kelet*>(main->ActiveForm())) {
                screen->txtMax->setFocus();
                screen->txtMax->clear();
            }
        } catch (const vb::VbError& e) {
            // No active child window: the recording starts all the same.
            if (e.number() != vb::ObjectNotSet)
                throw;
        }
    }
    if (s.sw_buffer_stopped && !s.sw_locked) {
        s.sw_buffer_stopped = false;
        s.sw_hebrew_typing = false;
    }
}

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

void SetBufferFocusPlace(const QString& control, int32_t row_or_index) {
    FoundationState& s = foundationState();
    s.g_buffer_focus_ctl = control;
    s.g_buffer_focus_row = row_or_index;
}

} // namespace veltra
