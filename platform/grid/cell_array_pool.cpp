#include "cell_array_pool.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace veltra::grid {

namespace {

// The most texts a slab holds room for: 96 KB, under the allocator's default
// size for blocks mapped on their own, so slabs come from the heap and reuse
// what earlier grids freed, as small blocks do.
constexpr int kSlabTexts = 4096;
// The first slab's arrays; each further slab holds twice its predecessor's,
// up to kSlabTexts, so a grid of a few rows stays small.
constexpr int kFirstSlabArrays = 4;

// A huge page of the processor, and what the slabs of the heap hold before
// further slabs are cut in huge pages: a grid past it has rows by the
// thousand, whose spread arrays would take a page table entry each.
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kHeapBytesBeforeHuge = size_t(4) << 20;

#if defined(__linux__)
// A run of whole huge pages, asked to be backed by them (the system may
// decline: the memory is the same, only slower to reach); nullptr when the
// mapping fails.
void* mapHugePages(size_t bytes) {
    // Mapped with a huge page to spare, then trimmed to a run that starts at
    // a huge page's boundary.
    const size_t mapped = bytes + kHugePage;
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
    if (aligned > start)
        ::munmap(p, aligned - start);
    if (const std::uintptr_t tail = start + mapped - (aligned + bytes); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

// The huge-page slabs of grids that went, kept for the next grids of the
// program, up to what the client keeps free at its heap's top: they are
// mapped and their pages already made, so a second large grid does not pay
// again for every page's fault and clearing. Grids live on the interface's
// thread; the lock only keeps the reserve sound if one ever does not.
class HugeSlabReserve {
public:
    static HugeSlabReserve& instance() {
        static HugeSlabReserve* reserve = new HugeSlabReserve; // lives as long as the program's mappings
        return *reserve;
    }
    void* take() {
        const std::lock_guard lock(mutex_);
        if (kept_.empty())
            return nullptr;
        void* slab = kept_.back();
        kept_.pop_back();
        return slab;
    }
    // Keeps the slab, or unmaps it when the reserve is full.
    void give(void* slab, size_t bytes) {
        if (bytes == kHugePage) {
            const std::lock_guard lock(mutex_);
            if ((kept_.size() + 1) * kHugePage <= CellArrayPool::kKeptHugeSlabBytes) {
                kept_.push_back(slab);
                return;
            }
        }
        ::munmap(slab, bytes);
    }
    size_t keptBytes() {
        const std::lock_guard lock(mutex_);
        return kept_.size() * kHugePage;
    }

private:
    // Room for all it keeps made at once: a slab given back never allocates.
    HugeSlabReserve() { kept_.reserve(CellArrayPool::kKeptHugeSlabBytes / kHugePage); }

    std::mutex mutex_;
    std::vector<void*> kept_;
};
#endif

} // namespace

size_t CellArrayPool::keptHugeSlabBytes() {
#if defined(__linux__)
    return HugeSlabReserve::instance().keptBytes();
#else
    return 0;
#endif
}

void CellArrayPool::FreeSlab::operator()(QString* slab) const {
#if defined(__linux__)
    if (hugeBytes > 0) {
        HugeSlabReserve::instance().give(slab, hugeBytes);
        return;
    }
#endif
    ::operator delete(slab);
}

QString* CellArrayPool::takeSlow() {
    if (!spare_.empty()) {
        QString* cells = spare_.back();
        spare_.pop_back();
        return cells;
    }
    const size_t arrayBytes = size_t(std::max(1, length_)) * sizeof(QString);
#if defined(__linux__)
    if (heapBytes_ >= kHeapBytesBeforeHuge && arrayBytes <= kHugePage) {
        void* huge = HugeSlabReserve::instance().take();
        if (!huge)
            huge = mapHugePages(kHugePage);
        if (huge) {
            slabs_.emplace_back(static_cast<QString*>(huge), FreeSlab{kHugePage});
            slabArrays_ = int(kHugePage / arrayBytes);
            cut_ = 1;
            return slabs_.back().get();
        }
    }
#endif
    const int most = std::max(1, kSlabTexts / std::max(1, length_));
    slabArrays_ = std::min(most, slabs_.empty() ? kFirstSlabArrays : 2 * slabArrays_);
    const size_t bytes = size_t(slabArrays_) * arrayBytes;
    slabs_.emplace_back(static_cast<QString*>(::operator new(bytes)));
    heapBytes_ += bytes;
    cut_ = 1;
    return slabs_.back().get();
}

bool CellArrayPool::mostlySpare() const {
    return spare() > inUse_ && size_t(spare()) * size_t(length_) > size_t(kSlabTexts);
}

} // namespace veltra::grid
