/*
 * Holds the one shared state; a reset assigns defaults in place, so references stay valid.
 */
#include "shell_state.h"

namespace veltra {

void ShellState::reset() { *this = ShellState(); }

ShellState& shellState() {
    static ShellState state;
    return state;
}

} // namespace veltra
