/*
 * Holds one shared state, built on first use; reset also deletes the kept row object.
 */
#include "input_screen_state.h"

namespace veltra {

void InputScreenState::reset() { *this = InputScreenState(); }

InputScreenState& inputScreenState() {
    static InputScreenState state;
    return state;
}

} // namespace veltra
