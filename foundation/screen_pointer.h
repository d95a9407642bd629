#pragma once
// The mouse pointer of the whole client (the screen's pointer).

namespace veltra {

// The normal pointer everywhere again: every wait pointer set for the
// client is taken down.
void resetScreenPointer();

} // namespace veltra
