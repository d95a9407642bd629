#pragma once
// The grid every list of the client is made of: the menu tree's outline, the
// input screens' record grids and the smaller tables. It keeps the members
// and events the system's code calls, addressed the same way: rows and
// columns count from 0 and include the fixed rows and columns; a row hidden
// by a collapsed outline node keeps its number and its contents.
//
// Geometry (widths, heights, positions, mouse coordinates) is in twips.
//
// The current cell changes only through the grid's events, whether code,
// keys or the mouse move it: BeforeRowColChange (which may cancel) →
// LeaveCell → (the change) → RowColChange → EnterCell. Keys arrive as
// KeyDown/KeyPress/KeyUp (KeyDownEdit/KeyPressEdit/KeyUpEdit while the cell
// editor is open) with Windows virtual-key codes and character codes passed
// by reference: a handler that sets the code to 0 swallows the key. Connect
// handlers directly (the default for objects of one thread) so the
// references reach them.
//
// Out-of-range rows and columns raise the language's subscript error
// (vb::VbError). When the grid shrinks under its current cell, the cell is
// moved into the grid silently (no events: the old cell no longer exists).

#include "field_row_table.h"
#include "grid_types.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QScrollBar;

namespace veltra::grid {

class GridModel;
class GridPanes;
class GridDelegate;
class GridCellEditor;

class FlexGrid : public QWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- structure ----
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);
    // Scrollable columns after the fixed ones that stay in view.
    int FrozenCols() const { return frozenCols_; }
    void setFrozenCols(int cols);
    // Scrollable rows after the fixed ones that stay in view.
    int FrozenRows() const { return frozenRows_; }
    void setFrozenRows(int rows);
    // A row inserted at index (appended when index is -1), its cells from the
    // tab-separated item text.
    void AddItem(const QString& item, int index = -1);
    // Empty rows put in at once, one before each of the given rows
    // (ascending, numbered as before the call; Rows appends): each row of
    // the grid moves once however many go in.
    void insertRowsBefore(const std::vector<int>& before);
    void RemoveItem(int row);

    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    int ColWidth(int col) const; // twips
    void setColWidth(int col, int twips); // -1: the default width
    int RowHeight(int row) const;         // twips
    void setRowHeight(int row, int twips); // -1: the default height
    bool RowHidden(int row) const;        // by a collapsed node or by code
    void setRowHidden(int row, bool hidden);

    // ---- scrolling and geometry ----
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    int BottomRow() const; // last row in view, partly shown included
    int RightCol() const;  // last column in view, partly shown included
    // Distance of a column's leading edge (a row's top) from the grid's
    // leading (top) edge; negative when scrolled partly out of view.
    int ColPos(int col) const;
    int RowPos(int row) const;
    // The rectangle of a cell in the grid's own coordinates (left, top,
    // width, height in twips), to place controls over cells; empty size for a
    // hidden row or column.
    QRect CellRect(int row, int col) const;
    bool RightToLeft() const;
    void setRightToLeft(bool rtl);
    // The grid's font is the widget font (setFont).

    // ---- content ----
    QString TextMatrix(int row, int col) const;
    // The cell's text itself, for loops that only read cells: no copy is
    // made. It stays valid until that cell or the grid's shape changes.
    const QString& cellText(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Rows 0 .. rows - 1 of the source's columns, one per column from
    // firstCol on, written as setTextMatrix writes them; the cells of both
    // grids asked for from memory some rows ahead.
    void copyColumnTexts(const FlexGrid& source, std::span<const int> sourceCols, int firstCol, int rows);
    // A row's texts as the grid keeps them, without a copy, for readers of
    // the whole grid (exports): the columns past the span's end are empty.
    // Good until the grid changes.
    std::span<const QString> rowTexts(int row) const;
    // The text of the current cell.
    QString Text() const;
    void setText(const QString& text);
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant& data);
    // Shows a field × row table: element (field, row) in cell
    // (FixedRows + row, FixedCols + field); Rows and Cols follow the table.
    void BindToArray(const FieldRowTable& table);
    void Clear(int where = ClearEverywhere, int what = ClearEverything);
    // The first row from startRow whose text in col equals text (compared
    // with or without letter case), or -1.
    int FindRow(const QString& text, int startRow, int col, bool caseSensitive = false) const;

    // ---- columns ----
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int ColDataType(int col) const;
    void setColDataType(int col, int type);
    QString ColFormat(int col) const;
    void setColFormat(int col, const QString& format);
    // A masked column draws each text as asterisks, one a character, and
    // its editor echoes asterisks; the texts themselves are kept.
    bool ColMasked(int col) const;
    void setColMasked(int col, bool masked);
    // "a|b|c" gives a drop-down list editor; a leading "|" ("|a|b") lets the
    // user also type a value. Every "|" separates items, so "|y|n|" offers
    // y, n and an empty item.
    QString ColComboList(int col) const;
    void setColComboList(int col, const QString& list);
    int ColSort(int col) const;
    void setColSort(int col, int sort);
    // Sorts the rows Row..RowSel (every scrollable row when the selection is
    // one row) by the columns Col..ColSel with the given SortSetting.
    void setSort(int sort);
    // What the last sort moved: element i is the row (numbered as before the
    // sort) that came to row lastSortFirstRow() + i; empty when it moved no
    // row. Readers keep tables beside the grid in the rows' order with it.
    const std::vector<int>& lastSortOrder() const { return lastSortOrder_; }
    int lastSortFirstRow() const { return lastSortFirstRow_; }
    // Moves column col to the place position, the columns between shifting
    // by one; texts, formatting, widths and settings travel with it.
    void setColPosition(int col, int position);
    // Whether the user may drag a scrollable column by its cell in a fixed
    // row to another place (AfterMoveColumn follows).
    bool AllowUserMoveColumns() const { return allowUserMoveColumns_; }
    void setAllowUserMoveColumns(bool on) { allowUserMoveColumns_ = on; }
    // Widths of the columns col1..col2 to fit their contents.
    void AutoSize(int col1, int col2 = -1);

    // ---- cells ----
    // A cell property by setting code (cell::Setting) over the range
    // (row1, col1)..(row2, col2) (row2/col2 -1: the single cell). Reading
    // gives the first cell's, colours as the cell shows them; colours are
    // set from a QColor or a colour number of the language.
    QVariant Cell(int setting, int row1, int col1, int row2 = -1, int col2 = -1) const;
    void setCell(int setting, int row1, int col1, const QVariant& value, int row2 = -1, int col2 = -1);
    int CellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int alignment);
    QString CellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QString& key);
    QColor CellBackColor(int row, int col) const; // the cell's own; invalid: none
    void setCellBackColor(int row, int col, const QColor& color);
    // The back colours of the rows row1..row2, colours[i] for column
    // firstCol + i (an invalid colour leaves that column as it is): one
    // change told for the block, as a screen paints the rows it adds.
    void setRowsBackColors(int row1, int row2, int firstCol, const QList<QColor>& colours);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    QString CellFontName(int row, int col) const;
    void setCellFontName(int row, int col, const QString& name);
    QFont CellFont(int row, int col) const;
    void setCellFont(int row, int col, const QFont& font);
    QVariant CellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant& data);
    QString TextDisplay(int row, int col) const;
    // Whole cell texts drawn as other texts (stored words shown in reading
    // order, say); the cells keep the stored texts. The editor shows a
    // list's items and the cell's text as they are drawn, and a drawn word
    // left in it goes back into the cell as the stored one (EditText gives
    // the stored word too, as handlers of the edit compare it).
    void setDisplayWords(const QHash<QString, QString>& words);
    // Scrollable cells that keep their texts in another form than the user
    // reads and types them: shown turns a kept text into what the cell
    // shows and what its editor opens with, kept turns what the user leaves
    // in the editor into the text the cell keeps. TextMatrix reads and
    // writes the kept form; TextDisplay and EditText give the shown one.
    // Empty functions: one form.
    void setTextForms(std::function<QString(const QString&)> shown, std::function<QString(const QString&)> kept);
    // Border of the selected cells: colour and widths in pixels of the outer
    // edges and of the lines between the cells; colour 0 and widths 0
    // remove it.
    void CellBorder(const QColor& color, int left, int top, int right, int bottom, int vertical, int horizontal);
    // The border of one cell (edges left, top, right, bottom), for readers.
    bool cellBorder(int row, int col, QColor* color = nullptr, int widths[4] = nullptr) const;

    // Pictures are kept and compared as keys; this source turns a key into
    // what is drawn.
    void setPictureSource(std::function<QPixmap(const QString&)> source);
    QPixmap pictureFor(const QString& key) const;

    // ---- merging ----
    // With any mode but MergeNever, neighbouring fixed cells of one text
    // show as one cell: along a fixed row marked by MergeRow, and down a
    // fixed column marked by MergeCol (the row first where both apply). With
    // MergeFree and MergeRestricted the data cells of a marked column merge
    // down the column too (see MergeSetting). Empty cells merge with none.
    // The cells keep their own texts; the merged cell shows the first one's
    // text and looks.
    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int mode);
    // The marks of rows and of columns.
    bool MergeRow(int row) const;
    bool MergeCol(int col) const;
    void setMergeRow(int row, bool merge);
    void setMergeCol(int col, bool merge);
    // The cells that show as one with the cell (the cell alone when it
    // merges with none).
    CellRange mergedRange(int row, int col) const;
    // The same, looked for from row first to row last only (a painter asks
    // for the rows it shows, not the whole of a long run).
    CellRange mergedRange(int row, int col, int first, int last) const;
    // Whether the cell may merge at all under the mode and the marks.
    bool mayMerge(int row, int col) const;

    // ---- grid lines (flex_grid_lines.cpp) ----
    int GridLines() const { return gridLines_; }
    void setGridLines(int style);

    // ---- grid colours ----
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& c);
    QColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(const QColor& c);
    QColor BackColorBkg() const { return backColorBkg_; } // beyond the last row and column
    void setBackColorBkg(const QColor& c);

    // ---- outline ----
    bool IsSubtotal(int row) const;
    void setIsSubtotal(int row, bool node);
    int RowOutlineLevel(int row) const;
    void setRowOutlineLevel(int row, int level);
    // OutlineState of a node row; changing it raises BeforeCollapse.
    int IsCollapsed(int row) const;
    void setIsCollapsed(int row, int state);
    // Nodes of a level below `level` open, the others close; -1 opens all.
    // Raises BeforeCollapse once with row -1 and the level as state.
    void Outline(int level);
    int OutlineCol() const { return outlineCol_; }
    void setOutlineCol(int col);
    QString NodeOpenPicture() const { return nodeOpenPicture_; }
    void setNodeOpenPicture(const QString& key);
    QString NodeClosedPicture() const { return nodeClosedPicture_; }
    void setNodeClosedPicture(const QString& key);
    // Whether the node row has rows under it (above it when the subtotal
    // rows go below their groups).
    bool hasChildren(int row) const;
    // 0 (the default): the outline's boxes only show, and the grid's owner
    // opens and closes its nodes. Any other value lets the user do it: a
    // click on a node's box, a double click on a node row, and + and - on
    // the current row open and close it.
    int OutlineBar() const { return outlineBar_; }
    void setOutlineBar(int bar) { outlineBar_ = bar; }
    // Where a node row's box is drawn, in pixels of the grid; empty for a
    // row that shows none.
    QRect outlineBoxRect(int row) const;

    // ---- subtotals ----
    // Subtotal rows over rows already in group order: one row per group of
    // the group column (a break wherever a column from the first
    // scrollable one to the group column changes; -1: one grand-total row),
    // flagged as an outline node, with the aggregate of the total column in
    // the format and the colours and bold over the row. The caption stands
    // in the group column (the grand total's in the first scrollable one):
    // the function's word, a blank and the group's value ("Total", "Percent",
    // "Count", "Average", "Max", "Min"; the grand total "Grand Total"), or
    // the caption given, with "%s" standing for the group's value.
    // Functions: 0 rows without a value, 1 removes every subtotal row,
    // 2 sum, 3 percent of the grand sum, 4 count of non-empty cells,
    // 5 average, 6 maximum, 7 minimum; empty and non-numeric cells count
    // for none but the count. A later call for a group column that has rows
    // fills those rows. The rows of one call go in at once.
    void Subtotal(int function, int groupOn = -1, int totalOn = -1, const QString& format = QString(),
                  const QColor& back = QColor(), const QColor& fore = QColor(), bool bold = false,
                  const QString& caption = QString());
    // 0: subtotal rows below their group, 1 (the default, as the menu tree
    // has its nodes) above; the outline's nodes own the rows on that side.
    int SubtotalPosition() const { return subtotalPosition_; }
    void setSubtotalPosition(int position);

    // ---- current cell, selection, editing ----
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    // Current cell (row, col) and selection to (rowSel, colSel); -1: same
    // as the current cell. Returns false when a handler cancelled the move.
    bool Select(int row, int col, int rowSel = -1, int colSel = -1);
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    int Editable() const { return editable_; }
    void setEditable(int mode) { editable_ = mode; }
    // Opens the cell editor on the current cell (whatever Editable says);
    // on a Boolean column it toggles the cell's check box instead.
    void EditCell();
    bool isEditing() const;
    // The item of the choice list the open editor shows (-1: a typed text
    // that is no item, or no list); once the editor closed, the one it
    // closed on. Setting it picks that item in the open editor.
    int ComboIndex() const;
    void setComboIndex(int index);
    // The picture key of the cell button (the editor of a column whose
    // choice list is "..." carries a button, which raises CellButtonClick);
    // empty: the plain button.
    QString CellButtonPicture() const { return cellButtonPicture_; }
    void setCellButtonPicture(const QString& key);
    // Whether a Boolean cell's text stands for a ticked box ("-1", any other
    // number but 0, "True").
    static bool isTicked(const QString& text);
    // Closes the open cell editor: its text goes into the cell (through
    // ValidateEdit and AfterEdit), or with cancel the cell stays as it was.
    // False when ValidateEdit kept the editor open.
    bool FinishEditing(bool cancel = false);
    // The editor's text while it is open, else the current cell's text.
    QString EditText() const;
    void setEditText(const QString& text);
    int EditMaxLength() const { return editMaxLength_; }
    void setEditMaxLength(int length); // 0: no limit
    int EditSelStart() const;
    void setEditSelStart(int start);
    int EditSelLength() const;
    void setEditSelLength(int length);
    QString ToolTipText() const { return toolTipText_; }
    void setToolTipText(const QString& text);
    bool ScrollTips() const { return scrollTips_; }
    void setScrollTips(bool on) { scrollTips_ = on; }
    QString ScrollTipText() const { return scrollTipText_; }
    void setScrollTipText(const QString& text) { scrollTipText_ = text; }
    int AllowUserResizing() const { return allowUserResizing_; }
    void setAllowUserResizing(int mode) { allowUserResizing_ = mode; }
    // 0 (or False) suspends drawing, any other value draws again.
    int Redraw() const { return redraw_; }
    void setRedraw(int mode);

    // The editor widget while a cell is edited (a QLineEdit or QComboBox).
    QWidget* editorWidget() const;
    // Whether the grid or its editor holds the keyboard focus.
    bool hasFocusWithin() const { return focusWithin_; }

signals:
    void BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol, bool& Cancel);
    void LeaveCell();
    void RowColChange();
    void EnterCell();
    void BeforeCollapse(int Row, int State, bool& Cancel);
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void KeyDownEdit(int Row, int Col, int& KeyCode, int Shift);
    void KeyPressEdit(int Row, int Col, int& KeyAscii);
    void KeyUpEdit(int Row, int Col, int& KeyCode, int Shift);
    void BeforeEdit(int Row, int Col, bool& Cancel);
    void StartEdit(int Row, int Col, bool& Cancel);
    void ChangeEdit();
    void ValidateEdit(int Row, int Col, bool& Cancel);
    void AfterEdit(int Row, int Col);
    // Before the focus leaves the grid; a cancel brings it back.
    void Validate(bool& Cancel);
    void MouseDown(int Button, int Shift, int X, int Y);
    void MouseMove(int Button, int Shift, int X, int Y);
    void MouseUp(int Button, int Shift, int X, int Y);
    void BeforeScroll(int OldTopRow, int OldLeftCol, int NewTopRow, int NewLeftCol, bool& Cancel);
    void AfterScroll(int OldTopRow, int OldLeftCol, int NewTopRow, int NewLeftCol);
    void BeforeScrollTip(int Row);
    void AfterUserResize(int Row, int Col);
    // The user dragged a column to a new place: Col is where it is now,
    // Position where it was.
    void AfterMoveColumn(int Col, int& Position);
    // The button of the edited cell was pressed.
    void CellButtonClick(int Row, int Col);
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class GridDelegate;

    // structure helpers (flex_grid.cpp); the checks are called directly
    // inside the library (every cell a fill writes passes one)
    Q_DECL_HIDDEN void checkRow(int row) const;
    Q_DECL_HIDDEN void checkCol(int col) const;
    Q_DECL_HIDDEN void checkCell(int row, int col) const;
    void structureChanged();
    void rowsChanged(int first, int count);
    void clampCurrentCell();
    void applyFrozenArea();
    int defaultRowHeightPixels() const;
    void applyDefaultRowHeight();
    void applyColumn(int col);
    void applyAllColumns();
    int leftColumns() const;
    int topRows() const;

    // cells (flex_grid_cells.cpp)
    template <class Change>
    void changeStyles(int row1, int col1, int row2, int col2, Change change);
    void normaliseRange(int& row1, int& col1, int& row2, int& col2) const;

    // outline (flex_grid_outline.cpp)
    void refreshOutline();
    void scheduleOutline();
    // A node the user opens or closes; false for a row that is none.
    bool toggleNodeByUser(int row);

    // current cell and scrolling (flex_grid_current.cpp)
    // bringIntoView: the new cell is scrolled into view before the change
    // is told, so that a handler reads the view it will show.
    bool moveCurrent(int row, int col, int rowSel, int colSel, bool bringIntoView = false);
    void setSelection(int rowSel, int colSel);
    void repaintSelection(int row, int col, int rowSel, int colSel);
    bool scrollTo(int topRow, int leftCol);
    void ensureVisible(int row, int col);
    bool navigableRow(int row) const;
    bool navigableCol(int col) const;
    int stepRow(int from, int delta) const;
    int stepCol(int from, int delta) const;
    void onUserScroll(int newTop, int newLeft, bool& accept);
    void onPositionChanged(int oldTop, int oldLeft);

    // keys and mouse (flex_grid_input.cpp)
    void handleKeyPress(QKeyEvent* e);
    void defaultKeyAction(int keyCode, int shift);
    bool viewportEvent(QWidget* viewport, QEvent* e);
    bool mouseEvent(QWidget* viewport, QMouseEvent* e);
    void mouseLocation(QWidget* viewport, const QPoint& pos, QPoint& gridPos);
    int resizeColumnAt(const QPoint& gridPos) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    bool within(const QWidget* w) const;

    // editing (flex_grid_edit.cpp)
    // Opens the editor on the current cell: with the typed text, or (typed
    // false) with the cell's own text as it is shown.
    bool beginEdit(const QString& text, bool typed);
    void placeEditor();
    bool finishEdit(bool commit);
    bool editorKeyEvent(QKeyEvent* e);
    QStringList comboItems(int col, bool* editable) const;

    std::unique_ptr<GridModel> model_;
    std::unique_ptr<GridDelegate> delegate_;
    GridPanes* panes_ = nullptr;
    std::unique_ptr<GridCellEditor> editor_;
    std::function<QPixmap(const QString&)> pictureSource_;
    std::function<QString(const QString&)> keptForm_;

    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int frozenCols_ = 0;
    int frozenRows_ = 0;
    std::vector<int> lastSortOrder_;
    int lastSortFirstRow_ = 0;
    int row_ = -1, col_ = -1, rowSel_ = -1, colSel_ = -1;
    int mouseRow_ = -1, mouseCol_ = -1;
    int editable_ = EditNone;
    int editMaxLength_ = 0;
    int redraw_ = RedrawDirect;
    int outlineCol_ = 0;
    int subtotalPosition_ = 1;
    int outlineBar_ = 0;
    int allowUserResizing_ = ResizeColumns;
    bool scrollTips_ = false;
    bool focusWithin_ = false;
    bool refocusing_ = false;
    bool outlineDirty_ = false;
    bool outlineScheduled_ = false;
    QString toolTipText_;
    QString scrollTipText_;
    QString nodeOpenPicture_;
    QString nodeClosedPicture_;
    QColor backColor_, foreColor_, backColorFixed_, foreColorFixed_, backColorBkg_;

    // mouse state
    int pressButton_ = 0;
    int resizingCol_ = -1;
    int resizeStartX_ = 0, resizeStartWidth_ = 0;
    bool selecting_ = false;
    bool allowUserMoveColumns_ = false;
    int movingCol_ = -1;

    // merging (flex_grid_merge.cpp)
    int mergeCells_ = MergeNever;
    std::vector<bool> mergeRows_, mergeCols_;
    int gridLines_ = GridFlat;

    int lastComboIndex_ = -1;
    // While the editor is open: the drawn words it shows for the cell's own
    // (display words), to keep the cell's word when the user leaves one.
    QHash<QString, QString> editWords_;
    QString cellButtonPicture_;
};

} // namespace veltra::grid
