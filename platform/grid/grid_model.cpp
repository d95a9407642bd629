/*
 * Turns changes of a grid's storage into the signals Qt views need, and answers the views'
 * questions from that storage. Two row numberings meet here: storage rows, and view rows, which
 * skip outline-hidden rows from leaveOutFrom_ on; the maps between them are rebuilt on first use
 * after viewMapDirty_ is set. Adding or removing rows goes through keepBehind, which may freeze
 * the row count the views know until catchUp. Old counts and view positions are therefore read
 * before the storage is touched. Cell changes are trimmed by visiblePart to the open window and
 * dropped while the views are behind.
 */
#include "grid_model.h"

#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <algorithm>

namespace veltra::grid {

// AlignAbsolute keeps left and right as they are in a right-to-left layout, while AlignLeading,
// used for text without a code of its own, follows the layout's direction.
Qt::Alignment qtAlignment(int code, bool isNumber) {
    if (code < AlignLeftTop || code > AlignRightBottom)
        return (isNumber ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeading) | Qt::AlignVCenter;
    // Codes run down the three vertical places before moving to the next horizontal one: code 5
    // gives 5 / 3 = 1, centred, and 5 % 3 = 2, bottom.
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                               Qt::AlignRight | Qt::AlignAbsolute};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Both counts decide which cells shownText and displayText leave unconverted and unformatted, so
// every cell may now read differently. On an empty grid the range ends at -1 and visiblePart drops
// it.
void GridModel::setFixed(int rows, int cols) {
    fixedRows_ = rows;
    fixedCols_ = cols;
    cellsChanged(0, 0, storage_.rows() - 1, storage_.cols() - 1);
}

// Must run before the storage changes, since viewRows_ has to record the count the views last
// heard. Once behind, the model stays so even if notifying_ comes back on, until catchUp; later
// calls only lower firstBehind_.
bool GridModel::keepBehind(int firstChanged) {
    if (notifying_ && !behind_)
        return false;
    window_.open = false; // nothing is announced until the views catch up
    if (!behind_) {
        behind_ = true;
        viewRows_ = viewRowCount();
        firstBehind_ = firstChanged;
    } else {
        firstBehind_ = std::min(firstBehind_, firstChanged);
    }
    return true;
}

// With notifying_ on, keepBehind would refuse to start a lag, so the flag is dropped for the call
// and then put back as it was.
void GridModel::keepViewsBehind(int firstChanged) {
    const bool was = notifying_;
    notifying_ = false;
    keepBehind(firstChanged);
    notifying_ = was;
}

// Only the difference in count is told, at the end: from 10 view rows to 12 it inserts 10 to 11,
// from 10 to 7 it removes 7 to 9. With equal counts no signal goes out, and the returned row is
// the caller's only hint that rows changed.
int GridModel::catchUp() {
    if (!behind_)
        return -1;
    const int rows = viewRowCount();
    // rowCount answers the views' count until the change is announced.
    if (rows > viewRows_) {
        beginInsertRows(QModelIndex(), viewRows_, rows - 1);
        // Cleared between begin and end, so that rowCount gives the old count when the change is
        // opened and the new one when it is closed.
        behind_ = false;
        endInsertRows();
    } else if (rows < viewRows_) {
        beginRemoveRows(QModelIndex(), rows, viewRows_ - 1);
        behind_ = false;
        endRemoveRows();
    }
    behind_ = false;
    return std::min(firstBehind_, storage_.rows());
}

void GridModel::setOutlineHidden(int row, bool hidden) {
    if (storage_.outlineHidden(row) == hidden)
        return;
    // A row above leaveOutFrom_ keeps its place in the views whatever its state, so the map stays
    // valid and only the counter and the storage change.
    if (row >= leaveOutFrom_) {
        keepViewsBehind(row);
        viewMapDirty_ = true;
    }
    outlineHiddenRows_ += hidden ? 1 : -1;
    storage_.setOutlineHidden(row, hidden);
}

void GridModel::setLeaveOutFrom(int row) {
    row = std::max(0, row);
    if (row == leaveOutFrom_)
        return;
    // With no hidden row the two numberings are the same wherever the limit lies. Otherwise rows
    // between the old and the new limit may enter or leave the views, hence the smaller of the two
    // as first changed row.
    if (outlineHiddenRows_ > 0) {
        keepViewsBehind(std::min(row, leaveOutFrom_));
        viewMapDirty_ = true;
    }
    leaveOutFrom_ = row;
}

int GridModel::outlineHiddenAmong(int first, int last) const {
    int n = 0;
    // The counter is tested in the loop condition, so a grid without hidden rows is not scanned at
    // all; last itself is not counted.
    for (int r = std::max(0, first); outlineHiddenRows_ > 0 && r < std::min(last, storage_.rows()); ++r)
        n += storage_.outlineHidden(r);
    return n;
}

// Const because it only fills mutable caches. Example: five rows with 1 and 2 left out give
// toView_ 0, 1, 1, 1, 2 and toRow_ 0, 3, 4. A left out row thus holds the position of the next
// shown one.
void GridModel::refreshViewRows() const {
    if (!viewMapDirty_)
        return;
    viewMapDirty_ = false;
    leftOut_ = 0;
    toView_.clear();
    toRow_.clear();
    if (outlineHiddenRows_ == 0)
        return;
    const int rows = storage_.rows();
    toView_.resize(size_t(rows));
    toRow_.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        toView_[size_t(r)] = int(toRow_.size());
        if (r >= leaveOutFrom_ && storage_.outlineHidden(r))
            ++leftOut_;
        else
            toRow_.push_back(r);
    }
    // Hidden rows may all lie above leaveOutFrom_. Empty maps with leftOut_ at 0 mean that both
    // numberings agree, and callers must check noRowLeftOut before indexing them.
    if (leftOut_ == 0) {
        toView_.clear();
        toRow_.clear();
    }
}

int GridModel::viewRowCount() const { return noRowLeftOut() ? storage_.rows() : int(toRow_.size()); }

int GridModel::viewRow(int row) const {
    if (row < 0 || row >= storage_.rows())
        return -1;
    if (noRowLeftOut())
        return row;
    // toView_ also has an entry for a left out row, so the way back must lead to the same row:
    // with 1 and 2 left out of five, row 1 gives v = 1 but toRow_[1] is 3, so the answer is -1.
    // Left out rows at the very end give v equal to the size, hence the bound.
    const int v = toView_[size_t(row)];
    return v < int(toRow_.size()) && toRow_[size_t(v)] == row ? v : -1;
}

int GridModel::viewRowAtOrAfter(int row) const {
    if (row <= 0)
        return 0;
    if (noRowLeftOut())
        return std::min(row, storage_.rows());
    return row >= storage_.rows() ? int(toRow_.size()) : toView_[size_t(row)];
}

int GridModel::storageRow(int viewRow) const {
    if (viewRow < 0)
        return -1;
    if (noRowLeftOut())
        return viewRow < storage_.rows() ? viewRow : -1;
    return viewRow < int(toRow_.size()) ? toRow_[size_t(viewRow)] : -1;
}

void GridModel::setRows(int count) {
    const int old = storage_.rows();
    if (count == old)
        return;
    // All three values describe the grid before the change; afterwards the rows that go can no
    // longer be looked up.
    const int views = viewRowCount(), kept = viewRowAtOrAfter(count);
    const int goneHidden = count < old ? outlineHiddenAmong(count, old) : 0;
    auto change = [&] {
        storage_.setRows(count);
        outlineHiddenRows_ -= goneHidden;
        viewMapDirty_ = true;
    };
    if (keepBehind(std::min(count, old))) {
        change();
        return;
    }
    if (count > old) {
        // Added rows follow the last view row, not the last storage row: 5 rows of which 2 are
        // left out, grown to 7, insert view rows 3 to 4.
        beginInsertRows(QModelIndex(), views, views + count - old - 1);
        change();
        endInsertRows();
    } else if (kept < views) {
        beginRemoveRows(QModelIndex(), kept, views - 1);
        change();
        endRemoveRows();
    } else {
        change(); // only rows the views never had
    }
}

// Columns have no lag like rows: columnCount reads the storage directly, so the change is told at
// once, even while notifying_ is off, and must happen between begin and end.
void GridModel::setCols(int count) {
    const int old = storage_.cols();
    if (count > old) {
        beginInsertColumns(QModelIndex(), old, count - 1);
        storage_.setCols(count);
        endInsertColumns();
    } else if (count < old) {
        beginRemoveColumns(QModelIndex(), count, old - 1);
        storage_.setCols(count);
        endRemoveColumns();
    }
}

void GridModel::insertRow(int at) {
    if (keepBehind(at)) {
        storage_.insertRow(at);
        viewMapDirty_ = true;
        return;
    }
    // Before a left out row, the new row takes the view position of the next shown one.
    const int v = viewRowAtOrAfter(at);
    beginInsertRows(QModelIndex(), v, v);
    storage_.insertRow(at);
    viewMapDirty_ = true;
    endInsertRows();
}

void GridModel::insertRows(const std::vector<int>& before) {
    if (before.empty())
        return;
    // Kept from the views whether they are told now or not: the catch-up
    // puts every row from the first inserted one right.
    const bool was = notifying_;
    notifying_ = false;
    // The front is taken as the first changed row, so before must be in ascending order.
    keepBehind(before.front());
    notifying_ = was;
    storage_.insertRows(before);
    viewMapDirty_ = true;
}

void GridModel::removeSubtotalRows() {
    int first = -1;
    for (int r = 0; r < storage_.rows() && first < 0; ++r)
        if (storage_.subtotalGroup(r) != GridStorage::kNoSubtotal)
            first = r;
    if (first < 0)
        return;
    const bool was = notifying_;
    notifying_ = false;
    keepBehind(first);
    notifying_ = was;
    // Hidden subtotal rows leave the counter while the storage can still name them.
    for (int r = first; outlineHiddenRows_ > 0 && r < storage_.rows(); ++r)
        outlineHiddenRows_ -= storage_.subtotalGroup(r) != GridStorage::kNoSubtotal && storage_.outlineHidden(r);
    storage_.removeSubtotalRows();
    viewMapDirty_ = true;
}

void GridModel::removeRow(int at) {
    // The view position and the hidden state must be read while the row still exists.
    const int v = viewRow(at);
    const bool hidden = storage_.outlineHidden(at);
    auto change = [&] {
        storage_.removeRow(at);
        outlineHiddenRows_ -= hidden;
        viewMapDirty_ = true;
    };
    if (keepBehind(at)) {
        change();
        return;
    }
    if (v < 0) {
        change(); // a row the views never had
        return;
    }
    beginRemoveRows(QModelIndex(), v, v);
    change();
    endRemoveRows();
}

void GridModel::reorderRows(int first, const std::vector<int>& order) {
    if (order.empty())
        return;
    storage_.reorderRows(first, order);
    // Hidden rows may now stand elsewhere, so the map is stale although the storage's row count is
    // the same.
    viewMapDirty_ = true;
    cellsChanged(first, 0, first + int(order.size()) - 1, storage_.cols() - 1);
}

void GridModel::moveColumn(int from, int to) {
    if (from == to)
        return;
    storage_.moveColumn(from, to);
    // Every column between the two places shifts by one, so the whole span is announced, whichever
    // way the column moved.
    cellsChanged(0, std::min(from, to), storage_.rows() - 1, std::max(from, to));
}

// Trims the range in place, in storage rows. With 1 fixed row and a window of 50 to 80, rows 60 to
// 200 become 60 to 80, rows 0 to 200 become 0 to 80, and rows 90 to 200 end up reversed, which
// gives false.
bool GridModel::visiblePart(int& row1, int& col1, int& row2, int& col2) const {
    if (!notifying_ || behind_ || !window_.open || row2 < row1 || col2 < col1)
        return false;
    const ViewWindow& w = window_;
    // Fixed rows and columns come first: a range reaching into them shows
    // from its start.
    if (row1 >= w.fixedRows) {
        row1 = std::max(row1, w.top);
        row2 = std::min(row2, w.bottom);
    } else if (row2 >= w.fixedRows) {
        row2 = std::min(row2, std::max(w.bottom, w.fixedRows - 1));
    }
    if (col1 >= w.leftCols) {
        col1 = std::max(col1, w.left);
        col2 = std::min(col2, w.right);
    } else if (col2 >= w.leftCols) {
        col2 = std::min(col2, std::max(w.right, w.leftCols - 1));
    }
    return row1 <= row2 && col1 <= col2;
}

void GridModel::finishText(int row, int col, const QString& text, bool written) {
    if (!written)
        storage_.setText(row, col, text);
    if (announcing())
        announceCell(row, col);
}

void GridModel::announceCell(int row, int col) {
    int r1 = row, c1 = col, r2 = row, c2 = col;
    if (visiblePart(r1, c1, r2, c2))
        if (const int v = viewRow(row); v >= 0) {
            const QModelIndex i = index(v, col);
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        }
}

void GridModel::cellsChanged(int row1, int col1, int row2, int col2) {
    if (!visiblePart(row1, col1, row2, col2))
        return;
    // The end is found as the row before the first one shown after row2, so left out rows at
    // either edge drop away. With 1 and 2 left out of five, rows 1 to 2 give v1 = 1 and v2 = 0,
    // and nothing is emitted.
    const int v1 = viewRowAtOrAfter(row1), v2 = viewRowAtOrAfter(row2 + 1) - 1;
    if (v1 <= v2)
        emit dataChanged(index(v1, col1), index(v2, col2));
}

void GridModel::setDisplayWords(QHash<QString, QString> words) {
    displayWords_ = std::move(words);
    if (storage_.rows() > 0 && storage_.cols() > 0)
        cellsChanged(0, 0, storage_.rows() - 1, storage_.cols() - 1);
}

void GridModel::setShownForm(std::function<QString(const QString&)> shown) {
    shownForm_ = std::move(shown);
    if (storage_.rows() > 0 && storage_.cols() > 0)
        cellsChanged(0, 0, storage_.rows() - 1, storage_.cols() - 1);
}

QString GridModel::shownText(int row, int col) const {
    const QString& text = storage_.text(row, col);
    if (!shownForm_ || text.isEmpty() || row < fixedRows_ || col < fixedCols_)
        return text;
    return shownForm_(text);
}

QString GridModel::displayText(int row, int col) const {
    QString shown;
    // shown lives outside the expression so that text can refer to it until the function returns.
    const QString& text = shownForm_ ? (shown = shownText(row, col)) : storage_.text(row, col);
    // Looked up before the fixed cells are set apart, so words replace texts there too; a replaced
    // text is neither masked nor formatted.
    if (!displayWords_.isEmpty() && !text.isEmpty())
        if (const auto it = displayWords_.constFind(text); it != displayWords_.constEnd())
            return *it;
    if (text.isEmpty() || row < fixedRows_ || col < fixedCols_)
        return text;
    const ColumnInfo& column = storage_.column(col);
    // A mask wins over the column's format and shows one star per character unit, so the length
    // stays visible.
    if (column.masked)
        return QString(text.size(), QLatin1Char('*'));
    const QString& format = column.format;
    return format.isEmpty() ? text : vb::Format(text, format);
}

int GridModel::alignmentCode(int row, int col) const {
    const CellStyle* st = storage_.style(row, col);
    // A negative alignment in a cell's style means it has none of its own, and the column's
    // applies.
    return st && st->alignment >= 0 ? st->alignment : storage_.column(col).alignment;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : behind_ ? viewRows_ : viewRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : storage_.cols(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // While behind, the views may ask for a row that went.
    const int r = index.isValid() ? storageRow(index.row()) : -1;
    if (r < 0)
        return {};
    const int c = index.column();
    const CellStyle* st = storage_.style(r, c);
    switch (role) {
    case Qt::DisplayRole: return displayText(r, c);
    case Qt::EditRole: return storage_.text(r, c);
    // Whether the text is a number is judged on what is displayed, after words, mask and format,
    // not on what is stored.
    case Qt::TextAlignmentRole: return int(qtAlignment(alignmentCode(r, c), vb::IsNumeric(displayText(r, c))));
    // An invalid QVariant tells the view that the cell sets nothing here, so its own default
    // holds.
    case Qt::BackgroundRole: return st && st->back.isValid() ? QVariant(st->back) : QVariant();
    case Qt::ForegroundRole: return st && st->fore.isValid() ? QVariant(st->fore) : QVariant();
    case Qt::FontRole: return st && st->font ? QVariant(*st->font) : QVariant();
    case Qt::UserRole: return st ? st->data : QVariant();
    case PictureKeyRole: return st && !st->picture.isEmpty() ? QVariant(st->picture) : QVariant();
    default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Enabled only: selection and editing are the grid's own, never the
    // views'.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace veltra::grid
