#pragma once
// Draws the cells of a grid: background (fixed look, cell or grid colour,
// selection), outline indent and node picture, cell picture, text with its
// alignment, font and colour, cell border, and the focus mark of the current
// cell. It reads the grid's state; it never edits.

#include "cell_text.h"
#include "digit_text_bound.h"
#include "grid_types.h"
#include "text_width_cache.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPalette>

namespace veltra::grid {

class FlexGrid;
class GridModel;

// What every cell of one paint of a pane shares.
struct CellPaintContext {
    QFont font; // the pane's font
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPalette palette;
    // Plain texts inside their cells may wait to be drawn together
    // (drawWaitingTexts ends the pass).
    bool textsWait = false;
    // Cells' backgrounds may wait too (CellText::fill): the pane draws an
    // opaque grid line over every pixel between two cells of a row.
    bool fillsWait = false;
};

class GridDelegate : public QAbstractItemDelegate {
public:
    GridDelegate(const FlexGrid& grid, const GridModel& model);

    CellPaintContext context(const QWidget& view) const;
    // Paints one cell into rect (the cell less its grid lines).
    void paintCell(QPainter* painter, const QRect& rect, int row, int col, const CellPaintContext& context) const;
    // Draws the texts that wait (see CellPaintContext::textsWait).
    void drawWaitingTexts(QPainter* painter) const { text_.drawWaiting(painter); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Whether cells merge, whether a cell may, and the cells that show as
    // one with a cell (looked for within rows first to last).
    bool merging() const;
    bool mayMerge(int row, int col) const;
    CellRange mergedRange(int row, int col, int first, int last) const;
    // Whether the lines between cells are drawn.
    bool gridLines() const;
    int fixedRows() const;
    int fixedCols() const;

    // The width a cell's contents need (indent, pictures, text), in pixels.
    int contentWidth(int row, int col, const QFont& gridFont) const;
    // The widths of texts in the grid's font, each text shaped once for
    // the many cells that show it and for the sizings after (see
    // text_width_cache.h).
    struct TextWidths {
        explicit TextWidths(const QFont& gridFont)
            : metrics(gridFont), height(metrics.height()), known(text_width_cache::widthsFor(gridFont, metrics)),
              digits(gridFont) {}
        QFontMetrics metrics;
        int height;
        QHash<QString, int>& known;
        DigitTextBound digits;
    };
    // The same for many cells of one grid font, of which the widest is
    // wanted: a cell whose text of digits cannot need more than `widest`
    // answers `widest` without its text shaped.
    int contentWidth(int row, int col, const QFont& gridFont, TextWidths& widths, int widest = 0) const;

    static constexpr int kIndent = 16; // per outline level, and the node picture's place
    static constexpr int kPadding = 3;

private:
    bool inSelection(int row, int col) const;
    int leadingWidth(int row, int col, int height) const;

    const FlexGrid& grid_;
    const GridModel& model_;
    mutable CellText text_;
};

} // namespace veltra::grid
