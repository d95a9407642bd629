/*
 * Paints grid cells and measures the width their contents need. paint turns a view row into a
 * storage row and passes it to paintCell, which layers background, outline box, picture, text or
 * check box, and finally border or focus mark. When the context lets fills or texts wait, they are
 * queued in text_, and paintCell flushes that queue before drawing what must lie on top.
 * leadingWidth has to reserve the same outline and picture slots that paintCell takes, since both
 * contentWidth overloads rely on it. Colours, selection and outline settings are read straight
 * from the grid.
 */
#include "grid_delegate.h"

#include "flex_grid.h"
#include "grid_model.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace veltra::grid {

namespace {

// The leading part of a rectangle, taken off it.
QRect takeLeading(QRect& area, int width, bool rtl) {
    // The width is cut to what is left, so the part never exceeds the area. QRect's right edge is
    // inclusive: taking 20 from columns 0-99 gives 0-19 and leaves 20-99, or right to left gives
    // 80-99 and leaves 0-79.
    width = std::min(width, area.width());
    QRect part;
    if (rtl) {
        part = QRect(area.right() - width + 1, area.top(), width, area.height());
        area.setRight(area.right() - width);
    } else {
        part = QRect(area.left(), area.top(), width, area.height());
        area.setLeft(area.left() + width);
    }
    return part;
}

// Shrinks to the height in proportion but never enlarges: 40 by 20 in a height of 10 becomes 20 by
// 10. The zero test prevents a division by zero when the height passed is negative.
QSize fitted(const QPixmap& pm, int height) {
    if (pm.height() <= height || pm.height() == 0)
        return pm.size();
    return QSize(pm.width() * height / pm.height(), height);
}

// Only the height is fitted, so a picture wider than its box sticks out on both sides.
void drawPicture(QPainter* p, const QRect& box, const QPixmap& pm) {
    const QSize s = fitted(pm, box.height());
    const QRect target(box.x() + (box.width() - s.width()) / 2, box.y() + (box.height() - s.height()) / 2,
                       s.width(), s.height());
    p->drawPixmap(target, pm);
}

void drawNodeBox(QPainter* p, const QRect& box, bool open, const QColor& color) {
    // The box is at most 9 pixels with a margin of one around it; below 5 there is no room for a
    // readable sign, and nothing is drawn.
    const int side = std::min({9, box.width() - 2, box.height() - 2});
    if (side < 5)
        return;
    const QRect r(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2, side, side);
    p->setPen(color);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    const int mid = r.top() + side / 2;
    p->drawLine(r.left() + 2, mid, r.right() - 2, mid);
    // The horizontal stroke alone is a minus for an open node; the vertical one makes it a plus.
    if (!open) {
        const int cx = r.left() + side / 2;
        p->drawLine(cx, r.top() + 2, cx, r.bottom() - 2);
    }
}

} // namespace

// Both are kept as references and must outlive the delegate.
GridDelegate::GridDelegate(const FlexGrid& grid, const GridModel& model) : grid_(grid), model_(model) {}

bool GridDelegate::inSelection(int row, int col) const {
    if (grid_.row_ < 0 || grid_.col_ < 0)
        return false;
    // The selection can extend either way from the current cell, so the ends are sorted: row_ 5
    // with rowSel_ 2 covers rows 2 to 5. The current cell itself is left out and keeps its normal
    // colours.
    const int r1 = std::min(grid_.row_, grid_.rowSel_), r2 = std::max(grid_.row_, grid_.rowSel_);
    const int c1 = std::min(grid_.col_, grid_.colSel_), c2 = std::max(grid_.col_, grid_.colSel_);
    if (r1 == r2 && c1 == c2)
        return false; // a single cell shows only as the current cell
    return row >= r1 && row <= r2 && col >= c1 && col <= c2 && !(row == grid_.row_ && col == grid_.col_);
}

int GridDelegate::leadingWidth(int row, int col, int height) const {
    const GridStorage& st = model_.storage();
    int width = 0;
    // One indent per level plus one for the node box, so level 2 takes three indents. Without
    // nodes in the grid the outline column is not indented.
    if (col == grid_.outlineCol_ && st.nodeCount() > 0)
        width += (st.level(row) + 1) * kIndent;
    if (const CellStyle* cs = st.style(row, col); cs && !cs->picture.isEmpty()) {
        const QPixmap pm = grid_.pictureFor(cs->picture);
        if (!pm.isNull())
            width += fitted(pm, height).width() + kPadding;
    }
    return width;
}

// The wait flags keep the defaults of the struct; a caller that batches its drawing sets them
// itself.
CellPaintContext GridDelegate::context(const QWidget& view) const {
    CellPaintContext ctx;
    ctx.font = view.font();
    ctx.direction = view.layoutDirection();
    ctx.palette = view.palette();
    return ctx;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    CellPaintContext ctx;
    ctx.font = option.font;
    ctx.direction = option.direction;
    ctx.palette = option.palette;
    // A negative storage row means there is nothing to paint for this index.
    if (const int row = model_.storageRow(index.row()); row >= 0)
        paintCell(painter, option.rect, row, index.column(), ctx);
}

void GridDelegate::paintCell(QPainter* painter, const QRect& rect, int r, int c, const CellPaintContext& ctx) const {
    const GridStorage& st = model_.storage();
    const CellStyle* cs = st.style(r, c);
    const bool fixed = r < model_.fixedRows() || c < model_.fixedCols();
    const bool current = r == grid_.row_ && c == grid_.col_;
    const bool selected = !fixed && inSelection(r, c);
    const bool rtl = ctx.direction == Qt::RightToLeft;
    const QPalette& pal = ctx.palette;

    // The selection colour wins over the cell's own colour, which wins over the colours of the
    // grid. Fixed cells never count as selected.
    const QColor& back = selected ? pal.color(QPalette::Highlight)
                         : cs && cs->back.isValid() ? cs->back
                         : fixed                    ? grid_.backColorFixed_
                                                    : grid_.backColor_;
    if (ctx.fillsWait)
        text_.fill(painter, rect, back);
    else
        painter->fillRect(rect, back);

    // A picture or a check box may be wider than its cell: the texts that
    // wait are drawn first, as they would have been.
    const bool outline = c == grid_.outlineCol_ && st.nodeCount() > 0;
    // Fixed cells of a Boolean column, such as its header, still show their text.
    const bool checkBox = !fixed && grid_.ColDataType(c) == DataTypeBoolean;
    if (ctx.textsWait && (outline || checkBox || (cs && !cs->picture.isEmpty())))
        text_.drawWaiting(painter);

    QRect content = rect.adjusted(kPadding, 0, -kPadding, 0);
    if (outline) {
        // The box's slot is taken even when no box is drawn, so texts of one level line up whether
        // or not their rows have children.
        takeLeading(content, st.level(r) * kIndent, rtl);
        const QRect box = takeLeading(content, kIndent, rtl);
        if (st.isNode(r) && grid_.hasChildren(r)) {
            const bool open = st.outlineState(r) == OutlineExpanded;
            const QPixmap pm = grid_.pictureFor(open ? grid_.nodeOpenPicture_ : grid_.nodeClosedPicture_);
            if (!pm.isNull())
                drawPicture(painter, box, pm);
            else
                drawNodeBox(painter, box, open, pal.color(QPalette::Dark));
        }
    }
    if (cs && !cs->picture.isEmpty()) {
        const QPixmap pm = grid_.pictureFor(cs->picture);
        if (!pm.isNull()) {
            // The same width and padding as in leadingWidth; change them together, or measured
            // columns no longer fit what is painted.
            const QRect box = takeLeading(content, fitted(pm, content.height()).width(), rtl);
            drawPicture(painter, box, pm);
            takeLeading(content, kPadding, rtl);
        }
    }

    const QString text = model_.displayText(r, c);
    if (checkBox) {
        // A Boolean cell is its check box, centred.
        QStyleOptionButton box;
        // Two pixels less than the cell's height, from 0 to 16: a height of 14 gives 12, a height
        // of 30 gives 16. Position and size come from the whole cell, not from what the outline or
        // picture left over.
        const int side = std::min(16, std::max(0, rect.height() - 2));
        box.rect = QRect(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
        box.state = QStyle::State_Enabled | (FlexGrid::isTicked(text) ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    } else if (!text.isEmpty() && content.width() > 0) {
        const QColor& fore = selected ? pal.color(QPalette::HighlightedText)
                             : cs && cs->fore.isValid() ? cs->fore
                             : fixed                    ? grid_.foreColorFixed_
                                                        : grid_.foreColor_;
        // Comparing first spares a painter state change when neighbouring cells share a colour.
        if (painter->pen().color() != fore)
            painter->setPen(fore);
        // A number reads left to right in either direction ("-12.50", not
        // "12.50-").
        const bool number = vb::IsNumeric(text);
        // visualAlignment mirrors left and right in a right-to-left layout. This is separate from
        // the reading direction passed below, so a number can sit on the mirrored side and still
        // read left to right.
        const Qt::Alignment align =
            QStyle::visualAlignment(ctx.direction, qtAlignment(model_.alignmentCode(r, c), number));
        // A border or the focus mark is drawn over the text: it is drawn
        // now.
        const bool drawnOver = (cs && cs->hasBorder) || (current && grid_.focusWithin_);
        text_.draw(painter, content, text, align, cs && cs->font ? *cs->font : ctx.font,
                   number ? Qt::LeftToRight : ctx.direction, ctx.textsWait && !drawnOver ? &rect : nullptr);
    }

    if (cs && cs->hasBorder) {
        const CellBorder& b = cs->border;
        if (ctx.textsWait)
            text_.drawWaiting(painter); // a wide border reaches the cells beside
        const QColor color = QColor::fromRgb(b.color);
        // A side of width 0 gives an empty rectangle and draws nothing. The +1 for right and
        // bottom follows from inclusive edges: with columns 0-99 and a width of 2, the fill starts
        // at 98.
        painter->fillRect(QRect(rect.left(), rect.top(), b.left, rect.height()), color);
        painter->fillRect(QRect(rect.right() - b.right + 1, rect.top(), b.right, rect.height()), color);
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), b.top), color);
        // A cell with a border of its own shows no focus mark.
        painter->fillRect(QRect(rect.left(), rect.bottom() - b.bottom + 1, rect.width(), b.bottom), color);
    } else if (current && grid_.focusWithin_) {
        // Fills still waiting would otherwise be painted over the focus mark later.
        if (ctx.fillsWait)
            text_.drawWaitingFills(painter);
        QPen pen(pal.color(QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so it is
        // reduced to stay inside the cell.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

bool GridDelegate::merging() const { return grid_.MergeCells() != MergeNever; }

bool GridDelegate::mayMerge(int row, int col) const { return grid_.mayMerge(row, col); }

CellRange GridDelegate::mergedRange(int row, int col, int first, int last) const {
    return grid_.mergedRange(row, col, first, last);
}

bool GridDelegate::gridLines() const { return grid_.GridLines() != GridNone; }

int GridDelegate::fixedRows() const { return model_.fixedRows(); }

int GridDelegate::fixedCols() const { return model_.fixedCols(); }

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A row with no storage row gets width 0 but still a full height. The height follows the
    // view's font, not a font set on the cell.
    const int row = model_.storageRow(index.row());
    const int width = row >= 0 ? contentWidth(row, index.column(), option.font) : 0;
    return QSize(width, option.fontMetrics.height() + 2 * kPadding);
}

// Measures with the cell's own font if it has one, since paintCell draws with it. One pixel is
// added to the sum: a text 40 wide with nothing before it needs 41 plus both paddings.
int GridDelegate::contentWidth(int row, int col, const QFont& gridFont) const {
    const CellStyle* cs = model_.storage().style(row, col);
    const QFontMetrics fm(cs && cs->font ? *cs->font : gridFont);
    return 2 * kPadding + leadingWidth(row, col, fm.height()) +
           fm.horizontalAdvance(model_.displayText(row, col)) + 1;
}

// For measuring many cells in a row: widths carries the text widths already found between calls
// and must have been built for gridFont. Cells with their own font bypass it, as the same text
// would have another width there.
int GridDelegate::contentWidth(int row, int col, const QFont& gridFont, TextWidths& widths, int widest) const {
    const CellStyle* cs = model_.storage().style(row, col);
    if (cs && cs->font)
        return contentWidth(row, col, gridFont);
    const QString text = model_.displayText(row, col);
    const int around = 2 * kPadding + leadingWidth(row, col, widths.height) + 1;
    // The result is meant for a running maximum. With widest 80, 10 around the text and an upper
    // bound of 65 for its digits, 75 cannot win, so 80 comes back unmeasured and nothing is
    // stored. A bound of 75 gives 85, so the text is measured and remembered.
    auto known = widths.known.constFind(text);
    if (known == widths.known.constEnd()) {
        // A column of record numbers holds as many texts as rows, each
        // different: only those that may be the widest are shaped.
        if (const std::optional<int> most = widths.digits.of(text); most && around + *most <= widest)
            return widest;
        known = widths.known.insert(text, widths.metrics.horizontalAdvance(text));
    }
    return around + *known;
}

} // namespace veltra::grid
