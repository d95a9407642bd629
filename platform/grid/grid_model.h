#pragma once
// The table model of a grid over its compact storage. Every change goes
// through here so the views hear of exactly what changed: a cell change is a
// dataChanged of that one cell, a range change one dataChanged of the range.
// Changes the views could not show are not announced at all: cells out of
// the grid's view window (the grid draws them fresh when they scroll in),
// and every cell while drawing is suspended or the view window is closed
// (the grid repaints all it shows when drawing resumes or the window opens).
// Rows inserted or removed while drawing is suspended are not announced one
// by one either: the views keep the row count they last heard of and learn
// the rest at once (catchUp), as rows added or removed at the end; whoever
// catches them up puts the rows' sizes and hidden states right from the
// first row that changed.
//
// Rows of a closed outline node are left out of the views altogether: the
// views' rows are the grid's rows less those (below the panes' fixed rows),
// so a tree of many closed rows costs the views only the rows it shows. The
// members below answer between the grid's rows and the views' ones; a left
// out row coming back or going is a change the views catch up with, as
// rows added or removed at the end.

#include "grid_storage.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>
#include <limits>
#include <vector>

namespace veltra::grid {

// Qt alignment flags of an alignment code; General by whether the text
// reads as a number.
Qt::Alignment qtAlignment(int code, bool isNumber);

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The picture key of a cell, under this role of data().
    static constexpr int PictureKeyRole = Qt::UserRole + 1;

    explicit GridModel(QObject* parent = nullptr);

    const GridStorage& storage() const { return storage_; }
    // Direct access for changes the caller announces itself (through
    // cellsChanged or the structural members below).
    GridStorage& storage() { return storage_; }

    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixed(int rows, int cols);

    void setRows(int count);
    void setCols(int count);
    void insertRow(int at);
    void removeRow(int at);
    void reorderRows(int first, const std::vector<int>& order);
    void moveColumn(int from, int to);
    // Rows put in or taken out all over the grid at once: the views learn
    // them in one catch-up, never row by row.
    void insertRows(const std::vector<int>& before);
    void removeSubtotalRows();

    // Whether rows changed that the views have not heard of.
    bool behind() const { return behind_; }
    // The first row the views have not heard of as it is now (past every
    // row when they are up to date): the rows above it are as they know.
    int firstBehind() const { return behind_ ? firstBehind_ : std::numeric_limits<int>::max(); }
    // Tells the views of the rows they have not heard of, as rows added or
    // removed at the end; the first row that changed since they last heard,
    // or -1 when they are up to date.
    int catchUp();

    // An outline's hidden state, set here rather than in the storage: a row
    // at or below leaveOutFrom() leaves the views or comes back.
    void setOutlineHidden(int row, bool hidden);
    // Rows above this one (the panes' fixed rows) stay in the views when
    // their outline hides them; the views hide them as sections.
    int leaveOutFrom() const { return leaveOutFrom_; }
    void setLeaveOutFrom(int row);
    // The views' rows as they are now (the views may not have heard yet).
    int viewRowCount() const;
    // The views' row of a grid row, -1 when it is left out.
    int viewRow(int row) const;
    // The views' row of a grid row or, left out, of the next row shown
    // (the views' row count past the last).
    int viewRowAtOrAfter(int row) const;
    // The grid row of a views' row, -1 past them.
    int storageRow(int viewRow) const;

    // Inline up to the announcement: a fill writes every cell through here,
    // mostly while no view could show the change.
    void setText(int row, int col, const QString& text) {
        const bool written = storage_.appendText(row, col, text);
        if (Q_LIKELY(written && !announcing()))
            return;
        finishText(row, col, text, written);
    }
    // A cell written now is announced to the views.
    bool announcing() const { return notifying_ && window_.open; }
    // Announces a change of the cells in the range (texts or formatting).
    void cellsChanged(int row1, int col1, int row2, int col2);

    // While off, cell changes are not announced.
    bool notifying() const { return notifying_; }
    void setNotifying(bool on) { notifying_ = on; }

    // The cells the views show: the fixed rows and the rows top..bottom,
    // the left columns and the columns left..right.
    struct ViewWindow {
        bool open = false;
        int fixedRows = 0, top = 0, bottom = -1;
        int leftCols = 0, left = 0, right = -1;
    };
    void setViewWindow(const ViewWindow& window) { window_ = window; }
    void closeViewWindow() { window_.open = false; }

    // The text as the cell shows it: the column format applied to the
    // scrollable cells.
    QString displayText(int row, int col) const;
    // Texts drawn in place of stored ones (the whole cell text matches).
    void setDisplayWords(QHash<QString, QString> words);
    const QHash<QString, QString>& displayWords() const { return displayWords_; }
    // The scrollable cells' texts as they are shown, where the grid keeps
    // them in another form (FlexGrid::setTextForms); as kept without one.
    QString shownText(int row, int col) const;
    void setShownForm(std::function<QString(const QString&)> shown);
    // The alignment code in force for a cell (its own, else its column's).
    int alignmentCode(int row, int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // setText's rest, out of line so the fill's case stays free of calls:
    // the write when the inline case did not take it, and the announcement.
    void finishText(int row, int col, const QString& text, bool written);
    // Keeps a structural change from the views while nothing is announced;
    // false when it is to be announced now.
    bool keepBehind(int firstChanged);
    // A dataChanged of the cell when the views show it.
    void announceCell(int row, int col);
    // The part of a range the views show; false when none.
    bool visiblePart(int& row1, int& col1, int& row2, int& col2) const;
    // Keeps the views from a change of their rows from firstChanged on,
    // even while changes are announced (a catch-up follows).
    void keepViewsBehind(int firstChanged);
    // The rows' map between the grid and the views, made again after a
    // change; none while no row is left out.
    void refreshViewRows() const;
    bool noRowLeftOut() const {
        refreshViewRows();
        return leftOut_ == 0;
    }
    // The outline-hidden rows among [first, last) of the storage.
    int outlineHiddenAmong(int first, int last) const;

    GridStorage storage_;
    ViewWindow window_;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool notifying_ = true;
    bool behind_ = false;
    int viewRows_ = 0;     // the rows the views know of while behind (the views' rows)
    int firstBehind_ = 0;  // the first row changed since
    QHash<QString, QString> displayWords_;
    std::function<QString(const QString&)> shownForm_;
    int outlineHiddenRows_ = 0; // rows whose outline hides them
    int leaveOutFrom_ = 0;
    mutable bool viewMapDirty_ = false;
    mutable int leftOut_ = 0;
    mutable std::vector<int> toView_; // per grid row: viewRowAtOrAfter
    mutable std::vector<int> toRow_;  // per views' row: its grid row
};

} // namespace veltra::grid
