/*
 * Keeps a table's texts in blocks of one row each and finds a row's block through place_, so a new
 * row order rewrites that list alone. Element access goes through index, which checks both
 * subscripts first. Growing adds blocks at the end; a cut may first have to bring the blocks back
 * into row order.
 */
#include "field_row_table.h"

#include "vb/vb_values.h"

#include <algorithm>
#include <numeric>

namespace veltra::grid {

FieldRowTable::FieldRowTable(int fields, int rows) { reset(fields, rows); }

size_t FieldRowTable::index(int field, int row) const {
    if (field < 0 || field >= fields_ || row < 0 || row >= rows_)
        throw vb::VbError(vb::SubscriptOutOfRange);
    // With 3 fields and row 2 kept in block 0, field 1 of that row is element 0 * 3 + 1 = 1.
    return size_t(place_[size_t(row)]) * size_t(fields_) + size_t(field);
}

const QString& FieldRowTable::value(int field, int row) const { return values_[index(field, row)]; }

void FieldRowTable::setValue(int field, int row, const QString& value) { values_[index(field, row)] = value; }

void FieldRowTable::reorderRows(int first, const std::vector<int>& from) {
    if (from.empty())
        return;
    const int last = first + int(from.size()) - 1;
    if (first < 0 || last >= rows_)
        throw vb::VbError(vb::SubscriptOutOfRange);
    // The new places are gathered apart because from uses the old row numbers: a swap written
    // straight into place_ would read a place already overwritten. from must name each row of the
    // range once, or two rows would share a block.
    std::vector<int> places(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i] < 0 || from[i] >= rows_)
            throw vb::VbError(vb::SubscriptOutOfRange);
        places[i] = place_[size_t(from[i])];
    }
    std::copy(places.begin(), places.end(), place_.begin() + first);
}

void FieldRowTable::resizeRows(int rows) {
    rows = std::max(0, rows);
    const auto kept = place_.begin() + std::min(rows, rows_);
    // The rows that stay may have their values among the blocks of those that
    // go (after a change of order): then they are put back in row order.
    if (rows < rows_ && fields_ > 0 && !std::all_of(place_.begin(), kept, [rows](int p) { return p < rows; })) {
        // With places 2, 0, 1 cut to two rows, row 0 lies in block 2, which the resize below would
        // drop.
        std::vector<QString> values(size_t(rows) * size_t(fields_));
        for (int r = 0; r < rows; ++r) {
            const auto at = values_.begin() + std::ptrdiff_t(index(0, r));
            std::move(at, at + fields_, values.begin() + std::ptrdiff_t(size_t(r) * size_t(fields_)));
        }
        values_ = std::move(values);
        std::iota(place_.begin(), kept, 0);
    }
    values_.resize(size_t(rows) * size_t(fields_));
    place_.resize(size_t(rows));
    if (rows > rows_)
        std::iota(place_.begin() + rows_, place_.end(), rows_);
    // Set last, since index and the tests above need the old count.
    rows_ = rows;
}

void FieldRowTable::reset(int fields, int rows) {
    fields_ = std::max(0, fields);
    rows_ = std::max(0, rows);
    values_.assign(size_t(rows_) * size_t(fields_), QString());
    place_.resize(size_t(rows_));
    std::iota(place_.begin(), place_.end(), 0);
}

} // namespace veltra::grid
