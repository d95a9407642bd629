/*
 * Keeps one session state, built on first use; reset assigns defaults in place, so references stay
 * valid.
 */
#include "session_state.h"

namespace veltra {

void SessionState::reset() { *this = SessionState(); }

SessionState& sessionState() {
    static SessionState state;
    return state;
}

} // namespace veltra
