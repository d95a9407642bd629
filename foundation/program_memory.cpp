#include "program_memory.h"

#include <malloc.h>

namespace veltra {

void keep_freed_memory_for_reuse() {
    // Blocks up to 32 MB from the heap rather than mapped and unmapped one
    // by one; up to 64 MB free at the heap's top kept; the heap grown 16 MB
    // at a time. Only pages that are used take memory.
    constexpr int kMegabyte = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 64 * kMegabyte);
    mallopt(M_TOP_PAD, 16 * kMegabyte);
}

} // namespace veltra
