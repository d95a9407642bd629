#include "field_row_table.h"

#include "vb/vb_values.h"

#include <algorithm>

namespace veltra::grid {

FieldRowTable::FieldRowTable(int fields, int rows) { reset(fields, rows); }

size_t FieldRowTable::index(int field, int row) const {
    if (field < 0 || field >= fields_ || row < 0 || row >= rows_)
        throw vb::VbError(vb::SubscriptOutOfRange);
    return size_t(row) * size_t(fields_) + size_t(field);
}

const QString& FieldRowTable::value(int field, int row) const { return values_[index(field, row)]; }

void FieldRowTable::setValue(int field, int row, const QString& value) { values_[index(field, row)] = value; }

void FieldRowTable::resizeRows(int rows) {
    rows_ = std::max(0, rows);
    values_.resize(size_t(rows_) * size_t(fields_));
}

void FieldRowTable::reset(int fields, int rows) {
    fields_ = std::max(0, fields);
    rows_ = std::max(0, rows);
    values_.assign(size_t(rows_) * size_t(fields_), QString());
}

} // namespace veltra::grid
