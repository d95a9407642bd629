/*
 * Provides the one shared QueriesState, built on first use, and its reset.
 */
#include "queries_state.h"

namespace veltra {

void QueriesState::reset() { *this = QueriesState(); }

QueriesState& queriesState() {
    static QueriesState state;
    return state;
}

} // namespace veltra
