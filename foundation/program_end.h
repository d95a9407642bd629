#pragma once
// The end of the program: the application is asked to leave its event loop,
// and the request is recorded so that whoever ends the program can be
// observed without the process going away.

namespace veltra {

void requestProgramEnd();
bool programEndRequested();
// Forgets an earlier request (tests).
void resetProgramEnd();

} // namespace veltra
