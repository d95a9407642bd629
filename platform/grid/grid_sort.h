#pragma once
// The order of a run of rows sorted by one or more columns, each with a
// sort setting (SortSetting); equal rows keep their order.

#include "grid_storage.h"

#include <vector>

namespace veltra::grid {

struct SortKey {
    int col;
    int setting;
};

// order[i] is the row that comes i-th among first..last.
std::vector<int> sortedRowOrder(const GridStorage& storage, int first, int last, const std::vector<SortKey>& keys);

} // namespace veltra::grid
