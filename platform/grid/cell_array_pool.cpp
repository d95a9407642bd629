#include "cell_array_pool.h"

#include <algorithm>
#include <new>

namespace veltra::grid {

namespace {

// The most texts a slab holds room for: 96 KB, under the allocator's default
// size for blocks mapped on their own, so slabs come from the heap and reuse
// what earlier grids freed, as small blocks do.
constexpr int kSlabTexts = 4096;
// The first slab's arrays; each further slab holds twice its predecessor's,
// up to kSlabTexts, so a grid of a few rows stays small.
constexpr int kFirstSlabArrays = 4;

} // namespace

void CellArrayPool::FreeSlab::operator()(QString* slab) const { ::operator delete(slab); }

QString* CellArrayPool::takeSlow() {
    if (!spare_.empty()) {
        QString* cells = spare_.back();
        spare_.pop_back();
        return cells;
    }
    const int most = std::max(1, kSlabTexts / std::max(1, length_));
    slabArrays_ = std::min(most, slabs_.empty() ? kFirstSlabArrays : 2 * slabArrays_);
    const size_t bytes = size_t(slabArrays_) * size_t(std::max(1, length_)) * sizeof(QString);
    slabs_.emplace_back(static_cast<QString*>(::operator new(bytes)));
    cut_ = 1;
    return slabs_.back().get();
}

bool CellArrayPool::mostlySpare() const {
    return spare() > inUse_ && size_t(spare()) * size_t(length_) > size_t(kSlabTexts);
}

} // namespace veltra::grid
