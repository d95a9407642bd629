/*
 * Builds the one shared state on first use; reset assigns fresh defaults.
 */
#include "window_registry_state.h"

namespace veltra {

void WindowRegistryState::reset() { *this = WindowRegistryState(); }

WindowRegistryState& windowRegistryState() {
    static WindowRegistryState state;
    return state;
}

} // namespace veltra
