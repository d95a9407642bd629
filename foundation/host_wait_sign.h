#pragma once
// The sign that the client is waiting for the host. The input is locked
// from the moment a record goes out until the host answers; an answer that
// comes quickly shows nothing, but once the lock has lasted a moment the
// pointer shows the wait cursor and the message line says that the client
// is waiting for the server. Both go with the lock.

namespace veltra::host_wait_sign {

// How long the lock lasts before the sign shows, in milliseconds.
inline constexpr int kDelayMs = 300;

// The input lock was taken: the sign shows after the delay unless the lock
// goes first.
void lockTaken();
// The lock went: the sign, or its pending show, goes.
void lockReleased();
// Whether the sign shows.
bool shown();

} // namespace veltra::host_wait_sign
