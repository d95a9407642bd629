// The current cell, the selection and the scroll position of the grid. Every
// change of the current cell, from code, keys or the mouse, goes through
// moveCurrent and its events; every scroll through BeforeScroll and
// AfterScroll.

#include "flex_grid.h"

#include "geometry/twips.h"
#include "grid_cell_editor.h"
#include "grid_model.h"
#include "grid_panes.h"
#include "vb/vb_values.h"

namespace veltra::grid {

// The open edit is settled first, then BeforeRowColChange may refuse, LeaveCell tells of the old
// cell, and once the fields have changed RowColChange and EnterCell tell of the new one. When it
// returns false, this call has written none of the four position fields.
bool FlexGrid::moveCurrent(int row, int col, int rowSel, int colSel, bool bringIntoView) {
    // The same cell again moves just the far end of the selection: no row or column events go out
    // and an open editor stays open.
    if (row == row_ && col == col_) {
        setSelection(rowSel, colSel);
        if (bringIntoView)
            ensureVisible(row_, col_);
        return true;
    }
    if (!finishEdit(true))
        return false;
    bool cancel = false;
    emit BeforeRowColChange(row_, col_, row, col, cancel);
    // A handler may have removed rows or columns, so the target is checked against the sizes here
    // and once more after LeaveCell.
    if (cancel || row >= Rows() || col >= Cols())
        return false;
    emit LeaveCell();
    if (row >= Rows() || col >= Cols())
        return false;
    // Read after the events, since a handler may itself have moved the current cell.
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    repaintSelection(oldRow, oldCol, oldRowSel, oldColSel);
    repaintSelection(row_, col_, rowSel_, colSel_);
    if (bringIntoView)
        ensureVisible(row_, col_);
    emit RowColChange();
    emit EnterCell();
    return true;
}

void FlexGrid::setSelection(int rowSel, int colSel) {
    if (rowSel == rowSel_ && colSel == colSel_)
        return;
    repaintSelection(row_, col_, rowSel_, colSel_);
    rowSel_ = rowSel;
    colSel_ = colSel;
    repaintSelection(row_, col_, rowSel_, colSel_);
}

void FlexGrid::repaintSelection(int row, int col, int rowSel, int colSel) {
    if (row < 0 || col < 0)
        return;
    // The far end may lie above or left of the current cell, so the corners are sorted: cell (5,
    // 2) with far end (3, 4) repaints rows 3 to 5 and columns 2 to 4.
    panes_->updateCells(std::min(row, rowSel), std::min(col, colSel), std::max(row, rowSel), std::max(col, colSel));
}

void FlexGrid::setRow(int row) {
    checkRow(row);
    // With no current column the first one after the fixed columns is taken, or the last if all
    // are fixed: 2 fixed of 2 columns give min(2, 1) = 1.
    Select(row, col_ >= 0 ? col_ : std::min(fixedCols_, Cols() - 1));
}

void FlexGrid::setCol(int col) {
    checkCol(col);
    Select(row_ >= 0 ? row_ : std::min(fixedRows_, Rows() - 1), col);
}

void FlexGrid::setRowSel(int row) {
    checkRow(row);
    if (row_ >= 0)
        setSelection(row, colSel_);
}

void FlexGrid::setColSel(int col) {
    checkCol(col);
    if (col_ >= 0)
        setSelection(rowSel_, col);
}

// A negative far end stands for the cell itself, so Select(4, 2, -1, -1) selects one cell. Both
// corners are checked before anything moves.
bool FlexGrid::Select(int row, int col, int rowSel, int colSel) {
    checkCell(row, col);
    if (rowSel < 0)
        rowSel = row;
    if (colSel < 0)
        colSel = col;
    checkCell(rowSel, colSel);
    return moveCurrent(row, col, rowSel, colSel);
}

// ---- scrolling -----------------------------------------------------------

int FlexGrid::TopRow() const {
    // Pending outline changes hide or show rows and so can shift the top row; they are applied
    // before it is read, even in this const getter.
    const_cast<FlexGrid*>(this)->refreshOutline();
    return panes_->topRow();
}

void FlexGrid::setTopRow(int row) {
    checkRow(row);
    scrollTo(row, LeftCol());
}

int FlexGrid::LeftCol() const { return panes_->leftCol(); }

void FlexGrid::setLeftCol(int col) {
    checkCol(col);
    scrollTo(TopRow(), col);
}

int FlexGrid::BottomRow() const {
    const_cast<FlexGrid*>(this)->refreshOutline();
    return panes_->bottomRow();
}

int FlexGrid::RightCol() const { return panes_->rightCol(); }

int FlexGrid::ColPos(int col) const {
    checkCol(col);
    return twips::fromPixels(panes_->colPosition(col));
}

int FlexGrid::RowPos(int row) const {
    checkRow(row);
    const_cast<FlexGrid*>(this)->refreshOutline();
    return twips::fromPixels(panes_->rowPosition(row));
}

QRect FlexGrid::CellRect(int row, int col) const {
    checkCell(row, col);
    const_cast<FlexGrid*>(this)->refreshOutline();
    const QRect r = panes_->cellRect(row, col);
    return QRect(twips::fromPixels(r.x()), twips::fromPixels(r.y()), twips::fromPixels(r.width()),
                 twips::fromPixels(r.height()));
}

// True means no handler refused, also when there was nothing to scroll. AfterScroll is raised in
// onPositionChanged, not here.
bool FlexGrid::scrollTo(int topRow, int leftCol) {
    refreshOutline();
    const int oldTop = panes_->topRow(), oldLeft = panes_->leftCol();
    int newTop = topRow, newLeft = leftCol;
    // Clamping comes before the comparison, so asking for a row past the end while already at the
    // end raises no BeforeScroll.
    panes_->clampPosition(newTop, newLeft);
    if (newTop == oldTop && newLeft == oldLeft)
        return true;
    bool cancel = false;
    emit BeforeScroll(oldTop, oldLeft, newTop, newLeft, cancel);
    if (cancel)
        return false;
    panes_->setScrollPosition(newTop, newLeft);
    return true;
}

void FlexGrid::ensureVisible(int row, int col) {
    refreshOutline();
    int top = 0, left = 0;
    panes_->positionShowing(row, col, top, left);
    scrollTo(top, left);
}

void FlexGrid::onUserScroll(int newTop, int newLeft, bool& accept) {
    bool cancel = false;
    emit BeforeScroll(panes_->topRow(), panes_->leftCol(), newTop, newLeft, cancel);
    accept = !cancel;
}

void FlexGrid::onPositionChanged(int oldTop, int oldLeft) {
    emit AfterScroll(oldTop, oldLeft, panes_->topRow(), panes_->leftCol());
}

// ---- navigation ----------------------------------------------------------

bool FlexGrid::navigableRow(int row) const {
    return row >= fixedRows_ && row < Rows() && !model_->storage().rowHidden(row);
}

bool FlexGrid::navigableCol(int col) const {
    return col >= fixedCols_ && col < Cols() && !model_->storage().column(col).hidden;
}

namespace {

// The index `delta` steps of allowed indexes away from `from` (as far as
// there are some), or `from`.
template <class Allowed>
int step(int from, int delta, int count, Allowed allowed) {
    // The start is not tested, so it may be -1 or count, and it comes back unchanged when no
    // allowed index is found.
    int to = from, moved = 0;
    const int dir = delta < 0 ? -1 : 1;
    // From 2 by 3 with index 4 hidden, 3, 5 and 6 are counted, giving 6; with a count of 6 the
    // walk ends early at 5.
    for (int i = from + dir; i >= 0 && i < count && moved < std::abs(delta); i += dir)
        if (allowed(i)) {
            to = i;
            ++moved;
        }
    return to;
}

} // namespace

int FlexGrid::stepRow(int from, int delta) const {
    return step(from, delta, Rows(), [this](int r) { return navigableRow(r); });
}

int FlexGrid::stepCol(int from, int delta) const {
    return step(from, delta, Cols(), [this](int c) { return navigableCol(c); });
}

} // namespace veltra::grid
