#include "reports_state.h"

namespace veltra {

void ReportsState::reset() { *this = ReportsState(); }

ReportsState& reportsState() {
    static ReportsState state;
    return state;
}

} // namespace veltra
