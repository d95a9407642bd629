#include "grid_model.h"

#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <algorithm>

namespace veltra::grid {

Qt::Alignment qtAlignment(int code, bool isNumber) {
    if (code < AlignLeftTop || code > AlignRightBottom)
        return (isNumber ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeading) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                               Qt::AlignRight | Qt::AlignAbsolute};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::setFixed(int rows, int cols) {
    fixedRows_ = rows;
    fixedCols_ = cols;
    cellsChanged(0, 0, storage_.rows() - 1, storage_.cols() - 1);
}

bool GridModel::keepBehind(int firstChanged) {
    if (notifying_ && !behind_)
        return false;
    window_.open = false; // nothing is announced until the views catch up
    if (!behind_) {
        behind_ = true;
        viewRows_ = storage_.rows();
        firstBehind_ = firstChanged;
    } else {
        firstBehind_ = std::min(firstBehind_, firstChanged);
    }
    return true;
}

int GridModel::catchUp() {
    if (!behind_)
        return -1;
    const int rows = storage_.rows();
    // rowCount answers the views' count until the change is announced.
    if (rows > viewRows_) {
        beginInsertRows(QModelIndex(), viewRows_, rows - 1);
        behind_ = false;
        endInsertRows();
    } else if (rows < viewRows_) {
        beginRemoveRows(QModelIndex(), rows, viewRows_ - 1);
        behind_ = false;
        endRemoveRows();
    }
    behind_ = false;
    return std::min(firstBehind_, rows);
}

void GridModel::setRows(int count) {
    const int old = storage_.rows();
    if (count != old && keepBehind(std::min(count, old))) {
        storage_.setRows(count);
        return;
    }
    if (count > old) {
        beginInsertRows(QModelIndex(), old, count - 1);
        storage_.setRows(count);
        endInsertRows();
    } else if (count < old) {
        beginRemoveRows(QModelIndex(), count, old - 1);
        storage_.setRows(count);
        endRemoveRows();
    }
}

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
        return;
    }
    beginInsertRows(QModelIndex(), at, at);
    storage_.insertRow(at);
    endInsertRows();
}

void GridModel::insertRows(const std::vector<int>& before) {
    if (before.empty())
        return;
    // Kept from the views whether they are told now or not: the catch-up
    // puts every row from the first inserted one right.
    const bool was = notifying_;
    notifying_ = false;
    keepBehind(before.front());
    notifying_ = was;
    storage_.insertRows(before);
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
    storage_.removeSubtotalRows();
}

void GridModel::removeRow(int at) {
    if (keepBehind(at)) {
        storage_.removeRow(at);
        return;
    }
    beginRemoveRows(QModelIndex(), at, at);
    storage_.removeRow(at);
    endRemoveRows();
}

void GridModel::reorderRows(int first, const std::vector<int>& order) {
    if (order.empty())
        return;
    storage_.reorderRows(first, order);
    cellsChanged(first, 0, first + int(order.size()) - 1, storage_.cols() - 1);
}

void GridModel::moveColumn(int from, int to) {
    if (from == to)
        return;
    storage_.moveColumn(from, to);
    cellsChanged(0, std::min(from, to), storage_.rows() - 1, std::max(from, to));
}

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
    if (visiblePart(r1, c1, r2, c2)) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void GridModel::cellsChanged(int row1, int col1, int row2, int col2) {
    if (visiblePart(row1, col1, row2, col2))
        emit dataChanged(index(row1, col1), index(row2, col2));
}

void GridModel::setDisplayWords(QHash<QString, QString> words) {
    displayWords_ = std::move(words);
    if (storage_.rows() > 0 && storage_.cols() > 0)
        cellsChanged(0, 0, storage_.rows() - 1, storage_.cols() - 1);
}

QString GridModel::displayText(int row, int col) const {
    const QString& text = storage_.text(row, col);
    if (!displayWords_.isEmpty() && !text.isEmpty())
        if (const auto it = displayWords_.constFind(text); it != displayWords_.constEnd())
            return *it;
    if (text.isEmpty() || row < fixedRows_ || col < fixedCols_)
        return text;
    const ColumnInfo& column = storage_.column(col);
    if (column.masked)
        return QString(text.size(), QLatin1Char('*'));
    const QString& format = column.format;
    return format.isEmpty() ? text : vb::Format(text, format);
}

int GridModel::alignmentCode(int row, int col) const {
    const CellStyle* st = storage_.style(row, col);
    return st && st->alignment >= 0 ? st->alignment : storage_.column(col).alignment;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : behind_ ? viewRows_ : storage_.rows();
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : storage_.cols(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // While behind, the views may ask for a row that went.
    if (!index.isValid() || index.row() >= storage_.rows())
        return {};
    const int r = index.row(), c = index.column();
    const CellStyle* st = storage_.style(r, c);
    switch (role) {
    case Qt::DisplayRole: return displayText(r, c);
    case Qt::EditRole: return storage_.text(r, c);
    case Qt::TextAlignmentRole: return int(qtAlignment(alignmentCode(r, c), vb::IsNumeric(displayText(r, c))));
    case Qt::BackgroundRole: return st && st->back.isValid() ? QVariant(st->back) : QVariant();
    case Qt::ForegroundRole: return st && st->fore.isValid() ? QVariant(st->fore) : QVariant();
    case Qt::FontRole: return st && st->hasFont ? QVariant(st->font) : QVariant();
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
