/*
 * Keeps the one shared ReportsState and the bounds checks of its cell-type table.
 */
#include "reports_state.h"

#include "vb/vb_values.h"

namespace veltra {

void DochCellTypes::set(int col, int row, const QString& type) {
    if (col < 0 || col > kLastColumn || row < 0 || row > upperRow())
        throw vb::VbError(vb::SubscriptOutOfRange);
    std::vector<QString>& cells = rows_[size_t(row)];
    // Grows this row only to the column written.
    if (cells.size() <= size_t(col))
        cells.resize(size_t(col) + 1);
    cells[size_t(col)] = type;
}

QString DochCellTypes::at(int col, int row) const {
    if (col < 0 || col > kLastColumn || row < 0 || row > upperRow())
        throw vb::VbError(vb::SubscriptOutOfRange);
    const std::vector<QString>& cells = rows_[size_t(row)];
    // A column within bounds but not yet written reads as empty, without an error.
    return size_t(col) < cells.size() ? cells[size_t(col)] : QString();
}

// Also releases the shared references and the owned dialog object.
void ReportsState::reset() { *this = ReportsState(); }

ReportsState& reportsState() {
    static ReportsState state;
    return state;
}

} // namespace veltra
