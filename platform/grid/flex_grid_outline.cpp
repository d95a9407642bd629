// The grid's outline: node rows with a level and an open or closed state.
// A node owns the rows below it up to the next node of its level or a higher
// one; rows of a closed node are hidden in the views but keep their numbers
// and contents.
//
// With drawing off the outline's cells are not repainted one by one: drawing
// back on repaints everything, and the boxes of the cells would be worked out
// from the section positions all the same, which every inserted row makes the
// views count again from the first row.
//
// The rows a closed node hides are left out of the views (see GridModel): a
// tree of thousands of closed rows gives the views only the rows it shows,
// where hiding each row's section would cost the views a resize of it.

#include "flex_grid.h"

#include "grid_delegate.h"
#include "grid_model.h"
#include "grid_panes.h"
#include "vb/vb_values.h"

#include <QTimer>

#include <vector>

namespace veltra::grid {

bool FlexGrid::IsSubtotal(int row) const {
    checkRow(row);
    return model_->storage().isNode(row);
}

void FlexGrid::setIsSubtotal(int row, bool node) {
    checkRow(row);
    model_->storage().setNode(row, node);
    scheduleOutline();
    if (redraw_ != RedrawNone)
        panes_->updateCells(std::max(0, row - 1), outlineCol_, row, outlineCol_);
}

int FlexGrid::RowOutlineLevel(int row) const {
    checkRow(row);
    return model_->storage().level(row);
}

void FlexGrid::setRowOutlineLevel(int row, int level) {
    checkRow(row);
    model_->storage().setLevel(row, std::max(0, level));
    scheduleOutline();
    if (redraw_ != RedrawNone)
        panes_->updateCells(std::max(0, row - 1), outlineCol_, row, outlineCol_);
}

int FlexGrid::IsCollapsed(int row) const {
    checkRow(row);
    return model_->storage().outlineState(row);
}

void FlexGrid::setIsCollapsed(int row, int state) {
    checkRow(row);
    if (state < OutlineExpanded || state > OutlineCollapsed)
        throw vb::VbError(vb::InvalidProcedureCall);
    if (model_->storage().outlineState(row) == state)
        return;
    bool cancel = false;
    emit BeforeCollapse(row, state, cancel);
    if (cancel || row >= Rows())
        return;
    model_->storage().setOutlineState(row, state);
    scheduleOutline();
    refreshOutline();
    if (redraw_ != RedrawNone)
        panes_->updateCells(row, outlineCol_, row, outlineCol_);
}

void FlexGrid::Outline(int level) {
    bool cancel = false;
    emit BeforeCollapse(-1, level, cancel);
    if (cancel)
        return;
    GridStorage& st = model_->storage();
    for (int r = 0; r < st.rows(); ++r)
        if (st.isNode(r))
            st.setOutlineState(r, level < 0 || st.level(r) < level ? OutlineExpanded : OutlineCollapsed);
    scheduleOutline();
    refreshOutline();
    panes_->updateAll();
}

void FlexGrid::setOutlineCol(int col) {
    outlineCol_ = col;
    panes_->updateAll();
}

void FlexGrid::setNodeOpenPicture(const QString& key) {
    nodeOpenPicture_ = key;
    panes_->updateAll();
}

void FlexGrid::setNodeClosedPicture(const QString& key) {
    nodeClosedPicture_ = key;
    panes_->updateAll();
}

bool FlexGrid::hasChildren(int row) const {
    const GridStorage& st = model_->storage();
    const int next = subtotalPosition_ == 0 ? row - 1 : row + 1;
    if (row < 0 || row >= st.rows() || next < 0 || next >= st.rows() || !st.isNode(row))
        return false;
    return !(st.isNode(next) && st.level(next) <= st.level(row));
}

QRect FlexGrid::outlineBoxRect(int row) const {
    const_cast<FlexGrid*>(this)->refreshOutline();
    const GridStorage& st = model_->storage();
    if (outlineCol_ < 0 || outlineCol_ >= Cols() || !hasChildren(row) || st.rowHidden(row))
        return QRect();
    // As the cell is painted: its padding, a step per level, then the box.
    const QRect cell = panes_->cellRect(row, outlineCol_);
    const int from = GridDelegate::kPadding + st.level(row) * GridDelegate::kIndent;
    const int width = std::min(GridDelegate::kIndent, cell.width() - from - GridDelegate::kPadding);
    if (width <= 0)
        return QRect();
    const int left = RightToLeft() ? cell.right() + 1 - from - width : cell.left() + from;
    return QRect(left, cell.top(), width, cell.height());
}

bool FlexGrid::toggleNodeByUser(int row) {
    if (outlineBar_ == 0 || !hasChildren(row))
        return false;
    // A node shown to its subtotals counts as closed: it opens.
    setIsCollapsed(row, IsCollapsed(row) == OutlineExpanded ? OutlineCollapsed : OutlineExpanded);
    return true;
}

void FlexGrid::setSubtotalPosition(int position) {
    if (position == subtotalPosition_)
        return;
    subtotalPosition_ = position;
    scheduleOutline();
    panes_->updateAll();
}

void FlexGrid::scheduleOutline() {
    outlineDirty_ = true;
    if (outlineScheduled_)
        return;
    outlineScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        outlineScheduled_ = false;
        refreshOutline();
    });
}

void FlexGrid::refreshOutline() {
    if (!outlineDirty_)
        return;
    outlineDirty_ = false;
    GridStorage& st = model_->storage();
    struct Open {
        int level;
        int state;
    };
    std::vector<Open> owners; // the nodes that own the current row
    int closed = 0, subtotals = 0;
    // Nodes below their rows own the rows above them: the walk goes up.
    const bool upwards = subtotalPosition_ == 0;
    const int rows = st.rows();
    bool changed = false, quiet = false;
    for (int i = 0; i < rows; ++i) {
        const int r = upwards ? rows - 1 - i : i;
        const bool node = st.isNode(r);
        if (node) {
            while (!owners.empty() && owners.back().level >= st.level(r)) {
                closed -= owners.back().state == OutlineCollapsed;
                subtotals -= owners.back().state == OutlineSubtotals;
                owners.pop_back();
            }
        }
        // Walking up, the fixed rows above the first group belong to no node.
        const bool hidden = !(upwards && r < fixedRows_) && (closed > 0 || (!node && subtotals > 0));
        if (st.outlineHidden(r) != hidden) {
            model_->setOutlineHidden(r, hidden);
            changed = true;
            // The fixed rows stay in the views, which hide them.
            if (r < model_->leaveOutFrom() && r < model_->firstBehind()) {
                if (!quiet) {
                    quiet = true;
                    panes_->beginRowStates();
                }
                panes_->setRowHidden(r, st.rowHidden(r));
            }
        }
        if (node) {
            owners.push_back({st.level(r), st.outlineState(r)});
            closed += st.outlineState(r) == OutlineCollapsed;
            subtotals += st.outlineState(r) == OutlineSubtotals;
        }
    }
    if (quiet)
        panes_->endRowStates();
    // Rows left the views or came back: while drawing, the views learn it
    // now; else when drawing resumes.
    if (changed && model_->notifying())
        panes_->catchUp();
}

} // namespace veltra::grid
