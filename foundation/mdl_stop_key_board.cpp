#include "mdl_stop_key_board.h"

#include "foundation_state.h"

namespace veltra {

void unlocked_mouse_and_key_board() {
    FoundationState& s = foundationState();
    if (!s.sw_locked)
        return;
    s.sw_locked = false;
    if (s.g_lock_input_mode == 1) {
        general().unlocked_mouse();
        general().unlocked_key_board();
    }
}

} // namespace veltra
