// Construction, structure, columns and contents of the grid.

#include "flex_grid.h"

#include "geometry/twips.h"
#include "grid_cell_editor.h"
#include "grid_delegate.h"
#include "grid_model.h"
#include "grid_pane.h"
#include "grid_panes.h"
#include "grid_sort.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace veltra::grid {

namespace {

// Two thirds of an inch, at 1440 twips to the inch. It stands in for a column whose stored width
// is negative.
constexpr int kDefaultColWidthTwips = 960;

// Out of line, so that the checks stay small enough to be inlined into the
// members a fill calls for every cell.
[[noreturn]] void subscriptOutOfRange() { throw vb::VbError(vb::SubscriptOutOfRange); }

} // namespace

// The parts are built in the order they need each other: the delegate takes the model, the panes
// take both, and the connections and default sizes at the end need the panes.
FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent) {
    model_ = std::make_unique<GridModel>();
    delegate_ = std::make_unique<GridDelegate>(*this, *model_);
    panes_ = new GridPanes(this, model_.get(), delegate_.get());
    editor_ = std::make_unique<GridCellEditor>(this, [this] { emit ChangeEdit(); });
    // The press is passed on only while the editor is open, since the editor supplies the row and
    // column of the event.
    editor_->setButtonPressed([this] {
        if (editor_->isOpen())
            emit CellButtonClick(editor_->row(), editor_->col());
    });

    const QPalette pal = palette();
    backColor_ = pal.color(QPalette::Base);
    foreColor_ = pal.color(QPalette::Text);
    backColorFixed_ = pal.color(QPalette::Button);
    foreColorFixed_ = pal.color(QPalette::ButtonText);
    backColorBkg_ = pal.color(QPalette::Mid);
    // The member already holds this colour; the call is made for the panes, each of which gets a
    // palette of its own here.
    setBackColorBkg(backColorBkg_);

    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Events for a pane go to its viewport, not to the grid; the filter lets the grid see them
    // before the viewport does.
    for (GridPane* p : panes_->panes())
        p->viewport()->installEventFilter(this);
    connect(panes_, &GridPanes::userScroll, this, &FlexGrid::onUserScroll);
    connect(panes_, &GridPanes::positionChanged, this, &FlexGrid::onPositionChanged);
    connect(panes_, &GridPanes::laidOut, this, &FlexGrid::placeEditor);
    connect(panes_, &GridPanes::sliderAtRow, this, [this](int row) {
        if (!scrollTips_)
            return;
        // A handler can set ScrollTipText for this row, so the signal must go out before the text
        // is read on the next line.
        emit BeforeScrollTip(row);
        QToolTip::showText(QCursor::pos(), scrollTipText_, panes_->verticalBar());
    });
    // The signal covers the whole application: focus may pass to or from a child such as the
    // editor, and the grid gets no focus event of its own for that.
    connect(qApp, &QApplication::focusChanged, this, &FlexGrid::onFocusChanged);
    panes_->setDefaultColumnWidth(twips::toPixels(kDefaultColWidthTwips));
    applyDefaultRowHeight();
}

FlexGrid::~FlexGrid() {
    // The editor and the panes are children; stop hearing of focus changes
    // while they go.
    disconnect(qApp, nullptr, this, nullptr);
}

// ---- checks -----------------------------------------------------------------

void FlexGrid::checkRow(int row) const {
    // A row of -1, which stands for no current cell, fails here too; setText counts on that.
    if (row < 0 || row >= model_->storage().rows())
        subscriptOutOfRange();
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= model_->storage().cols())
        subscriptOutOfRange();
}

void FlexGrid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

// ---- structure -----------------------------------------------------------

int FlexGrid::Rows() const { return model_->storage().rows(); }
int FlexGrid::Cols() const { return model_->storage().cols(); }

// The frozen count may be larger than the grid, so the sum is capped: 1 fixed and 5 frozen columns
// in a grid of 4 give 4. topRows does the same for rows.
int FlexGrid::leftColumns() const { return std::min(Cols(), fixedCols_ + frozenCols_); }
int FlexGrid::topRows() const { return std::min(Rows(), fixedRows_ + frozenRows_); }

// The frozen area is applied again only when the row count limits it before or after the change.
// With 1 fixed and 2 frozen rows, growing from 2 rows to 10 raises topRows from 2 to 3, while
// growing from 10 to 20 leaves it at 3.
void FlexGrid::setRows(int rows) {
    if (rows < 0)
        throw vb::VbError(vb::InvalidProcedureCall);
    const int old = Rows();
    if (rows == old)
        return;
    // This comes before the model changes, so that the edited text meets the row and column
    // numbers it was typed under. The other structure changes that call finishEdit keep the same
    // order.
    finishEdit(true);
    model_->setRows(rows);
    if (fixedRows_ > rows)
        fixedRows_ = rows;
    // The frozen rows that stay in view follow the rows there are.
    if (fixedRows_ + frozenRows_ > std::min(old, rows))
        applyFrozenArea();
    rowsChanged(old, rows - old);
}

void FlexGrid::setCols(int cols) {
    if (cols < 0)
        throw vb::VbError(vb::InvalidProcedureCall);
    if (cols == Cols())
        return;
    finishEdit(true);
    model_->setCols(cols);
    if (fixedCols_ > cols)
        fixedCols_ = cols;
    applyFrozenArea();
    // Columns added by a growth have not reached the panes yet, so the widths and hidden states
    // are sent again for the whole grid.
    applyAllColumns();
    structureChanged();
}

// A fixed count beyond the grid is refused, unlike a frozen count, so FixedRows never has to be
// capped where it is read; setRows and RemoveItem lower it when the grid gets smaller.
void FlexGrid::setFixedRows(int rows) {
    if (rows < 0 || rows > Rows())
        throw vb::VbError(vb::InvalidProcedureCall);
    if (rows == fixedRows_)
        return;
    finishEdit(true);
    fixedRows_ = rows;
    applyFrozenArea();
    structureChanged();
}

void FlexGrid::setFixedCols(int cols) {
    if (cols < 0 || cols > Cols())
        throw vb::VbError(vb::InvalidProcedureCall);
    if (cols == fixedCols_)
        return;
    finishEdit(true);
    fixedCols_ = cols;
    applyFrozenArea();
    structureChanged();
}

// A count larger than the grid is accepted and kept as given. leftColumns caps it for the panes,
// and the full count takes effect once enough columns exist.
void FlexGrid::setFrozenCols(int cols) {
    if (cols < 0)
        throw vb::VbError(vb::InvalidProcedureCall);
    if (cols == frozenCols_)
        return;
    frozenCols_ = cols;
    applyFrozenArea();
    structureChanged();
}

void FlexGrid::setFrozenRows(int rows) {
    if (rows < 0)
        throw vb::VbError(vb::InvalidProcedureCall);
    if (rows == frozenRows_)
        return;
    frozenRows_ = rows;
    applyFrozenArea();
    structureChanged();
}

// The model is told the fixed counts alone, the panes the fixed and frozen ones as one area:
// frozen rows and columns stay in view but still belong to the scrollable cells.
void FlexGrid::applyFrozenArea() {
    model_->setFixed(fixedRows_, fixedCols_);
    panes_->setFrozenArea(topRows(), leftColumns());
}

// The index may equal Rows, which appends just as -1 does; anything beyond is a subscript error,
// raised before the open edit is touched.
void FlexGrid::AddItem(const QString& item, int index) {
    if (index == -1)
        index = Rows();
    if (index < 0 || index > Rows())
        throw vb::VbError(vb::SubscriptOutOfRange);
    finishEdit(true);
    model_->insertRow(index);
    int n = 0;
    if (item.isEmpty()) {
        // A blank row, as rows are mostly added: one empty text, nothing to
        // split.
        n = std::min(1, Cols());
        if (n > 0)
            model_->storage().setText(index, 0, item);
    } else {
        const QStringList texts = item.split(QLatin1Char('\t'));
        // Surplus parts are dropped and missing ones leave their cells as inserted: three parts in
        // a grid of two columns fill both and lose the third.
        n = std::min(int(texts.size()), Cols());
        for (int c = 0; c < n; ++c)
            model_->storage().setText(index, c, texts[c]);
    }
    // The texts went straight into the storage, so the change is told here once for the row
    // instead of once a cell.
    model_->cellsChanged(index, 0, index, n - 1);
    rowsChanged(index, 1);
}

// A row number may repeat: {2, 2, 5} puts two rows before old row 2 and one before old row 5, and
// the new rows then stand at 2, 3 and 7.
void FlexGrid::insertRowsBefore(const std::vector<int>& before) {
    if (before.empty())
        return;
    // The whole list is checked before the first row goes in, so a bad entry leaves the grid as it
    // was. Equal neighbours pass, a descending pair does not.
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] < 0 || before[i] > Rows() || (i > 0 && before[i] < before[i - 1]))
            throw vb::VbError(vb::SubscriptOutOfRange);
    finishEdit(true);
    model_->insertRows(before);
    rowsChanged(before.front(), int(before.size()));
}

// Removing a fixed row does not lower FixedRows while enough rows remain: with 2 fixed rows out of
// 10, taking row 0 makes the old row 2 a fixed one.
void FlexGrid::RemoveItem(int row) {
    checkRow(row);
    finishEdit(true);
    model_->removeRow(row);
    if (fixedRows_ > Rows())
        fixedRows_ = Rows();
    if (fixedRows_ + frozenRows_ > Rows())
        applyFrozenArea();
    rowsChanged(row, -1);
}

// Common end of each change in the number of rows, called once the model has its new rows. A
// positive count means rows added, a negative one rows gone.
void FlexGrid::rowsChanged(int first, int count) {
    panes_->rowsChanged(first, count);
    // After a removal the node count alone does not tell: the last node may have gone and left the
    // count at 0, while the rows it hid still need a refresh.
    if (model_->storage().nodeCount() > 0 || count < 0)
        scheduleOutline();
    structureChanged();
}

void FlexGrid::structureChanged() {
    // The current cell is brought inside the grid before the panes are invalidated, so that a new
    // layout does not meet a cell that no longer exists.
    clampCurrentCell();
    panes_->invalidate();
}

// Writes the four members directly, which is why no event is raised. After a shrink from 10 rows
// to 6, a current row of 9 becomes 5 and a selection end of 3 stays.
void FlexGrid::clampCurrentCell() {
    if (row_ < 0 && col_ < 0)
        return;
    const int rows = Rows(), cols = Cols();
    // An empty grid must leave here: std::clamp needs a lower bound no greater than the upper one,
    // and 0 to -1 would break that.
    if (rows == 0 || cols == 0) {
        row_ = col_ = rowSel_ = colSel_ = -1;
        return;
    }
    row_ = std::min(row_, rows - 1);
    col_ = std::min(col_, cols - 1);
    rowSel_ = std::clamp(rowSel_, 0, rows - 1);
    colSel_ = std::clamp(colSel_, 0, cols - 1);
}

// ---- rows and columns ----------------------------------------------------

int FlexGrid::defaultRowHeightPixels() const {
    // One line of the grid's font with the padding above and below. The value moves with the font,
    // so changeEvent applies it again after a font change.
    return QFontMetrics(font()).height() + 2 * GridDelegate::kPadding;
}

// The default goes to the panes first and the rows' own heights after it. Rows with a negative
// stored height have none of their own and follow the default.
void FlexGrid::applyDefaultRowHeight() {
    panes_->setDefaultRowHeight(defaultRowHeightPixels());
    const GridStorage& st = model_->storage();
    for (int r = 0; r < st.rows(); ++r)
        if (st.rowHeightTwips(r) >= 0)
            panes_->setRowHeight(r, twips::toPixels(st.rowHeightTwips(r)));
}

// Carries a column's stored width and hidden state to the panes. Code that changes either in the
// storage calls this afterwards, or the panes go on with the old ones.
void FlexGrid::applyColumn(int col) {
    const ColumnInfo& info = model_->storage().column(col);
    panes_->setColumnWidth(col, twips::toPixels(info.widthTwips >= 0 ? info.widthTwips : kDefaultColWidthTwips));
    panes_->setColumnHidden(col, info.hidden);
}

void FlexGrid::applyAllColumns() {
    for (int c = 0; c < Cols(); ++c)
        applyColumn(c);
}

bool FlexGrid::ColHidden(int col) const {
    checkCol(col);
    return model_->storage().column(col).hidden;
}

void FlexGrid::setColHidden(int col, bool hidden) {
    checkCol(col);
    model_->storage().column(col).hidden = hidden;
    applyColumn(col);
}

int FlexGrid::ColWidth(int col) const {
    checkCol(col);
    const int w = model_->storage().column(col).widthTwips;
    return w >= 0 ? w : kDefaultColWidthTwips;
}

void FlexGrid::setColWidth(int col, int twipsWidth) {
    checkCol(col);
    // Any negative width is stored as -1, the mark for the default; 0 is a real width and is kept.
    model_->storage().column(col).widthTwips = std::max(-1, twipsWidth);
    applyColumn(col);
}

int FlexGrid::RowHeight(int row) const {
    checkRow(row);
    const int h = model_->storage().rowHeightTwips(row);
    return h >= 0 ? h : twips::fromPixels(defaultRowHeightPixels());
}

void FlexGrid::setRowHeight(int row, int twipsHeight) {
    checkRow(row);
    model_->storage().setRowHeightTwips(row, std::max(-1, twipsHeight));
    // The panes take pixels and are not given the -1 mark, so the default height is worked out
    // here for a negative value.
    panes_->setRowHeight(row, twipsHeight >= 0 ? twips::toPixels(twipsHeight) : defaultRowHeightPixels());
}

bool FlexGrid::RowHidden(int row) const {
    checkRow(row);
    // scheduleOutline puts the outline's work off, so a refresh may still be waiting. It is done
    // now, before the hidden state is read, and the cast is needed because refreshing is not a
    // const operation.
    const_cast<FlexGrid*>(this)->refreshOutline();
    return model_->storage().rowHidden(row);
}

void FlexGrid::setRowHidden(int row, bool hidden) {
    checkRow(row);
    GridStorage& st = model_->storage();
    st.setUserHidden(row, hidden);
    // The panes get the combined state, not the argument: a row shown by code stays hidden while a
    // collapsed node above hides it.
    panes_->setRowHidden(row, st.rowHidden(row));
}

// ---- contents ------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const {
    checkCell(row, col);
    return model_->storage().text(row, col);
}

std::span<const QString> FlexGrid::rowTexts(int row) const {
    checkRow(row);
    return model_->storage().rowTexts(row);
}

const QString& FlexGrid::cellText(int row, int col) const {
    checkCell(row, col);
    return model_->storage().text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    // Single texts go in through the model. AddItem, BindToArray and Clear write to the storage
    // instead and tell one change for the whole block.
    model_->setText(row, col, text);
}

void FlexGrid::copyColumnTexts(const FlexGrid& source, std::span<const int> sourceCols, int firstCol, int rows) {
    const GridStorage& from = source.model_->storage();
    const GridStorage& to = model_->storage();
    // Each copy takes a share of the new text and lets go of the old one,
    // both counted in memory no cache holds in a large grid: the rows'
    // arrays are asked for well ahead, their texts nearer. Cells outside
    // either grid are not asked for; their copy fails as setTextMatrix does.
    constexpr int kRowsAhead = 16, kTextsAhead = 8;
    // Limits the hints, not the copy. With 100 rows asked for and a source of 40, the hints end at
    // row 39; the copy goes on to row 40 and raises the subscript error there, with rows 0 to 39
    // already written.
    const int hinted = std::min(rows, std::min(source.Rows(), Rows()));
    auto hintRow = [&](int r) {
        if (r < hinted) {
            from.prefetchRow(r);
            to.prefetchRow(r);
        }
    };
    // The main loop asks for row r + 16, so rows 0 to 15 would never be asked for without this
    // start.
    for (int r = 0; r < kRowsAhead; ++r)
        hintRow(r);
    for (int r = 0; r < rows; ++r) {
        hintRow(r + kRowsAhead);
        // The array of row r + 8 was asked for eight passes earlier, so it has had time to arrive
        // when it is read to find the texts.
        if (r + kTextsAhead < hinted)
            for (size_t t = 0; t < sourceCols.size(); ++t) {
                if (sourceCols[t] >= 0)
                    from.prefetchText(r + kTextsAhead, sourceCols[t]);
                if (firstCol + int(t) >= 0)
                    to.prefetchText(r + kTextsAhead, firstCol + int(t));
            }
        for (size_t t = 0; t < sourceCols.size(); ++t)
            setTextMatrix(r, firstCol + int(t), source.cellText(r, sourceCols[t]));
    }
}

QString FlexGrid::Text() const {
    return row_ >= 0 && col_ >= 0 ? model_->storage().text(row_, col_) : QString();
}

void FlexGrid::setText(const QString& text) {
    // Without a current cell both numbers are -1 and this raises the subscript error, whereas
    // reading Text then gives an empty string.
    checkCell(row_, col_);
    model_->setText(row_, col_, text);
}

QVariant FlexGrid::RowData(int row) const {
    checkRow(row);
    return model_->storage().rowData(row);
}

void FlexGrid::setRowData(int row, const QVariant& data) {
    checkRow(row);
    model_->storage().setRowData(row, data);
}

// The fixed cells keep their texts. With 1 fixed row, 1 fixed column and a table of 3 fields by 10
// rows, the grid becomes 11 rows by 4 columns, and element (2, 9) lands in cell (10, 3).
void FlexGrid::BindToArray(const FieldRowTable& table) {
    finishEdit(true);
    setCols(fixedCols_ + table.fields());
    setRows(fixedRows_ + table.rows());
    GridStorage& st = model_->storage();
    const int fields = table.fields();
    // For a table without fields rowValues gives a null pointer, so the loop does not start then.
    for (int r = 0; r < table.rows() && fields > 0; ++r) {
        const QString* values = table.rowValues(r);
        const int row = fixedRows_ + r;
        for (int f = 0; f < fields; ++f)
            st.setText(row, fixedCols_ + f, values[f]);
    }
    model_->cellsChanged(fixedRows_, fixedCols_, Rows() - 1, Cols() - 1);
}

void FlexGrid::Clear(int where, int what) {
    int r1 = 0, c1 = 0, r2 = Rows() - 1, c2 = Cols() - 1;
    // The range starts after the fixed cells only, so frozen rows and columns are cleared with the
    // rest.
    if (where == ClearScrollable) {
        r1 = fixedRows_;
        c1 = fixedCols_;
    } else if (where == ClearSelection) {
        if (row_ < 0 || col_ < 0)
            return;
        // The selection may run backwards: from row 5 to a RowSel of 2 the range is 2 to 5.
        r1 = std::min(row_, rowSel_);
        r2 = std::max(row_, rowSel_);
        c1 = std::min(col_, colSel_);
        c2 = std::max(col_, colSel_);
    }
    // A grid with nothing but fixed rows or columns gives an empty scrollable range and is left
    // alone, its open edit included.
    if (r1 > r2 || c1 > c2)
        return;
    finishEdit(true);
    GridStorage& st = model_->storage();
    for (int r = r1; r <= r2; ++r) {
        if (what == ClearEverything || what == ClearText)
            for (int c = c1; c <= c2; ++c)
                st.setText(r, c, QString());
        // The row's styles go in one call, so the cell by cell work below is left to the narrower
        // modes.
        if (what == ClearEverything) {
            st.clearStyles(r, c1, c2);
            continue;
        }
        for (int c = c1; c <= c2; ++c) {
            if (!st.style(r, c))
                continue;
            CellStyle& cs = st.editStyle(r, c);
            if (what == ClearFormatting) {
                // The cell's data is held in the same record as its formatting, so it is set aside
                // while the record is reset and then put back.
                const QVariant data = cs.data;
                cs = CellStyle();
                cs.data = data;
            } else if (what == ClearData) {
                cs.data = QVariant();
            }
            // The style may be gone after this call, and cs with it, so nothing may use cs from
            // here on.
            st.dropEmptyStyle(r, c);
        }
    }
    model_->cellsChanged(r1, c1, r2, c2);
}

// The whole text must match, not a part of it. A negative startRow begins at row 0, and fixed and
// hidden rows are searched too, so a caller that wants to pass over the headings starts at
// FixedRows.
int FlexGrid::FindRow(const QString& text, int startRow, int col, bool caseSensitive) const {
    checkCol(col);
    const GridStorage& st = model_->storage();
    for (int r = std::max(0, startRow); r < st.rows(); ++r)
        if (st.text(r, col).compare(text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

// ---- column settings -----------------------------------------------------

int FlexGrid::ColAlignment(int col) const {
    checkCol(col);
    return model_->storage().column(col).alignment;
}

void FlexGrid::setColAlignment(int col, int alignment) {
    checkCol(col);
    model_->storage().column(col).alignment = alignment;
    // The setting changes how the column's cells are drawn, so the change is told from row 0,
    // fixed rows included. ColFormat and ColMasked do the same.
    model_->cellsChanged(0, col, Rows() - 1, col);
}

int FlexGrid::ColDataType(int col) const {
    checkCol(col);
    return model_->storage().column(col).dataType;
}

void FlexGrid::setColDataType(int col, int type) {
    checkCol(col);
    model_->storage().column(col).dataType = type;
}

QString FlexGrid::ColFormat(int col) const {
    checkCol(col);
    return model_->storage().column(col).format;
}

void FlexGrid::setColFormat(int col, const QString& format) {
    checkCol(col);
    model_->storage().column(col).format = format;
    model_->cellsChanged(0, col, Rows() - 1, col);
}

bool FlexGrid::ColMasked(int col) const {
    checkCol(col);
    return model_->storage().column(col).masked;
}

void FlexGrid::setColMasked(int col, bool masked) {
    checkCol(col);
    bool& held = model_->storage().column(col).masked;
    if (held == masked)
        return;
    held = masked;
    model_->cellsChanged(0, col, Rows() - 1, col);
}

QString FlexGrid::ColComboList(int col) const {
    checkCol(col);
    return model_->storage().column(col).comboList;
}

void FlexGrid::setColComboList(int col, const QString& list) {
    checkCol(col);
    model_->storage().column(col).comboList = list;
}

int FlexGrid::ColSort(int col) const {
    checkCol(col);
    return model_->storage().column(col).sort;
}

// Only stores the setting and moves no row; setSort reads it when called with SortUseColSort.
void FlexGrid::setColSort(int col, int sort) {
    checkCol(col);
    model_->storage().column(col).sort = sort;
}

// Works out the rows, then the key columns, then the new order, and only then moves the rows. The
// current cell keeps its row number, so it may stand on another row's contents afterwards.
void FlexGrid::setSort(int sort) {
    // Emptied before the early returns, so that after a call that sorts nothing no reader applies
    // the previous order a second time.
    lastSortOrder_.clear();
    if (sort == SortNone || Rows() <= fixedRows_ || Cols() == 0)
        return;
    finishEdit(true);
    int r1 = fixedRows_, r2 = Rows() - 1, c1 = fixedCols_, c2 = Cols() - 1;
    if (row_ >= 0 && col_ >= 0) {
        // A selection of several rows limits the sort to them, without the fixed rows: with 1
        // fixed row, a selection from 4 to 0 sorts rows 1 to 4. The columns come from the
        // selection even when it is one row.
        if (row_ != rowSel_) {
            r1 = std::max(fixedRows_, std::min(row_, rowSel_));
            r2 = std::max(row_, rowSel_);
        }
        c1 = std::min(col_, colSel_);
        c2 = std::max(col_, colSel_);
    }
    std::vector<SortKey> keys;
    for (int c = c1; c <= c2; ++c) {
        // With SortUseColSort each column brings its own setting, otherwise all share the one
        // given. A column whose setting lies outside the sorting range gives no key.
        const int setting = sort == SortUseColSort ? model_->storage().column(c).sort : sort;
        if (setting >= SortGenericAscending && setting <= SortStringDescending)
            keys.push_back({c, setting});
    }
    if (keys.empty() || r1 >= r2)
        return;
    // The order is kept in the form reorderRows takes: with r1 = 2, an order of {4, 2, 3} brings
    // old row 4 to row 2, old row 2 to row 3 and old row 3 to row 4.
    lastSortOrder_ = sortedRowOrder(model_->storage(), r1, r2, keys);
    lastSortFirstRow_ = r1;
    const GridStorage& st = model_->storage();
    // Rows of the default height, shown, look alike wherever they go: the
    // views hear of heights and hidden states only when a row has its own.
    bool ownLooks = false;
    for (int r = r1; r <= r2 && !ownLooks; ++r)
        ownLooks = st.rowHeightTwips(r) >= 0 || st.rowHidden(r);
    model_->reorderRows(r1, lastSortOrder_);
    // Heights and hidden states went with their rows; the views learn them.
    for (int r = r1; ownLooks && r <= r2; ++r) {
        panes_->setRowHeight(r, st.rowHeightTwips(r) >= 0 ? twips::toPixels(st.rowHeightTwips(r))
                                                         : defaultRowHeightPixels());
        panes_->setRowHidden(r, st.rowHidden(r));
    }
    // The nodes moved with their rows, so the rows that each one owns must be worked out again.
    if (st.nodeCount() > 0)
        scheduleOutline();
}

void FlexGrid::setColPosition(int col, int position) {
    checkCol(col);
    checkCol(position);
    if (col == position)
        return;
    finishEdit(true);
    model_->moveColumn(col, position);
    // Only the columns between the two places changed number: moving 1 to 4 turns old columns 2, 3
    // and 4 into 1, 2 and 3, and these four are sent to the panes again.
    for (int c = std::min(col, position); c <= std::max(col, position); ++c)
        applyColumn(c);
}

void FlexGrid::AutoSize(int col1, int col2) {
    // A negative col2, the default, means the single column col1. Ends given in reverse are
    // swapped once both are checked.
    if (col2 < 0)
        col2 = col1;
    checkCol(col1);
    checkCol(col2);
    if (col2 < col1)
        std::swap(col1, col2);
    const GridStorage& st = model_->storage();
    const QFontMetrics fm(font());
    const int widest = fm.maxWidth();
    for (int c = col1; c <= col2; ++c) {
        int best = 0;
        // Texts repeat down a column (a tree's field names under every
        // table): each is shaped once.
        GridDelegate::TextWidths textWidths(font());
        // Fixed and hidden rows are measured too, so the width does not change with what is
        // collapsed.
        for (int r = 0; r < st.rows(); ++r) {
            const CellStyle* cs = st.style(r, c);
            // A text that cannot beat the widest so far is not measured.
            const qsizetype length = st.text(r, c).size();
            // The estimate is the number of characters times the font's widest one: 5 characters
            // at 20 pixels count as 100 plus the padding. Cells with a style, and all cells of a
            // grid with outline nodes, are measured whatever their length.
            if (!cs && st.nodeCount() == 0 && length * widest + 2 * GridDelegate::kPadding + 1 <= best)
                continue;
            best = std::max(best, delegate_->contentWidth(r, c, font(), textWidths, best));
        }
        // The width is stored as the column's own, so it no longer follows the default. In a grid
        // without rows best is still 0, and so is the width.
        model_->storage().column(c).widthTwips = twips::fromPixels(best);
        applyColumn(c);
    }
}

// ---- colours and pictures ------------------------------------------------

void FlexGrid::setBackColor(const QColor& c) {
    backColor_ = c;
    panes_->updateAll();
}

void FlexGrid::setForeColor(const QColor& c) {
    foreColor_ = c;
    panes_->updateAll();
}

void FlexGrid::setBackColorFixed(const QColor& c) {
    backColorFixed_ = c;
    panes_->updateAll();
}

void FlexGrid::setForeColorFixed(const QColor& c) {
    foreColorFixed_ = c;
    panes_->updateAll();
}

void FlexGrid::setBackColorBkg(const QColor& c) {
    backColorBkg_ = c;
    for (GridPane* p : panes_->panes()) {
        // A pane's palette is its own from the grid's creation; setting the
        // colour it already has would only walk its children again.
        if (p->testAttribute(Qt::WA_SetPalette) && p->palette().color(QPalette::Base) == c)
            continue;
        QPalette pal = p->palette();
        pal.setColor(QPalette::Base, c);
        p->setPalette(pal);
    }
}

void FlexGrid::setPictureSource(std::function<QPixmap(const QString&)> source) {
    pictureSource_ = std::move(source);
    panes_->updateAll();
}

QPixmap FlexGrid::pictureFor(const QString& key) const {
    // Without a key or a source the picture is a null pixmap. Nothing is kept here: each request
    // with a key asks the source again.
    if (key.isEmpty() || !pictureSource_)
        return {};
    return pictureSource_(key);
}

void FlexGrid::setToolTipText(const QString& text) {
    toolTipText_ = text;
    // Setting the member would not take away a tip already on the screen.
    if (text.isEmpty())
        QToolTip::hideText();
}

// Suspending is a state, not a count: however often drawing was suspended, one call with a drawing
// mode resumes it.
void FlexGrid::setRedraw(int mode) {
    const bool was = redraw_ != RedrawNone;
    redraw_ = mode;
    const bool now = mode != RedrawNone;
    // Going from one drawing mode to another only stores the mode; the work below belongs to the
    // step between suspended and drawing.
    if (was == now)
        return;
    model_->setNotifying(now);
    if (!now) {
        setUpdatesEnabled(false);
        return;
    }
    // The outline comes first because it decides which rows are hidden, and the layout needs that.
    // Both are done before updates are enabled, so no paint shows old positions, and the full
    // repaint covers changes not told meanwhile.
    refreshOutline();
    panes_->ensureLayout();
    setUpdatesEnabled(true);
    panes_->updateAll();
}

// ---- widget events -------------------------------------------------------

bool FlexGrid::RightToLeft() const { return layoutDirection() == Qt::RightToLeft; }

void FlexGrid::setRightToLeft(bool rtl) { setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight); }

void FlexGrid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    panes_->invalidate();
    // Done at once rather than left for later, so that positions read after the resize fit the new
    // size.
    panes_->ensureLayout();
}

void FlexGrid::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The panes learn that they are shown before the layout is asked for, so that it is made for a
    // visible grid.
    panes_->setShown(true);
    panes_->ensureLayout();
}

void FlexGrid::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    panes_->setShown(false);
}

void FlexGrid::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The default row height depends on the font, so it is renewed before the new layout below
    // uses it.
    if (e->type() == QEvent::FontChange)
        applyDefaultRowHeight();
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::FontChange) {
        // Both changes move or resize the cells under an open editor, so the edit is finished
        // before the layout is made anew. setRightToLeft leads here as well, through the event Qt
        // sends for a new direction.
        finishEdit(true);
        panes_->invalidate();
        panes_->ensureLayout();
    }
}

} // namespace veltra::grid
