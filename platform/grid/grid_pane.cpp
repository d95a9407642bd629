#include "grid_pane.h"

#include <QHeaderView>
#include <QScrollBar>

namespace veltra::grid {

GridPane::GridPane(QWidget* parent) : QTableView(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, false);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->hide();
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setHighlightSections(false);
    }
}

void GridPane::setOffsets(int x, int y) {
    offsetX_ = x;
    offsetY_ = y;
    applyOffsets();
}

void GridPane::applyOffsets() {
    // The pane's own scroll bars are never shown; their range is opened to
    // the whole length so any offset the grid asks for can be reached (the
    // grid lets the last rows scroll up to the top row of a page).
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(offsetX_, horizontalHeader()->length()));
    v->setRange(0, std::max(offsetY_, verticalHeader()->length()));
    h->setValue(offsetX_);
    v->setValue(offsetY_);
}

void GridPane::updateGeometries() {
    QTableView::updateGeometries();
    applyOffsets();
}

void GridPane::scrollTo(const QModelIndex&, ScrollHint) {}

void GridPane::keyboardSearch(const QString&) {}

} // namespace veltra::grid
