// The memory of the grids' text arrays: a large grid's huge-page slabs
// outlive it, within a bound, and the next large grid gets them with their
// pages already made, and with what the grid before wrote in them, which
// the new grid never reads.

#include "grid/cell_array_pool.h"
#include "grid/flex_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using veltra::grid::CellArrayPool;

constexpr int kColumns = 51; // a screen of fifty fields and its row header
constexpr size_t kHugePage = size_t(2) << 20;

// Takes that many arrays, writing into each as a fill does when asked.
std::vector<QString*> take(CellArrayPool& pool, int arrays, bool write) {
    std::vector<QString*> taken;
    taken.reserve(size_t(arrays));
    for (int i = 0; i < arrays; ++i) {
        QString* cells = pool.take();
        if (write)
            std::memset(static_cast<void*>(cells), 0x5a, size_t(kColumns) * sizeof(QString));
        taken.push_back(cells);
    }
    return taken;
}

// The starts of the huge-page slabs the arrays were cut from: a huge page's
// boundary from which the arrays taken next follow one after another for
// the whole page (a slab of the heap holds far fewer).
std::vector<const char*> hugeSlabsOf(const std::vector<QString*>& taken) {
    const size_t perSlab = kHugePage / (size_t(kColumns) * sizeof(QString));
    std::vector<const char*> slabs;
    for (size_t i = 0; i + perSlab <= taken.size(); ++i) {
        const auto at = reinterpret_cast<std::uintptr_t>(taken[i]);
        if (at % kHugePage != 0)
            continue;
        bool whole = true;
        for (size_t k = 1; k < perSlab && whole; ++k)
            whole = taken[i + k] == taken[i] + k * size_t(kColumns);
        if (whole)
            slabs.push_back(reinterpret_cast<const char*>(taken[i]));
    }
    return slabs;
}

#if defined(__linux__)
// How many of the slab's pages are in memory.
size_t residentPages(const char* slab) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in(kHugePage / page);
    if (mincore(const_cast<char*>(slab), kHugePage, in.data()) != 0)
        return 0;
    size_t resident = 0;
    for (unsigned char p : in)
        resident += p & 1;
    return resident;
}
#endif

TEST(GridCellArrayPool, ALargeGridsHugeSlabsAreKeptWithinTheBoundAndHandedToTheNextWithTheirPagesMade) {
#if !defined(__linux__)
    GTEST_SKIP() << "huge-page slabs are made on Linux only";
#else
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const int perHugeSlab = int(kHugePage / (size_t(kColumns) * sizeof(QString)));
    // Past the first megabytes from the heap, some 80 MB of huge slabs:
    // more than the program keeps.
    const int arrays = 4000 + 40 * perHugeSlab;
    {
        CellArrayPool first(kColumns);
        const std::vector<QString*> taken = take(first, arrays, true);
        ASSERT_GE(hugeSlabsOf(taken).size(), size_t(38));
    }
    EXPECT_EQ(CellArrayPool::keptHugeSlabBytes(), CellArrayPool::kKeptHugeSlabBytes);

    {
        // Nothing is written into the second grid's arrays: a slab whose
        // pages are all in memory holds pages made before, the first grid's.
        CellArrayPool second(kColumns);
        const std::vector<const char*> slabs = hugeSlabsOf(take(second, 4000 + 6 * perHugeSlab, false));
        ASSERT_GE(slabs.size(), size_t(5));
        EXPECT_LE(CellArrayPool::keptHugeSlabBytes(), CellArrayPool::kKeptHugeSlabBytes - 5 * kHugePage);
        for (const char* slab : slabs)
            EXPECT_EQ(residentPages(slab), kHugePage / page) << static_cast<const void*>(slab);
    }
    EXPECT_EQ(CellArrayPool::keptHugeSlabBytes(), CellArrayPool::kKeptHugeSlabBytes);
#endif
}

// A large grid after another: its rows' arrays lie where the first grid's
// texts stood, and it shows only what was written into it.
TEST(GridCellArrayPool, AGridOnTheMemoryOfTheOneBeforeShowsOnlyItsOwnTexts) {
    constexpr int kRows = 60000, kCols = 11; // some 16 MB of text arrays
    {
        veltra::grid::FlexGrid first;
        first.setRows(kRows + 1);
        first.setCols(kCols);
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                first.setTextMatrix(r, c, QStringLiteral("old %1 %2").arg(r).arg(c));
    }
    ASSERT_GT(CellArrayPool::keptHugeSlabBytes(), size_t(0));

    veltra::grid::FlexGrid second;
    second.setRows(kRows + 1);
    second.setCols(kCols);
    auto written = [](int r, int c) { return r % 7 == 0 && c <= 3; };
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (written(r, c))
                second.setTextMatrix(r, c, QStringLiteral("new %1 %2").arg(r).arg(c));
    second.setCols(kCols + 2);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < kCols + 2; ++c)
            ASSERT_EQ(second.TextMatrix(r, c), written(r, c) ? QStringLiteral("new %1 %2").arg(r).arg(c) : QString())
                << r << "," << c;
}

} // namespace
