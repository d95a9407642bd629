#pragma once
// How the program's heap treats the large blocks a working day makes and
// frees again: a document of a megabyte and its RTF, a screen of ten
// thousand rows, a report's pages. The program sets it once, at start.

namespace veltra {

// Large blocks come from the heap and freed memory stays with it, up to
// a few tens of megabytes, instead of going back to the system each time:
// memory the system hands out anew is filled one page fault at a time,
// which costs more than the work done in it.
void keep_freed_memory_for_reuse();

} // namespace veltra
