#pragma once
// The one word-processor instance of the client.

namespace veltra {

// Quits the word processor and releases its objects.
void word_quit(bool save_changes);
// Releases the word-processor objects.
void word_ipus_obj();

} // namespace veltra
