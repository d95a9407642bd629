#pragma once
// Memory for the rows' text arrays of a grid, all of one length (the grid's
// columns), cut from slabs that each hold the arrays of many rows. A fill of
// many rows then costs one allocation per slab instead of one per row, and
// the arrays of neighbouring rows lie side by side. The pool hands out raw
// memory: the texts in it are made and destroyed by the one who took it
// (GridStorage makes a row's texts as they are written). The slabs are freed
// together, when the pool goes; an array given back is handed out again
// before any new one is cut.
// A large grid's further slabs are each a huge page of the processor: a loop
// over one column of many rows, whose arrays lie wherever earlier sorts left
// their rows, then costs a cache miss per row, not also a walk of the page
// tables. Those slabs outlive their pool, up to a bound, for the next
// large grid (see the source).

#include <QString>

#include <memory>
#include <vector>

namespace veltra::grid {

class CellArrayPool {
public:
    explicit CellArrayPool(int length = 0) : length_(length) {}

    int length() const { return length_; }
    // Arrays handed out and not given back.
    int inUse() const { return inUse_; }
    // Arrays given back and not handed out again.
    int spare() const { return int(spare_.size()); }

    // Room for length() texts, none of them made. Inline: a fill takes one
    // per row.
    QString* take() {
        ++inUse_;
        if (spare_.empty() && cut_ < slabArrays_)
            return slabs_.back().get() + size_t(cut_++) * size_t(length_);
        return takeSlow();
    }
    // An array taken from this pool, back to it, its texts destroyed.
    void give(QString* cells) {
        spare_.push_back(cells);
        --inUse_;
    }

    // Whether so many arrays wait unused that the rows in use would be better
    // moved into a pool of their own.
    bool mostlySpare() const;

    // What the program keeps of the huge-page slabs of pools that went, for
    // the pools that come (at most kKeptHugeSlabBytes): their pages are
    // made already.
    static constexpr size_t kKeptHugeSlabBytes = size_t(64) << 20;
    static size_t keptHugeSlabBytes();

private:
    struct FreeSlab {
        size_t hugeBytes = 0; // the size of a slab of huge pages; 0: a slab of the heap
        void operator()(QString* slab) const;
    };

    QString* takeSlow();

    int length_;
    std::vector<std::unique_ptr<QString, FreeSlab>> slabs_;
    int slabArrays_ = 0; // arrays the last slab holds
    size_t heapBytes_ = 0; // what the slabs taken from the heap hold
    int cut_ = 0;          // arrays cut from the last slab so far
    int inUse_ = 0;
    std::vector<QString*> spare_;
};

} // namespace veltra::grid
