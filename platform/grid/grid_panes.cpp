/*
 * Lays out four panes over one shared model as a grid with fixed rows, fixed columns and a
 * scrolling body, and drives them from two scroll bars of its own. Changes to sizes, hidden states
 * or the frozen area update the panes' header sections and then mark the layout dirty; a zero
 * timer or the next position query runs it. The layout rebuilds the lists of shown rows and
 * columns, places panes and bars, clamps the scroll position and turns it into pixel offsets. Rows
 * the model has kept back from the views must be caught up before any of this is measured. The
 * model is also told which cells are in view, and that window stays closed while a layout is due.
 */
#include "grid_panes.h"

#include "grid_delegate.h"
#include "grid_model.h"
#include "grid_pane.h"
#include "scroll_bar_groove_cache.h"

#include "geometry/twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace veltra::grid {

namespace {

bool scrollsX(GridPanes::Kind k) { return k == GridPanes::Top || k == GridPanes::Body; }
bool scrollsY(GridPanes::Kind k) { return k == GridPanes::Left || k == GridPanes::Body; }

} // namespace

GridPanes::GridPanes(QWidget* host, GridModel* model, GridDelegate* delegate)
    : QObject(host), host_(host), model_(model) {
    // The panes share one model and one delegate, so a cell differs between them just by which
    // sections are hidden and by the pixel offsets.
    for (int k = Corner; k <= Body; ++k) {
        auto* p = new GridPane(host, *delegate);
        p->setModel(model);
        p->setItemDelegate(delegate);
        panes_[size_t(k)] = p;
    }
    vbar_ = new QScrollBar(Qt::Vertical, host);
    hbar_ = new QScrollBar(Qt::Horizontal, host);
    for (QScrollBar* bar : {vbar_, hbar_}) {
        bar->setStyle(gridScrollBarStyle());
        bar->setFocusPolicy(Qt::NoFocus);
        // The bars count shown rows and columns, not pixels, so a single step is one row or
        // column.
        bar->setSingleStep(1);
        // Qt emits actionTriggered after the slider position has moved but before the value
        // follows, which gives onBarAction its chance to refuse a scroll; valueChanged then
        // carries out the accepted one.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int) { onBarAction(bar); });
        connect(bar, &QScrollBar::valueChanged, this, [this] { onBarValue(); });
    }
    connect(vbar_, &QScrollBar::sliderMoved, this, [this](int ordinal) { emit sliderAtRow(rows_.sectionAt(ordinal)); });
    auto layoutLater = [this] { invalidate(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, layoutLater);
    connect(model, &QAbstractItemModel::rowsRemoved, this, layoutLater);
    connect(model, &QAbstractItemModel::columnsInserted, this, layoutLater);
    connect(model, &QAbstractItemModel::columnsRemoved, this, layoutLater);
}

// Hidden states of rows are kept in the body, and in the left pane while it has columns. The
// corner and top panes keep none: they start at offset zero and show the fixed rows, even those
// the storage marks hidden. A left pane without columns is spared the work and is filled in by
// setFrozenArea when it gets its first column.
bool GridPanes::keepsRowStates(Kind k) const { return scrollsY(k) && (k != Left || leftCols_ > 0); }

bool GridPanes::rtl() const { return host_->layoutDirection() == Qt::RightToLeft; }

// The first catch-up settles waiting rows under the old boundary, the second brings in what the
// new boundary adds to or drops from the views. After that just the rows and columns below the
// larger of the old and new counts can differ. Going from 3 fixed rows to 1 visits rows 0 to 2:
// row 0 stays hidden in the body, rows 1 and 2 go back to the storage's own state.
void GridPanes::setFrozenArea(int fixedRows, int leftCols) {
    catchUp();
    const int oldRows = fixedRows_, oldCols = leftCols_;
    fixedRows_ = fixedRows;
    leftCols_ = leftCols;
    // Closed rows that become fixed come back into the views, fixed rows
    // that become scrollable may leave them.
    model_->setLeaveOutFrom(fixedRows);
    catchUp();
    const auto& st = model_->storage();
    for (int r = 0; r < std::min(st.rows(), std::max(oldRows, fixedRows)); ++r) {
        const int v = model_->viewRow(r);
        if (v < 0)
            continue;
        const bool hidden = r < fixedRows || st.rowHidden(r);
        if (keepsRowStates(Left))
            panes_[Left]->setRowHidden(v, hidden);
        panes_[Body]->setRowHidden(v, hidden);
    }
    // The left pane starts showing cells: its rows take their states.
    if (oldCols == 0 && leftCols > 0) {
        // This walks the whole storage, so the pane is quieted first: its row header would
        // otherwise signal for each row that changes.
        beginRowStates();
        quietRows(Left);
        for (int r = 0; r < st.rows(); ++r)
            if (const int v = model_->viewRow(r); v >= 0)
                panes_[Left]->setRowHidden(v, r < fixedRows || st.rowHidden(r));
        endRowStates();
    }
    // Fixed columns are hidden in the panes that scroll sideways, so they are not shown twice. The
    // corner and left panes need no such hiding, as their width ends at the last fixed column.
    for (int c = 0; c < std::min(st.cols(), std::max(oldCols, leftCols)); ++c) {
        const bool hidden = c < leftCols || st.column(c).hidden;
        panes_[Top]->setColumnHidden(c, hidden);
        panes_[Body]->setColumnHidden(c, hidden);
    }
    // The scroll position is a storage row and column and may not point into the fixed area.
    rows_.setFirst(std::max(rows_.first(), fixedRows_));
    cols_.setFirst(std::max(cols_.first(), leftCols_));
    invalidate();
}

void GridPanes::setDefaultRowHeight(int pixels) {
    // Every row section takes the default size; the grid gives the rows of
    // their own height theirs again.
    rowSizesSet_ = false;
    for (GridPane* p : panes_)
        p->verticalHeader()->setDefaultSectionSize(pixels);
    invalidate();
}

void GridPanes::setDefaultColumnWidth(int pixels) {
    for (GridPane* p : panes_)
        p->horizontalHeader()->setDefaultSectionSize(pixels);
    invalidate();
}

// The flag is set even when the row has no section yet, because it is what makes the later
// catch-up apply sizes at all.
void GridPanes::setRowHeight(int row, int pixels) {
    // A row the views have not heard of as it is gets its size at the
    // catch-up.
    rowSizesSet_ = true;
    const int v = row < model_->firstBehind() ? model_->viewRow(row) : -1;
    if (v < 0)
        return; // a row left out of the views gets its size when it comes back
    for (GridPane* p : panes_)
        p->verticalHeader()->resizeSection(v, pixels);
    invalidate();
}

void GridPanes::setColumnWidth(int col, int pixels) {
    for (GridPane* p : panes_)
        p->horizontalHeader()->resizeSection(col, pixels);
    invalidate();
}

// The corner and left panes take the plain state; the top and body panes also keep a fixed column
// hidden when the caller asks to show it.
void GridPanes::setColumnHidden(int col, bool hidden) {
    for (int k = Corner; k <= Body; ++k)
        panes_[size_t(k)]->setColumnHidden(col, hidden || (scrollsX(Kind(k)) && col < leftCols_));
    invalidate();
}

// May be called alone or between beginRowStates and endRowStates. Within such a batch the first
// change quiets the pane, and the layout is left to endRowStates; alone, quietRows does nothing
// and the layout is requested here.
void GridPanes::setRowHidden(int row, bool hidden) {
    const int v = row < model_->firstBehind() ? model_->viewRow(row) : -1;
    if (v < 0)
        return; // left out of the views, it takes its state when it comes back
    for (int k = Corner; k <= Body; ++k)
        if (keepsRowStates(Kind(k))) {
            quietRows(Kind(k));
            panes_[size_t(k)]->setRowHidden(v, hidden || row < fixedRows_);
        }
    if (rowStatesDepth_ == 0)
        invalidate();
}

void GridPanes::rowsChanged(int first, int count) {
    if (model_->behind()) {
        // The catch-up puts every row from the first changed one right.
        invalidate();
        return;
    }
    // Sections keep their hidden state when rows move past the fixed rows:
    // put the fixed boundary right again (rows below it that were fixed
    // before an insertion above it, rows above it that were scrollable).
    const auto& st = model_->storage();
    auto fix = [&](int from, int to) {
        for (int r = std::max(0, from); r < std::min(st.rows(), to); ++r) {
            const int v = model_->viewRow(r);
            if (v < 0)
                continue;
            const bool hidden = r < fixedRows_ || st.rowHidden(r);
            if (keepsRowStates(Left))
                panes_[Left]->setRowHidden(v, hidden);
            panes_[Body]->setRowHidden(v, hidden);
        }
    };
    // With 2 fixed rows and 3 rows inserted at row 0, the first call hides the new rows 0 and 1 in
    // the body. The second visits rows 3 and 4, the former fixed rows, which still carry their
    // hidden sections and must now scroll.
    fix(0, fixedRows_);
    if (first < fixedRows_ && count > 0)
        fix(first + count, fixedRows_ + count);
    invalidate();
}

// Many changes in a row cost one layout: the pending flag lets a single timer wait at a time. The
// timer is bound to this object, so it does not fire after the object is destroyed.
void GridPanes::invalidate() {
    dirty_ = true;
    model_->closeViewWindow(); // until the layout repaints everything shown
    if (!layoutPending_) {
        layoutPending_ = true;
        QTimer::singleShot(0, this, [this] {
            layoutPending_ = false;
            // Rows kept from the views while drawing is off are laid out
            // when drawing resumes or something asks, not at every pause of
            // a long fill.
            if (!model_->behind())
                ensureLayout();
        });
    }
}

// Const so that position queries can settle the layout before they answer. The catch-up comes
// first because it may itself set the dirty flag.
void GridPanes::ensureLayout() const {
    auto* self = const_cast<GridPanes*>(this);
    self->catchUp();
    if (dirty_)
        self->layout();
}

// Changes nothing in the panes when the model reports a negative first row, meaning there was
// nothing to catch up. Otherwise the rows from that one to the end are put right in one batch,
// since their sections may have shifted.
void GridPanes::catchUp() {
    const int first = model_->catchUp();
    if (first < 0)
        return;
    // The views added or dropped the rows at the end; a row's section is
    // put right wherever it moved (its size too once any row had one of its
    // own: until then every section has the default size).
    const int rows = model_->storage().rows();
    beginRowStates();
    for (int r = first; r < rows; ++r)
        applyRowState(r, rowSizesSet_);
    endRowStates();
    invalidate();
}

// Batches nest: just the outermost endRowStates wakes the panes, so a catch-up inside a caller's
// batch does not end it early.
void GridPanes::beginRowStates() { ++rowStatesDepth_; }

// Outside a batch this does nothing, and within one it acts on a pane once. A second pass would
// record the already blocked state as the one to restore and leave the pane silent for good.
void GridPanes::quietRows(Kind k) {
    if (rowStatesDepth_ == 0 || rowStatesTouched_[size_t(k)])
        return;
    rowStatesTouched_[size_t(k)] = true;
    GridPane* p = panes_[size_t(k)];
    rowStatesUndrawn_[size_t(k)] = p->updatesEnabled();
    if (rowStatesUndrawn_[size_t(k)])
        p->setUpdatesEnabled(false);
    rowStatesBlocked_[size_t(k)] = p->verticalHeader()->blockSignals(true);
}

// Each begin needs its matching end, or the touched panes stay undrawn and their headers blocked.
void GridPanes::endRowStates() {
    if (--rowStatesDepth_ > 0)
        return;
    bool touched = false;
    for (int k = Corner; k <= Body; ++k) {
        if (!rowStatesTouched_[size_t(k)])
            continue;
        rowStatesTouched_[size_t(k)] = false;
        touched = true;
        GridPane* p = panes_[size_t(k)];
        // The earlier states are put back instead of plainly switched on, so a pane someone else
        // had silenced stays so. This comes before rowSectionsChanged, which makes up for the
        // signals lost meanwhile.
        p->verticalHeader()->blockSignals(rowStatesBlocked_[size_t(k)]);
        if (rowStatesUndrawn_[size_t(k)])
            p->setUpdatesEnabled(true);
        p->rowSectionsChanged();
    }
    if (touched)
        invalidate();
}

// Brings one row's section in line with the storage in the four panes. The hidden state is
// compared first, so a pane where nothing changes is neither quieted nor laid out again.
void GridPanes::applyRowState(int row, bool size) {
    const int v = model_->viewRow(row);
    if (v < 0)
        return;
    const auto& st = model_->storage();
    const int twipsHeight = st.rowHeightTwips(row);
    const bool hidden = row < fixedRows_ || st.rowHidden(row);
    for (int k = Corner; k <= Body; ++k) {
        QHeaderView* header = panes_[size_t(k)]->verticalHeader();
        const bool hide = keepsRowStates(Kind(k)) && panes_[size_t(k)]->isRowHidden(v) != hidden;
        if (size || hide)
            quietRows(Kind(k));
        // A negative height in the storage means the row has none of its own and takes the pane's
        // default.
        if (size)
            header->resizeSection(v, twipsHeight >= 0 ? twips::toPixels(twipsHeight) : header->defaultSectionSize());
        if (hide)
            panes_[size_t(k)]->setRowHidden(v, hidden);
    }
}

// Collects the rows and columns that can scroll, which are the units the bars count in. With 1
// fixed row, 5 rows and row 2 hidden the list is 1, 3, 4. The section list is filled alongside
// only when some rows are left out of the views; otherwise row and section numbers agree and it
// stays empty.
void GridPanes::rebuildVisible() {
    const auto& st = model_->storage();
    std::vector<int> rows, sections, cols;
    // Rows left out of the views have no section: the shown rows' sections
    // are counted apart from their numbers.
    const bool leftOut = model_->viewRowCount() != st.rows();
    for (int r = fixedRows_; r < st.rows(); ++r)
        if (!st.rowHidden(r)) {
            rows.push_back(r);
            if (leftOut)
                sections.push_back(model_->viewRow(r));
        }
    for (int c = leftCols_; c < st.cols(); ++c)
        if (!st.column(c).hidden)
            cols.push_back(c);
    rows_.reset(std::move(rows), panes_[Body]->verticalHeader(), fixedRows_, std::move(sections));
    cols_.reset(std::move(cols), panes_[Body]->horizontalHeader(), leftCols_);
}

void GridPanes::layout() {
    // Cleared first: openViewWindow, reached through applyBars, opens the window only when the
    // layout is no longer dirty. A slot that queries a position during the signals below also
    // finds nothing to lay out, and one that invalidates sets the flag anew.
    dirty_ = false;
    rebuildVisible();
    const auto& st = model_->storage();
    const int w = host_->width(), h = host_->height();
    int topH = 0;
    for (int r = 0; r < std::min(fixedRows_, st.rows()); ++r)
        if (const int v = model_->viewRow(r); v >= 0)
            topH += panes_[Corner]->verticalHeader()->sectionSize(v);
    int leftW = 0;
    for (int c = 0; c < std::min(leftCols_, st.cols()); ++c)
        if (!st.column(c).hidden)
            leftW += panes_[Corner]->horizontalHeader()->sectionSize(c);
    // Hidden sections count zero and the body hides the fixed ones, so these lengths cover just
    // the scrollable content.
    const int contentH = panes_[Body]->verticalHeader()->length();
    const int contentW = panes_[Body]->horizontalHeader()->length();
    const int bar = host_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host_);
    // Each bar takes room from the other direction. With no fixed area, a host of 200 by 100, bars
    // of 16 and content 210 wide and 90 high, the height fits at first; the width does not, and
    // the horizontal bar leaves 84, so the vertical bar is needed too.
    bool needV = contentH > h - topH;
    bool needH = contentW > w - leftW - (needV ? bar : 0);
    if (needH && !needV)
        needV = contentH > h - topH - bar;
    const int availW = std::max(0, w - (needV ? bar : 0));
    const int availH = std::max(0, h - (needH ? bar : 0));
    // A frozen area larger than the host is cut to it; the body is then left without size and
    // hidden.
    topH = std::min(topH, availH);
    leftW = std::min(leftW, availW);
    rects_[Corner] = QRect(0, 0, leftW, topH);
    rects_[Top] = QRect(leftW, 0, availW - leftW, topH);
    rects_[Left] = QRect(0, topH, leftW, availH - topH);
    rects_[Body] = QRect(leftW, topH, availW - leftW, availH - topH);
    QRect vRect(availW, 0, bar, availH);
    QRect hRect(0, availH, availW, bar);
    // Right to left, everything is flipped within the host: in a width of 400 a rectangle at 0
    // that is 100 wide moves to 300. The flipped rectangles are stored, so later position queries
    // work on what is really on screen.
    auto mirror = [&](QRect r) { return rtl() ? QRect(w - r.x() - r.width(), r.y(), r.width(), r.height()) : r; };
    for (int k = Corner; k <= Body; ++k) {
        GridPane* p = panes_[size_t(k)];
        const QRect r = mirror(rects_[size_t(k)]);
        rects_[size_t(k)] = r;
        p->setGeometry(r);
        p->setVisible(r.width() > 0 && r.height() > 0);
    }
    vbar_->setGeometry(mirror(vRect));
    hbar_->setGeometry(mirror(hRect));
    vbar_->setVisible(needV);
    hbar_->setVisible(needH);
    applyBars();
    updateAll();
    emit laidOut();
}

// Fits the scroll position to the new sizes and brings the bars in line with it.
void GridPanes::applyBars() {
    const int oldTop = rows_.first(), oldLeft = cols_.first();
    const int height = rects_[Body].height(), width = rects_[Body].width();
    rows_.setFirst(rows_.clamped(oldTop, height));
    cols_.setFirst(cols_.clamped(oldLeft, width));
    // Setting range and value makes the bars emit valueChanged; the flag keeps onBarValue from
    // taking a half-updated pair of bars for a scroll by the user.
    syncing_ = true;
    vbar_->setRange(0, rows_.maxFirstOrdinal(height));
    vbar_->setPageStep(rowsPerPage());
    vbar_->setValue(rows_.ordinalOf(rows_.first()));
    hbar_->setRange(0, cols_.maxFirstOrdinal(width));
    // The page is the number of columns on the last page: 10 shown columns with a greatest first
    // ordinal of 6 give 4.
    hbar_->setPageStep(std::max(1, cols_.count() - cols_.maxFirstOrdinal(width)));
    hbar_->setValue(cols_.ordinalOf(cols_.first()));
    syncing_ = false;
    applyOffsets();
    if (rows_.first() != oldTop || cols_.first() != oldLeft)
        emit positionChanged(oldTop, oldLeft);
}

// Turns the first shown row and column into pixels using the body's headers. The left pane gets
// the same y, which lines up only because its hidden rows and row sizes match the body's, and the
// top pane the same x for the same reason in columns. A position past the last section gives
// offset zero.
void GridPanes::applyOffsets() {
    const QHeaderView* vh = panes_[Body]->verticalHeader();
    const QHeaderView* hh = panes_[Body]->horizontalHeader();
    const int top = model_->viewRowAtOrAfter(rows_.first());
    const int y = top < vh->count() ? vh->sectionPosition(top) : 0;
    const int x = cols_.first() < hh->count() ? hh->sectionPosition(cols_.first()) : 0;
    panes_[Corner]->setOffsets(0, 0);
    panes_[Top]->setOffsets(x, 0);
    panes_[Left]->setOffsets(0, y);
    panes_[Body]->setOffsets(x, y);
    openViewWindow();
}

// Tells the model the fixed part and the scrolled part in view. It has to follow each change of
// position, or the model would go on with the old range.
void GridPanes::openViewWindow() {
    GridModel::ViewWindow w;
    w.open = shown_ && !dirty_;
    w.fixedRows = fixedRows_;
    w.top = rows_.first();
    w.bottom = rows_.lastInView(rects_[Body].height());
    w.leftCols = leftCols_;
    w.left = cols_.first();
    w.right = cols_.lastInView(rects_[Body].width());
    model_->setViewWindow(w);
}

void GridPanes::setShown(bool shown) {
    shown_ = shown;
    if (shown)
        invalidate();
    else
        model_->closeViewWindow();
}

// Runs while the slider is already at its new place and the value still at the old one. Listeners
// of userScroll may clear accept; the slider is then put back on the value, so Qt finds nothing to
// change and no valueChanged follows.
void GridPanes::onBarAction(QScrollBar* bar) {
    ensureLayout();
    const int newTop = bar == vbar_ ? rows_.sectionAt(bar->sliderPosition()) : rows_.first();
    const int newLeft = bar == hbar_ ? cols_.sectionAt(bar->sliderPosition()) : cols_.first();
    if (newTop == rows_.first() && newLeft == cols_.first())
        return;
    bool accept = true;
    emit userScroll(newTop, newLeft, accept);
    if (!accept)
        bar->setSliderPosition(bar->value());
}

// Takes over a value the bars have settled on, after onBarAction let it pass. Listeners get the
// old position and can read the new one here.
void GridPanes::onBarValue() {
    if (syncing_)
        return;
    const int oldTop = rows_.first(), oldLeft = cols_.first();
    rows_.setFirst(rows_.sectionAt(vbar_->value()));
    cols_.setFirst(cols_.sectionAt(hbar_->value()));
    if (rows_.first() == oldTop && cols_.first() == oldLeft)
        return;
    applyOffsets();
    emit positionChanged(oldTop, oldLeft);
}

int GridPanes::topRow() const {
    ensureLayout();
    return rows_.first();
}

int GridPanes::leftCol() const {
    ensureLayout();
    return cols_.first();
}

int GridPanes::bottomRow() const {
    ensureLayout();
    const int last = rows_.lastInView(rects_[Body].height());
    // With no scrollable row in view the answer is the last fixed row, or -1 when there are no
    // fixed rows either.
    return last < 0 ? fixedRows_ - 1 : last;
}

int GridPanes::rightCol() const {
    ensureLayout();
    const int last = cols_.lastInView(rects_[Body].width());
    return last < 0 ? leftCols_ - 1 : last;
}

// At least 1, so paging still moves when the body is lower than a single row. It does not force a
// layout, as applyBars calls it in the middle of one.
int GridPanes::rowsPerPage() const { return std::max(1, rows_.fullyInView(rects_[Body].height())); }

void GridPanes::clampPosition(int& topRow, int& leftCol) const {
    ensureLayout();
    topRow = rows_.clamped(topRow, rects_[Body].height());
    leftCol = cols_.clamped(leftCol, rects_[Body].width());
}

// Scrolls from code: the position is clamped, the bars follow silently under the syncing flag, and
// userScroll is not emitted, so nobody is asked to accept it.
void GridPanes::setScrollPosition(int topRow, int leftCol) {
    const int oldTop = rows_.first(), oldLeft = cols_.first();
    clampPosition(topRow, leftCol);
    rows_.setFirst(topRow);
    cols_.setFirst(leftCol);
    syncing_ = true;
    vbar_->setValue(rows_.ordinalOf(topRow));
    hbar_->setValue(cols_.ordinalOf(leftCol));
    syncing_ = false;
    if (topRow == oldTop && leftCol == oldLeft)
        return;
    applyOffsets();
    emit positionChanged(oldTop, oldLeft);
}

// Works out where to scroll without scrolling. A fixed row or column is in view anyway, so that
// direction keeps its present position.
void GridPanes::positionShowing(int row, int col, int& topRow, int& leftCol) const {
    ensureLayout();
    topRow = row >= fixedRows_ ? rows_.firstShowing(row, rects_[Body].height()) : rows_.first();
    leftCol = col >= leftCols_ ? cols_.firstShowing(col, rects_[Body].width()) : cols_.first();
}

GridPanes::Kind GridPanes::kindOf(int row, int col) const {
    return row < fixedRows_ ? (col < leftCols_ ? Corner : Top) : (col < leftCols_ ? Left : Body);
}

int GridPanes::rowY(const GridPane* p, int row) const {
    // A row left out of the views stands where the next shown row does.
    const int v = model_->viewRowAtOrAfter(row);
    const QHeaderView* vh = p->verticalHeader();
    if (v < vh->count())
        return p->rowViewportPosition(v);
    // Past the last section the answer is the far edge of the content; without any sections that
    // is simply the scrolled origin.
    if (vh->count() == 0)
        return -vh->offset();
    return p->rowViewportPosition(vh->count() - 1) + vh->sectionSize(vh->count() - 1);
}

int GridPanes::rowPosition(int row) const {
    ensureLayout();
    // The first scrollable column is passed so that the top or body pane is measured, never the
    // corner or left one.
    const Kind kind = kindOf(row, leftCols_);
    return rects_[kind].y() + rowY(panes_[kind], row);
}

int GridPanes::colPosition(int col) const {
    ensureLayout();
    const Kind kind = kindOf(fixedRows_, col);
    const GridPane* p = panes_[kind];
    const int x = rects_[kind].x() + p->columnViewportPosition(col);
    // Right to left, the position is measured from the host's right edge to the column's right
    // edge: in a host of 400, a column 60 wide at x 340 is at 0.
    return rtl() ? host_->width() - (x + p->horizontalHeader()->sectionSize(col)) : x;
}

// The rectangle is in host coordinates and is not clipped to its pane, so a cell scrolled away
// lies outside it. Hidden cells keep a place but get zero height or width; a fixed row keeps its
// height even if the storage marks it hidden. Cells outside the storage give an empty rectangle.
QRect GridPanes::cellRect(int row, int col) const {
    ensureLayout();
    const auto& st = model_->storage();
    if (row < 0 || col < 0 || row >= st.rows() || col >= st.cols())
        return {};
    const Kind kind = kindOf(row, col);
    GridPane* p = panes_[kind];
    const QRect area = rects_[kind];
    const int v = model_->viewRow(row);
    const int height = v < 0 || (st.rowHidden(row) && row >= fixedRows_) ? 0 : p->verticalHeader()->sectionSize(v);
    const int width = st.column(col).hidden ? 0 : p->horizontalHeader()->sectionSize(col);
    return QRect(area.x() + p->columnViewportPosition(col), area.y() + rowY(p, row), width, height);
}

GridPane* GridPanes::paneAt(const QPoint& hostPos) const {
    ensureLayout();
    for (int k = Corner; k <= Body; ++k)
        if (panes_[size_t(k)]->isVisible() && rects_[size_t(k)].contains(hostPos))
            return panes_[size_t(k)];
    return nullptr;
}

// On failure both outputs are -1, also when just one of the two was not found.
bool GridPanes::cellAt(const QPoint& hostPos, int& row, int& col) const {
    row = col = -1;
    GridPane* p = paneAt(hostPos);
    if (!p)
        return false;
    const QPoint local = hostPos - p->geometry().topLeft();
    row = model_->storageRow(p->rowAt(local.y()));
    col = p->columnAt(local.x());
    if (row < 0 || col < 0) {
        row = col = -1;
        return false;
    }
    return true;
}

void GridPanes::updateCells(int row1, int col1, int row2, int col2) const {
    // Rows kept from the views: drawing is off and everything is repainted
    // when it resumes.
    if (model_->behind())
        return;
    const auto& st = model_->storage();
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, st.rows() - 1);
    col2 = std::min(col2, st.cols() - 1);
    if (row1 > row2 || col1 > col2)
        return;
    // The range is split at the frozen boundaries. With 1 fixed row and no fixed columns, rows 0
    // to 3 become row 0 in the top pane and rows 1 to 3 in the body; the corner and left panes
    // have no columns and are skipped.
    for (int k = Corner; k <= Body; ++k) {
        const bool topArea = k == Corner || k == Top;
        const bool leftArea = k == Corner || k == Left;
        const int r1 = topArea ? row1 : std::max(row1, fixedRows_);
        const int r2 = topArea ? std::min(row2, fixedRows_ - 1) : row2;
        const int c1 = leftArea ? col1 : std::max(col1, leftCols_);
        const int c2 = leftArea ? std::min(col2, leftCols_ - 1) : col2;
        if (r1 > r2 || c1 > c2)
            continue;
        GridPane* p = panes_[size_t(k)];
        // The views' rows of the range (none when all of it is left out).
        const int v1 = model_->viewRowAtOrAfter(r1), v2 = model_->viewRowAtOrAfter(r2 + 1) - 1;
        // If rows 3 to 5 of 8 are left out, asking for just those gives sections 3 and 2, an empty
        // range.
        if (v1 > v2)
            continue;
        // Boxes from the section positions, which hidden sections have too.
        auto box = [p](int v, int c) {
            // At least one pixel each way, so a hidden section at an end of the range still marks
            // its place in the union. Uniting the two corner boxes also works right to left, where
            // the last column lies left of the first.
            return QRect(p->columnViewportPosition(c), p->rowViewportPosition(v),
                         std::max(1, p->horizontalHeader()->sectionSize(c)),
                         std::max(1, p->verticalHeader()->sectionSize(v)));
        };
        p->viewport()->update(box(v1, c1).united(box(v2, c2)));
    }
}

void GridPanes::updateAll() const {
    for (GridPane* p : panes_)
        p->viewport()->update();
}

} // namespace veltra::grid
