#include "program_end.h"

#include "foundation_state.h"

#include <QCoreApplication>

namespace veltra {

void requestProgramEnd() {
    foundationState().program_end_requested = true;
    foundationState().sw_end_process = true;
    // Leaves every running event loop, modal windows' included; outside the
    // application's loop it does nothing.
    QCoreApplication::quit();
}

bool programEndRequested() { return foundationState().program_end_requested; }

void resetProgramEnd() { foundationState().program_end_requested = false; }

} // namespace veltra
