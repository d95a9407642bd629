#pragma once
// One pane of a grid: a QTableView that only draws. The grid shows its cells
// through four of them (fixed corner, fixed rows, fixed and frozen columns,
// scrollable body) over one model, and does all selecting, editing and
// scrolling itself; a pane never moves a current index, never edits, never
// scrolls on its own, and hands its mouse, wheel and tool-tip events to the
// grid.

#include <QTableView>

class QPainter;

namespace veltra::grid {

class GridDelegate;
class GridModel;
struct CellPaintContext;

class GridPane : public QTableView {
    Q_OBJECT
public:
    GridPane(QWidget* parent, const GridDelegate& cells);

    // The pane shows its cells from these pixel offsets (positions of the
    // first shown row and column, hidden sections counting zero).
    void setOffsets(int x, int y);
    // Rows were hidden, shown or resized with the row header's signals
    // blocked: the pane takes its new row sections as the signals would
    // have told it.
    void rowSectionsChanged();

protected:
    // Paints the cells in the dirty area and their grid lines in one pass,
    // without the per-cell item options of the stock view.
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString& search) override;
    // A changed fixed cell may join or leave a merged cell: the pane is
    // drawn again whole while cells merge.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void applyOffsets();
    // Draws each merged cell met in the painted rows and columns over its
    // cells, as one cell.
    void paintMergedCells(QPainter& painter, const QRect& area, int r1, int r2, int c1, int c2, int shownFirst,
                          int shownLast, const CellPaintContext& ctx, const GridModel& rows);

    const GridDelegate& cells_;
    int offsetX_ = 0;
    int offsetY_ = 0;
};

} // namespace veltra::grid
