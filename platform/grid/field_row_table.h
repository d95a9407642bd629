#pragma once
// A field × row table of texts, the kind of table a grid is bound to: the
// field index comes first and the row index second, and the table grows by
// rows keeping its contents. A row's values lie side by side.

#include <QString>

#include <vector>

namespace veltra::grid {

class FieldRowTable {
public:
    FieldRowTable() = default;
    FieldRowTable(int fields, int rows);

    int fields() const { return fields_; }
    int rows() const { return rows_; }

    // Indexes outside the table raise the language's subscript error.
    const QString& value(int field, int row) const;
    void setValue(int field, int row, const QString& value);
    // A row's values, field by field (fields() of them), for a reader that
    // takes a whole row; the row is checked as value checks it.
    const QString* rowValues(int row) const { return fields_ > 0 ? &values_[index(0, row)] : nullptr; }

    // Puts the rows first .. first + from.size() - 1 into another order:
    // from[i] is the row (numbered as before) that becomes row first + i.
    // The values stay where they are: only the rows' places change.
    void reorderRows(int first, const std::vector<int>& from);
    // Cut or grow to a number of rows, keeping the rows that stay.
    void resizeRows(int rows);
    // A new shape; every element is emptied.
    void reset(int fields, int rows);

private:
    size_t index(int field, int row) const;

    int fields_ = 0;
    int rows_ = 0;
    // The values in blocks of a row's fields; place_[r] is the block of row
    // r, so that rows change order without their values moving.
    std::vector<QString> values_;
    std::vector<int> place_;
};

} // namespace veltra::grid
