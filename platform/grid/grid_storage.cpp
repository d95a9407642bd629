/*
 * Holds and changes the grid's rows, cell texts and formatting. Texts are built by hand in raw
 * arrays lent by the pool cells_, and a row's destructor does not destroy them, so a row's texts
 * must be destroyed or moved on before the row goes. A format is changed through editStyle, which
 * gives the cell a copy of its own, and then passed to dropEmptyStyle, which removes it or shares
 * it again. The row operations keep nodeCount_ in step with the node flags, and row numbers are
 * used unchecked, so they must name existing rows.
 */
#include "grid_storage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace veltra::grid {

namespace {

// rowData returns a reference, so a row without extras needs an empty value that outlives the
// call.
const QVariant& emptyData() {
    static const QVariant empty;
    return empty;
}

} // namespace

void GridStorage::setRows(int count) {
    ++revision_;
    count = std::max(0, count);
    if (count >= rows()) {
        rows_.resize(size_t(count));
        return;
    }
    for (int r = count; r < rows(); ++r)
        if (rows_[size_t(r)].node)
            --nodeCount_;
    // This must come before the resize: dropping the rows first would lose the only pointers to
    // their arrays, leaving the texts undestroyed.
    releaseCells(count, rows() - 1);
    rows_.resize(size_t(count));
    compactCells();
}

namespace {

void destroyTexts(QString* texts, int count) {
    for (int c = 0; c < count; ++c)
        texts[c].~QString();
}

} // namespace

GridStorage::~GridStorage() {
    for (Row& row : rows_)
        destroyTexts(row.cells.texts, row.cells.made);
}

// The column must not lie before `made`, or the count would fall below the texts that exist. With
// made 2 and col 5, empty texts are built at 2, 3 and 4 and made becomes 5; setTextRest then
// builds its text at 5 and leaves made at 6.
void GridStorage::makeCellsBefore(RowCells& cells, int col) {
    if (!cells.texts)
        cells.texts = cells_.take();
    for (int c = cells.made; c < col; ++c)
        new (cells.texts + c) QString();
    cells.made = col;
}

void GridStorage::setTextRest(RowCells& cells, int col, const QString& text) {
    ++revision_;
    // An empty text written over a made one also comes this way: the cell becomes empty but stays
    // made, since `made` counts an unbroken run from column 0.
    if (col < cells.made) {
        QString kept(text); // the old text is let go as kept goes
        cells.texts[size_t(col)].swap(kept);
        return;
    }
    if (text.isEmpty())
        return; // the cell reads as empty already
    makeCellsBefore(cells, col);
    new (cells.texts + col) QString(text);
    cells.made = col + 1;
}

void GridStorage::releaseCells(int first, int last) {
    for (int r = first; r <= last; ++r) {
        RowCells& cells = rows_[size_t(r)].cells;
        if (!cells.texts)
            continue;
        destroyTexts(cells.texts, cells.made);
        cells_.give(std::exchange(cells.texts, nullptr));
        cells.made = 0;
    }
}

// With 5 made texts and a new length of 3, three are moved across, all five old ones are destroyed
// (a moved-from QString still needs its destructor) and made becomes 3. A row left with no texts
// takes no array and is as if never written.
void GridStorage::repool(int length) {
    CellArrayPool fresh(length);
    for (Row& row : rows_) {
        RowCells& cells = row.cells;
        if (!cells.texts)
            continue;
        const int keep = std::min(cells.made, length);
        QString* texts = keep > 0 ? fresh.take() : nullptr;
        for (int c = 0; c < keep; ++c)
            new (texts + c) QString(std::move(cells.texts[c]));
        destroyTexts(cells.texts, cells.made);
        cells.texts = texts;
        cells.made = keep;
    }
    // Last, because the old texts lie in the old pool's memory until every row has been moved
    // over.
    cells_ = std::move(fresh); // the old slabs go
}

void GridStorage::compactCells() {
    if (cells_.mostlySpare())
        repool(cols_);
}

void GridStorage::setCols(int count) {
    ++revision_;
    count = std::max(0, count);
    if (count == cols_)
        return;
    // Growing needs this as well as shrinking: an array of the old length has no room for texts in
    // the new columns.
    repool(count);
    if (count < cols_) {
        for (Row& row : rows_) {
            if (!row.extras)
                continue;
            auto& styles = row.extras->styles;
            styles.erase(std::remove_if(styles.begin(), styles.end(),
                                        [count](const StyledCell& s) { return s.col >= count; }),
                         styles.end());
        }
    }
    columns_.resize(size_t(count));
    cols_ = count;
}

void GridStorage::insertRow(int at) {
    ++revision_;
    rows_.insert(rows_.begin() + at, Row());
}

// With three rows and before = {1, 1, 3}, the result is row 0, two empty rows, row 1, row 2 and
// one empty row. An entry out of ascending order would never match `r`, and it and those after it
// would not be inserted.
void GridStorage::insertRows(const std::vector<int>& before) {
    ++revision_;
    if (before.empty())
        return;
    std::vector<Row> grown;
    grown.reserve(rows_.size() + before.size());
    size_t next = 0;
    for (size_t r = 0; r <= rows_.size(); ++r) {
        while (next < before.size() && size_t(before[next]) == r) {
            grown.emplace_back();
            ++next;
        }
        if (r < rows_.size())
            grown.push_back(std::move(rows_[r]));
    }
    rows_ = std::move(grown);
}

void GridStorage::removeSubtotalRows() {
    ++revision_;
    size_t kept = 0;
    bool removed = false;
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].subtotalGroup != kNoSubtotal) {
            if (rows_[r].node)
                --nodeCount_;
            releaseCells(int(r), int(r));
            removed = true;
            continue;
        }
        // `kept` trails `r` once a row has been dropped, so the target's texts have already been
        // released or moved on, as the move of cells demands. While the two are equal the row
        // stays put, since moving it onto itself would break that rule. A member added to Row must
        // be carried over here too.
        if (kept != r) {
            Row& target = rows_[kept];
            target.extras = std::move(rows_[r].extras);
            target.cells = std::move(rows_[r].cells);
            target.heightTwips = rows_[r].heightTwips;
            target.level = rows_[r].level;
            target.subtotalGroup = rows_[r].subtotalGroup;
            target.state = rows_[r].state;
            target.node = rows_[r].node;
            target.outlineHidden = rows_[r].outlineHidden;
            target.userHidden = rows_[r].userHidden;
        }
        ++kept;
    }
    if (!removed)
        return;
    rows_.erase(rows_.begin() + std::ptrdiff_t(kept), rows_.end());
    compactCells();
}

void GridStorage::removeRow(int at) {
    ++revision_;
    if (rows_[size_t(at)].node)
        --nodeCount_;
    // erase moves the following rows down onto this one, and cells may be moved only onto a row
    // that has no texts.
    releaseCells(at, at);
    rows_.erase(rows_.begin() + at);
    compactCells();
}

// The entries are absolute row numbers: with first 2 and order {4, 2, 3}, old row 4 becomes row 2.
// A row named twice would leave two rows owning the same texts and extras.
void GridStorage::reorderRows(int first, const std::vector<int>& order) {
    ++revision_;
    // The rows are relocated as they lie in memory, not moved member by
    // member: their parts own what they point to and hold nothing that
    // points back into the row, so a row's bytes at another place are the
    // same row. They are gathered into a block of their own, then copied
    // back over the rows they came from (the order takes each of them once),
    // so that every row stays owned once and none is made or destroyed. The
    // reads of the old places do not wait on one another, as they would
    // along the cycles of the order, and are asked for some rows ahead.
    const size_t n = order.size();
    if (n == 0)
        return;
    const std::unique_ptr<std::byte[]> gathered = std::make_unique_for_overwrite<std::byte[]>(n * sizeof(Row));
    constexpr size_t ahead = 16;
    const Row* rows = rows_.data();
    for (size_t i = 0; i < n; ++i) {
        if (i + ahead < n)
            prefetchLine(rows + order[i + ahead]);
        std::memcpy(gathered.get() + i * sizeof(Row), static_cast<const void*>(rows + order[i]), sizeof(Row));
    }
    std::memcpy(static_cast<void*>(rows_.data() + first), gathered.get(), n * sizeof(Row));
}

void GridStorage::moveColumn(int from, int to) {
    ++revision_;
    if (from == to)
        return;
    // Moving column 1 to 3 copies 2 into 1 and 3 into 2, then puts the saved column into 3. Text
    // and style are saved by value because the first step overwrites their cell.
    const int step = to > from ? 1 : -1;
    for (int r = 0; r < rows(); ++r) {
        const QString movedText = text(r, from);
        const CellStyle* s = style(r, from);
        const CellStyle movedStyle = s ? *s : CellStyle();
        for (int c = from; c != to; c += step) {
            setText(r, c, text(r, c + step));
            const CellStyle* next = style(r, c + step);
            if (next) {
                const CellStyle copy = *next;
                editStyle(r, c) = copy;
            } else {
                clearStyles(r, c, c);
            }
        }
        setText(r, to, movedText);
        if (movedStyle.isEmpty()) {
            clearStyles(r, to, to);
        } else {
            editStyle(r, to) = movedStyle;
        }
    }
    const ColumnInfo movedInfo = columns_[size_t(from)];
    for (int c = from; c != to; c += step)
        columns_[size_t(c)] = columns_[size_t(c + step)];
    columns_[size_t(to)] = movedInfo;
}

// Returns the first entry at or after the column, so callers must still compare its col. With
// styles at 1, 4 and 7, column 5 gives the entry for 7 and column 8 gives the end. The deduced
// return type requires this definition to stand above its callers.
template <class Styles>
auto GridStorage::placeOf(Styles& styles, int col) {
    // A screen's rows carry a style in most of their cells: the row's styles
    // are searched by halves rather than walked.
    return std::lower_bound(styles.begin(), styles.end(), col,
                            [](const StyledCell& s, int c) { return s.col < c; });
}

const CellStyle* GridStorage::styleIn(const RowExtras& extras, int col) {
    const auto it = placeOf(extras.styles, col);
    return it != extras.styles.end() && it->col == col ? it->style.get() : nullptr;
}

GridStorage::RowExtras& GridStorage::extras(int row) {
    Row& r = rows_[size_t(row)];
    if (!r.extras)
        r.extras = std::make_unique<RowExtras>();
    return *r.extras;
}

CellStyle& GridStorage::editStyle(int row, int col) {
    ++revision_;
    auto& styles = extras(row).styles;
    auto it = placeOf(styles, col);
    // sharedStyles_ is itself an owner, so a kept format used by a single cell already counts 2
    // and is copied, never changed in place.
    if (it == styles.end() || it->col != col)
        it = styles.insert(it, StyledCell{col, std::make_shared<CellStyle>()});
    else if (it->style.use_count() > 1)
        it->style = std::make_shared<CellStyle>(*it->style);
    return *it->style;
}

void GridStorage::setPlainBack(int row, int col, const QColor& back) {
    ++revision_;
    auto& styles = extras(row).styles;
    const auto it = placeOf(styles, col);
    Q_ASSERT(it == styles.end() || it->col != col);
    // A row's cells mostly repeat their columns' colours row after row: the
    // kept format is taken without one made first.
    CellStyle plain;
    plain.back = back;
    std::shared_ptr<CellStyle> style = keptPlain(plain);
    if (!style) {
        style = std::make_shared<CellStyle>(plain);
        share(style);
    }
    styles.insert(it, StyledCell{col, std::move(style)});
}

// Comparing three members is enough because share admits only plain formats to the list; the
// format asked for must be plain too.
std::shared_ptr<CellStyle> GridStorage::keptPlain(const CellStyle& plain) const {
    for (const std::shared_ptr<CellStyle>& kept : sharedStyles_)
        if (kept->alignment == plain.alignment && kept->back == plain.back && kept->fore == plain.fore)
            return kept;
    return nullptr;
}

void GridStorage::share(std::shared_ptr<CellStyle>& style) {
    if (!isPlain(*style))
        return;
    if (std::shared_ptr<CellStyle> kept = keptPlain(*style)) {
        style = std::move(kept);
        return;
    }
    // A count of 1 means the list is the sole owner. If 5 of 32 formats are unused, 27 remain and
    // the new one makes 28; if all are in use, the cell simply keeps its format to itself.
    if (sharedStyles_.size() == kSharedStyles) {
        // The formats no cell holds any more make room.
        std::erase_if(sharedStyles_, [](const std::shared_ptr<CellStyle>& kept) { return kept.use_count() == 1; });
        if (sharedStyles_.size() == kSharedStyles)
            return;
    }
    sharedStyles_.push_back(style);
}

void GridStorage::reserveStyles(int row, int count) {
    auto& styles = extras(row).styles;
    styles.reserve(styles.size() + size_t(std::max(0, count)));
}

// A reference obtained from editStyle must not be used after this call: share may put a kept
// format in its place, and an empty format is erased.
void GridStorage::dropEmptyStyle(int row, int col) {
    Row& r = rows_[size_t(row)];
    if (!r.extras)
        return;
    auto& styles = r.extras->styles;
    const auto it = placeOf(styles, col);
    if (it == styles.end() || it->col != col)
        return;
    if (!it->style->isEmpty()) {
        share(it->style);
        return;
    }
    styles.erase(it);
    // The extras also hold the row's data, so they go only when neither styles nor data are left.
    if (styles.empty() && !r.extras->data.isValid())
        r.extras.reset();
}

void GridStorage::clearStyles(int row, int firstCol, int lastCol) {
    ++revision_;
    Row& r = rows_[size_t(row)];
    if (!r.extras)
        return;
    auto& styles = r.extras->styles;
    styles.erase(std::remove_if(styles.begin(), styles.end(),
                                [=](const StyledCell& s) { return s.col >= firstCol && s.col <= lastCol; }),
                 styles.end());
    if (styles.empty() && !r.extras->data.isValid())
        r.extras.reset();
}

const QVariant& GridStorage::rowData(int row) const {
    const Row& r = rows_[size_t(row)];
    return r.extras ? r.extras->data : emptyData();
}

void GridStorage::setRowData(int row, const QVariant& data) {
    // Clearing data that was never set must not allocate extras.
    if (!data.isValid() && !rows_[size_t(row)].extras)
        return;
    extras(row).data = data;
    if (!data.isValid() && extras(row).styles.empty())
        rows_[size_t(row)].extras.reset();
}

void GridStorage::setNode(int row, bool node) {
    ++revision_;
    Row& r = rows_[size_t(row)];
    // Only a real change counts, so setting the same flag twice leaves nodeCount_ right.
    if (r.node != node)
        nodeCount_ += node ? 1 : -1;
    r.node = node;
}

} // namespace veltra::grid
