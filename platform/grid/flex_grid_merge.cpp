// Merged cells: neighbouring fixed cells of one text along a marked row or
// down a marked column show as one cell, and in the modes that merge data
// cells, so do equal data cells down a marked column. Only the drawing
// merges: every cell keeps its text, its events and its place.

#include "flex_grid.h"

#include "grid_model.h"
#include "grid_panes.h"

#include <algorithm>

namespace veltra::grid {
namespace {

bool flexMergeFlag(const std::vector<bool>& flags, int index) {
    return index >= 0 && size_t(index) < flags.size() && flags[size_t(index)];
}

void setFlexMergeFlag(std::vector<bool>& flags, int index, bool on) {
    if (size_t(index) >= flags.size()) {
        if (!on)
            return;
        flags.resize(size_t(index) + 1, false);
    }
    flags[size_t(index)] = on;
}

} // namespace

void FlexGrid::setMergeCells(int mode) {
    mergeCells_ = mode;
    panes_->updateAll();
}

// Rows and columns are checked as every member checks them.
bool FlexGrid::MergeRow(int row) const { return checkRow(row), flexMergeFlag(mergeRows_, row); }

bool FlexGrid::MergeCol(int col) const { return checkCol(col), flexMergeFlag(mergeCols_, col); }

void FlexGrid::setMergeRow(int row, bool merge) {
    checkRow(row);
    setFlexMergeFlag(mergeRows_, row, merge);
    panes_->updateAll();
}

void FlexGrid::setMergeCol(int col, bool merge) {
    checkCol(col);
    setFlexMergeFlag(mergeCols_, col, merge);
    panes_->updateAll();
}

CellRange FlexGrid::mergedRange(int row, int col) const { return mergedRange(row, col, 0, Rows() - 1); }

bool FlexGrid::mayMerge(int row, int col) const {
    if (mergeCells_ == MergeNever || row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return false;
    if (row < fixedRows_ || col < fixedCols_)
        return true;
    return (mergeCells_ == MergeFree || mergeCells_ == MergeRestricted) && flexMergeFlag(mergeCols_, col);
}

CellRange FlexGrid::mergedRange(int row, int col, int first, int last) const {
    CellRange range{row, col, row, col};
    if (!mayMerge(row, col))
        return range;
    first = std::max(first, 0);
    const GridStorage& st = model_->storage();
    last = std::min(last, st.rows() - 1);
    const QString& text = st.text(row, col);
    if (text.isEmpty())
        return range;
    const bool fixedRow = row < fixedRows_, fixedCol = col < fixedCols_;
    if (!fixedRow && !fixedCol) {
        // A data cell merges down its column; restricted, only while the
        // cells of every column before it are equal as well.
        const bool restricted = mergeCells_ == MergeRestricted;
        auto joins = [&](int a, int b) {
            if (b < fixedRows_ || st.text(b, col) != text)
                return false;
            if (restricted)
                for (int k = fixedCols_; k < col; ++k)
                    if (st.text(a, k) != st.text(b, k))
                        return false;
            return true;
        };
        while (range.row1 > first && joins(range.row1, range.row1 - 1))
            --range.row1;
        while (range.row2 < last && joins(range.row2, range.row2 + 1))
            ++range.row2;
        return range;
    }
    // Every cell of a fixed row is fixed; so is every cell of a fixed column.
    if (fixedRow && flexMergeFlag(mergeRows_, row)) {
        while (range.col1 > 0 && st.text(row, range.col1 - 1) == text)
            --range.col1;
        while (range.col2 + 1 < st.cols() && st.text(row, range.col2 + 1) == text)
            ++range.col2;
        if (!range.single())
            return range;
    }
    if (fixedCol && flexMergeFlag(mergeCols_, col)) {
        while (range.row1 > first && st.text(range.row1 - 1, col) == text)
            --range.row1;
        while (range.row2 < last && st.text(range.row2 + 1, col) == text)
            ++range.row2;
    }
    return range;
}

} // namespace veltra::grid
