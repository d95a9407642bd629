#pragma once
// The mouse pointer of the whole client (the screen's pointer).

namespace veltra {

// The normal pointer everywhere again: every wait pointer set for the
// client is taken down.
void resetScreenPointer();
// The hourglass over the whole client while it waits for the host.
void showWaitPointer();
// The arrow with the hourglass over the whole client: it waits, and still
// takes a click.
void showBusyArrowPointer();

} // namespace veltra
