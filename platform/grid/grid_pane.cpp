#include "grid_pane.h"

#include "grid_delegate.h"
#include "grid_model.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>
#include <climits>
#include <vector>

namespace veltra::grid {

GridPane::GridPane(QWidget* parent, const GridDelegate& cells) : QTableView(parent), cells_(cells) {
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

void GridPane::rowSectionsChanged() {
    updateGeometries();
    viewport()->update();
}

void GridPane::updateGeometries() {
    QTableView::updateGeometries();
    applyOffsets();
}

namespace {

// The visual index range of a header that meets [from, to] (viewport
// coordinates).
bool visualRange(const QHeaderView* h, int from, int to, int& first, int& last) {
    if (h->count() == 0)
        return false;
    int a = h->visualIndexAt(from), b = h->visualIndexAt(to);
    if (a < 0 && b < 0) {
        // Both ends beyond the sections, or the area spans all of them.
        const int start = h->sectionViewportPosition(h->logicalIndex(0));
        if (std::max(from, to) < start)
            return false;
        if (std::min(from, to) > start + h->length() - h->offset())
            return false;
        a = 0;
        b = h->count() - 1;
    }
    if (a < 0)
        a = b < 0 ? 0 : (h->orientation() == Qt::Horizontal && h->isRightToLeft() ? h->count() - 1 : 0);
    if (b < 0)
        b = h->orientation() == Qt::Horizontal && h->isRightToLeft() ? 0 : h->count() - 1;
    first = std::min(a, b);
    last = std::max(a, b);
    return true;
}

// The viewport pixels from the first shown section of first..last to the
// last one's far edge; false when none of them shows.
bool paneShownSpan(const QHeaderView* h, int first, int last, int& from, int& to) {
    from = INT_MAX;
    to = INT_MIN;
    for (int i = first; i <= last; ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
            continue;
        const int at = h->sectionViewportPosition(i);
        from = std::min(from, at);
        to = std::max(to, at + h->sectionSize(i) - 1);
    }
    return from <= to;
}

} // namespace

void GridPane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QHeaderView* vh = verticalHeader();
    const QHeaderView* hh = horizontalHeader();
    const QColor background = palette().color(QPalette::Base);
    int r1, r2, c1, c2;
    if (!visualRange(vh, area.top(), area.bottom(), r1, r2) || !visualRange(hh, area.left(), area.right(), c1, c2)) {
        painter.fillRect(area, background);
        return;
    }
    CellPaintContext ctx = cells_.context(*this);
    ctx.textsWait = true;
    const bool merging = cells_.merging();
    // The views' rows are the grid's rows less those left out.
    const auto* rows = static_cast<const GridModel*>(model());
    // Merged runs are looked for over the rows in view, so that a cell is
    // drawn at one place whichever part of the view is painted.
    int shownFirst = 0, shownLast = -1;
    if (merging) {
        const QRect view = viewport()->rect();
        int v1, v2;
        if (visualRange(vh, view.top(), view.bottom(), v1, v2)) {
            shownFirst = rows->storageRow(std::min(vh->logicalIndex(v1), vh->logicalIndex(v2)));
            shownLast = rows->storageRow(std::max(vh->logicalIndex(v1), vh->logicalIndex(v2)));
        }
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor gridColor = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    std::vector<QLine> lines;
    // The cells' backgrounds of a row wait to be filled together where an
    // opaque line is drawn over the pixels between them: the lines of the
    // columns are taken in the first row.
    const bool fillsMayWait = cells_.gridLines() && gridColor.alpha() == 255 && !merging;
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (int vr = r1; vr <= r2; ++vr) {
        const int section = vh->logicalIndex(vr);
        if (vh->isSectionHidden(section))
            continue;
        const int y = vh->sectionViewportPosition(section), h = vh->sectionSize(section);
        const int row = rows->storageRow(section);
        if (h <= 0 || row < 0)
            continue;
        ctx.fillsWait = fillsMayWait && (vr == r1 || ctx.fillsWait);
        top = std::min(top, y);
        bottom = std::max(bottom, y + h - 1);
        lines.emplace_back(INT_MIN, y + h - 1, INT_MIN, y + h - 1); // x filled in below
        for (int vc = c1; vc <= c2; ++vc) {
            const int col = hh->logicalIndex(vc);
            if (hh->isSectionHidden(col))
                continue;
            const int x = hh->sectionViewportPosition(col), w = hh->sectionSize(col);
            if (w <= 0)
                continue;
            if (vr == r1) {
                left = std::min(left, x);
                right = std::max(right, x + w - 1);
                const int edge = isRightToLeft() ? x : x + w - 1;
                lines.emplace_back(edge, INT_MIN, edge, INT_MIN);
            }
            // A merged cell is drawn once, over its cells, after the lines.
            if (merging && cells_.mayMerge(row, col) &&
                !cells_.mergedRange(row, col, shownFirst, shownLast).single())
                continue;
            const QRect cell = isRightToLeft() ? QRect(x + 1, y, w - 1, h - 1) : QRect(x, y, w - 1, h - 1);
            cells_.paintCell(&painter, cell, row, col, ctx);
        }
    }
    cells_.drawWaitingTexts(&painter);
    if (top > bottom || left > right) {
        painter.fillRect(area, background);
        return;
    }
    // The background only where no cell is.
    const QRegion outside = QRegion(area) - QRegion(QRect(QPoint(left, top), QPoint(right, bottom)));
    for (const QRect& r : outside)
        painter.fillRect(r, background);
    // Grid lines as one-pixel fills: much cheaper than stroked lines.
    if (!cells_.gridLines())
        lines.clear();
    for (const QLine& l : lines) {
        if (l.x1() == INT_MIN)
            painter.fillRect(QRect(left, l.y1(), right - left + 1, 1), gridColor);
        else
            painter.fillRect(QRect(l.x1(), top, 1, bottom - top + 1), gridColor);
    }
    if (merging) {
        paintMergedCells(painter, area, r1, r2, c1, c2, shownFirst, shownLast, ctx, *rows);
        cells_.drawWaitingTexts(&painter);
    }
}

void GridPane::paintMergedCells(QPainter& painter, const QRect& area, int r1, int r2, int c1, int c2,
                                int shownFirst, int shownLast, const CellPaintContext& ctx, const GridModel& rows) {
    const QHeaderView* vh = verticalHeader();
    const QHeaderView* hh = horizontalHeader();
    std::vector<CellRange> drawn;
    for (int vr = r1; vr <= r2; ++vr) {
        const int section = vh->logicalIndex(vr);
        const int row = rows.storageRow(section);
        if (vh->isSectionHidden(section) || row < 0)
            continue;
        for (int vc = c1; vc <= c2; ++vc) {
            const int col = hh->logicalIndex(vc);
            if (hh->isSectionHidden(col) || !cells_.mayMerge(row, col))
                continue;
            const CellRange range = cells_.mergedRange(row, col, shownFirst, shownLast);
            if (range.single() || std::find(drawn.begin(), drawn.end(), range) != drawn.end())
                continue;
            drawn.push_back(range);
            // The merged cell's place: from its first shown row and column
            // to its last, less the grid lines at its far edges.
            int top, bottom, left, right;
            if (!paneShownSpan(vh, rows.viewRowAtOrAfter(range.row1), rows.viewRowAtOrAfter(range.row2 + 1) - 1, top,
                               bottom) ||
                !paneShownSpan(hh, range.col1, range.col2, left, right))
                continue;
            const QRect cell = isRightToLeft() ? QRect(QPoint(left + 1, top), QPoint(right, bottom - 1))
                                               : QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
            // Part of it lies outside what is painted now (one of its cells
            // changed): the rest is drawn too, once.
            const QRect shown = cell.intersected(viewport()->rect());
            if (!area.contains(shown))
                viewport()->update(shown);
            cells_.paintCell(&painter, cell, range.row1, range.col1, ctx);
        }
    }
}

void GridPane::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    const int row = static_cast<const GridModel*>(model())->storageRow(topLeft.row());
    if (cells_.merging() && (row < cells_.fixedRows() || topLeft.column() < cells_.fixedCols() ||
                             cells_.mayMerge(row, topLeft.column())))
        viewport()->update();
}

void GridPane::scrollTo(const QModelIndex&, ScrollHint) {}

void GridPane::keyboardSearch(const QString&) {}

} // namespace veltra::grid
