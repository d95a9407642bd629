/*
 * Holds the one shared FoundationState, built on first use.
 */
#include "foundation_state.h"

#include "vb/vb_values.h"

namespace veltra {

// Assigning a fresh state also destroys the helper and parser objects the old one owned.
void FoundationState::reset() { *this = FoundationState(); }

FoundationState& foundationState() {
    static FoundationState state;
    return state;
}

z2u::c_general& general() {
    z2u::c_general* g = foundationState().g_general.get();
    if (!g)
        throw vb::VbError(vb::ObjectNotSet);
    return *g;
}

} // namespace veltra
