#pragma once
// The rows of the designer's hidden catalogue by query number and owner,
// for the lookup every catalogue record makes. The catalogue grows a row at
// a time as the host's records come, so the index learns the rows added
// since it last looked; a row found is checked against the grid before it
// is given, and an index that no longer fits the grid (rows sorted,
// removed or written again) is built anew from it. Of two rows with the
// same number and owner, the first is given as long as the rows were only
// added since the index was built.

#include <QHash>
#include <QString>

namespace veltra::grid {
class FlexGrid;
}

namespace veltra::qry {

class CatalogueRowIndex {
public:
    // The grid's columns of the number and the owner.
    struct Columns {
        int number, user;
    };

    // The row of the grid whose number and owner (each trimmed) are these,
    // or -1. Asked always of the same grid and columns.
    int find(const grid::FlexGrid& grid, Columns columns, const QString& number, const QString& user);

private:
    static QString keyOfRow(const grid::FlexGrid& grid, Columns columns, int row);
    void learn(const grid::FlexGrid& grid, Columns columns, int from);

    QHash<QString, int> rows_; // the key of a number and an owner: its first row
    int learned_ = 0;          // the rows looked at, from the top
};

} // namespace veltra::qry
