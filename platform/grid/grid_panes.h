#pragma once
// The four panes of a grid and its two scroll bars: their places in the grid
// widget (mirrored in a right-to-left grid), the row heights, column widths
// and hidden rows and columns they share, and the scroll position, kept as
// the first scrollable row and column in view. Scrolling goes by whole rows
// and columns; the last page may leave room below the last row so any row
// can become the top row.
//
//   corner | fixed rows          (fixed rows × fixed and frozen columns,
//   -------+-------------         fixed rows × scrollable columns,
//   frozen | body                 scrollable rows × fixed and frozen columns,
//                                 scrollable rows × scrollable columns)

#include "scroll_axis.h"

#include <QObject>
#include <QRect>

#include <array>
#include <vector>

class QScrollBar;
class QWidget;

namespace veltra::grid {

class GridDelegate;
class GridModel;
class GridPane;

class GridPanes : public QObject {
    Q_OBJECT
public:
    enum Kind { Corner, Top, Left, Body };

    GridPanes(QWidget* host, GridModel* model, GridDelegate* delegate);

    GridPane* pane(Kind kind) const { return panes_[kind]; }
    const std::array<GridPane*, 4>& panes() const { return panes_; }
    QScrollBar* verticalBar() const { return vbar_; }
    QScrollBar* horizontalBar() const { return hbar_; }

    // Rows 0..fixedRows-1 and columns 0..leftCols-1 stay in view.
    void setFrozenArea(int fixedRows, int leftCols);
    void setDefaultRowHeight(int pixels);
    void setDefaultColumnWidth(int pixels);
    void setRowHeight(int row, int pixels);
    void setColumnWidth(int col, int pixels);
    void setColumnHidden(int col, bool hidden);
    void setRowHidden(int row, bool hidden);
    // After count rows were inserted at first (or removed from it).
    void rowsChanged(int first, int count);

    // Whether the grid is shown (changes out of sight are not announced).
    void setShown(bool shown);

    // The layout is brought up to date before any answer below.
    void invalidate();
    void ensureLayout() const;
    // The views learn of the rows inserted and removed while drawing was off
    // (see GridModel::catchUp): row heights and hidden states are put right
    // from the first row that changed. Every member that reads or sets a
    // row of the views does this first.
    void catchUp();
    // Brackets many rows' hidden states put right at once (a catch-up, an
    // outline opened or closed): each section a view hides is a resize with
    // its signal and, while the view draws, a repaint box worked out from
    // the section positions, which every resize makes the header count
    // again from the first row. Between these the panes' row headers are
    // kept quiet and undrawn, and the panes take their new rows once at the
    // end. Calls nest; a pane whose rows did not change is left alone.
    void beginRowStates();
    void endRowStates();

    int topRow() const;
    int leftCol() const;
    int bottomRow() const;
    int rightCol() const;
    // Moves the view so the rows and columns given come first (clamped to
    // the scroll range); reports the move through positionChanged.
    void setScrollPosition(int topRow, int leftCol);
    // The position setScrollPosition would reach for these rows and columns.
    void clampPosition(int& topRow, int& leftCol) const;
    // The top row and left column that bring a cell into view with the
    // least movement.
    void positionShowing(int row, int col, int& topRow, int& leftCol) const;
    // Rows fully in view from the top row.
    int rowsPerPage() const;
    // Pixel positions of a row's top and a column's leading edge from the
    // top and leading edges of the grid.
    int rowPosition(int row) const;
    int colPosition(int col) const;

    // Pixels in the host's coordinates.
    QRect cellRect(int row, int col) const;
    // The cell under a point of the host; false outside the cells.
    bool cellAt(const QPoint& hostPos, int& row, int& col) const;
    // The pane that shows a cell.
    GridPane* paneOf(int row, int col) const { return panes_[kindOf(row, col)]; }
    // The pane under a point of the host, or nullptr.
    GridPane* paneAt(const QPoint& hostPos) const;

    // Repaints the cells of a range wherever they show.
    void updateCells(int row1, int col1, int row2, int col2) const;
    void updateAll() const;

signals:
    // The user works a scroll bar; clear accept to refuse the move.
    void userScroll(int newTopRow, int newLeftCol, bool& accept);
    void positionChanged(int oldTopRow, int oldLeftCol);
    // The user drags the vertical bar's slider to a row.
    void sliderAtRow(int row);
    // The panes were placed and sized anew.
    void laidOut();

private:
    Kind kindOf(int row, int col) const;
    // A row's top in a pane's viewport.
    int rowY(const GridPane* p, int row) const;
    // Whether a pane keeps the scrollable rows' hidden states: the left pane
    // not while it shows no columns (nothing reads its rows then; a grid
    // without fixed columns would hide every closed row twice). It takes
    // them all when it starts showing columns.
    bool keepsRowStates(Kind k) const;
    // Within beginRowStates, before a pane's row header changes: the pane
    // stops drawing and its row header's signals are held until the end.
    void quietRows(Kind k);
    void applyRowState(int row, bool size);
    void layout();
    void rebuildVisible();
    void applyBars();
    void applyOffsets();
    void openViewWindow();
    void onBarAction(QScrollBar* bar);
    void onBarValue();
    bool rtl() const;

    QWidget* host_;
    GridModel* model_;
    std::array<GridPane*, 4> panes_{};
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    std::array<QRect, 4> rects_{};

    int fixedRows_ = 0;
    int leftCols_ = 0;
    ScrollAxis rows_; // the scrollable rows shown; first(): the top row
    ScrollAxis cols_;
    bool dirty_ = true;
    bool shown_ = false;
    bool syncing_ = false;
    bool layoutPending_ = false;
    bool rowSizesSet_ = false; // a row section was given a size of its own
    int rowStatesDepth_ = 0;
    // Per pane, within beginRowStates: its row header changed (and was
    // quieted), it drew before, its header's signals were blocked before.
    std::array<bool, 4> rowStatesTouched_{};
    std::array<bool, 4> rowStatesUndrawn_{};
    std::array<bool, 4> rowStatesBlocked_{};
};

} // namespace veltra::grid
