#include "shell/catalogue_row_index.h"

#include "grid/flex_grid.h"

namespace veltra::qry {
namespace {

// A character no number or user name holds parts the two.
QString keyOf(const QString& number, const QString& user) { return number + QChar(0x1F) + user; }

} // namespace

QString CatalogueRowIndex::keyOfRow(const grid::FlexGrid& grid, Columns columns, int row) {
    return keyOf(grid.TextMatrix(row, columns.number).trimmed(), grid.TextMatrix(row, columns.user).trimmed());
}

void CatalogueRowIndex::learn(const grid::FlexGrid& grid, Columns columns, int from) {
    const int rows = grid.Rows();
    for (int r = from; r < rows; ++r) {
        const QString key = keyOfRow(grid, columns, r);
        if (!rows_.contains(key)) // an earlier row with the key keeps it
            rows_.insert(key, r);
    }
    learned_ = rows;
}

int CatalogueRowIndex::find(const grid::FlexGrid& grid, Columns columns, const QString& number, const QString& user) {
    const QString key = keyOf(number, user);
    // Rows removed: the index no longer fits.
    if (grid.Rows() < learned_) {
        rows_.clear();
        learned_ = 0;
    }
    learn(grid, columns, learned_);
    const auto fits = [&] {
        const auto at = rows_.constFind(key);
        if (at == rows_.constEnd() || at.value() >= grid.Rows() || keyOfRow(grid, columns, at.value()) != key)
            return -1;
        return at.value();
    };
    if (const int row = fits(); row >= 0)
        return row;
    // Not found, or no longer where it was: the rows were sorted or written
    // again, and the index is built anew.
    rows_.clear();
    learn(grid, columns, 0);
    return fits();
}

} // namespace veltra::qry
