// Keys, mouse and focus of the grid. The panes hand their viewport events
// here; the grid raises its events first and acts only on what the handlers
// leave it (a key code set to 0 is swallowed whole).

#include "flex_grid.h"

#include "geometry/twips.h"
#include "grid_cell_editor.h"
#include "grid_keys.h"
#include "grid_model.h"
#include "grid_pane.h"
#include "grid_panes.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

namespace veltra::grid {

namespace {

// Takes a set of buttons, so it serves both the one button of a press and all those held during a
// move, whose codes are combined. Other buttons give 0.
int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= LeftButton;
    if (buttons & Qt::RightButton)
        code |= RightButton;
    if (buttons & Qt::MiddleButton)
        code |= MiddleButton;
    return code;
}

// Pixels on either side of a column's edge that still grab it.
constexpr int kResizeMargin = 3;
constexpr int kWheelRows = 3;

} // namespace

bool FlexGrid::within(const QWidget* w) const {
    // Popups (a combo box's list) are windows of their own: walk the parents
    // across window borders.
    for (; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

// The grid, its editor and their popups count as one holder of the focus: moving between them
// leaves focusWithin_ as it is and raises no event.
void FlexGrid::onFocusChanged(QWidget*, QWidget* now) {
    // A window that loses activation keeps its focus widget: no change.
    if (!now)
        return;
    const bool nowWithin = within(now);
    if (nowWithin == focusWithin_)
        return;
    if (nowWithin) {
        focusWithin_ = true;
        repaintSelection(row_, col_, rowSel_, colSel_);
        emit GotFocus();
        return;
    }
    // While a refused Validate waits for the focus to come back, further focus changes outside the
    // grid do not raise Validate again.
    if (refocusing_)
        return;
    bool cancel = false;
    emit Validate(cancel);
    if (cancel) {
        refocusing_ = true;
        // The focus is taken back from the event loop, after the current change has run its
        // course. focusWithin_ stayed true, so the return raises no GotFocus.
        QTimer::singleShot(0, this, [this] {
            refocusing_ = false;
            if (QWidget* w = editor_->widget())
                w->setFocus(Qt::OtherFocusReason);
            else
                setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    // The edit is settled before LostFocus, so a LostFocus handler finds an accepted text already
    // in the cell.
    finishEdit(true);
    focusWithin_ = false;
    repaintSelection(row_, col_, rowSel_, colSel_);
    emit LostFocus();
}

bool FlexGrid::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (toolTipText_.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTipText_, this);
        return true;
    }
    return QWidget::event(e);
}

// Returning true keeps the event from the watched widget. Events of the editor go to the edit
// events, those of a pane's viewport to viewportEvent.
bool FlexGrid::eventFilter(QObject* watched, QEvent* e) {
    if (editor_->owns(watched)) {
        if (e->type() == QEvent::KeyPress)
            return editorKeyEvent(static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A held key repeats its release as well; just the real one raises KeyUpEdit.
            if (k->isAutoRepeat())
                return false;
            int code = virtualKey(*k);
            emit KeyUpEdit(editor_->row(), editor_->col(), code, shiftMask(k->modifiers()));
            return code == 0;
        }
        return false;
    }
    for (GridPane* p : panes_->panes())
        if (watched == p->viewport())
            return viewportEvent(p->viewport(), e);
    return QWidget::eventFilter(watched, e);
}

bool FlexGrid::viewportEvent(QWidget* viewport, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return mouseEvent(viewport, static_cast<QMouseEvent*>(e));
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        refreshOutline();
        const QPoint delta = w->angleDelta();
        // One notch is 120, and the division comes first, so whole notches count: -120 gives 3
        // rows down, 240 gives 6 rows up.
        const int rows = -delta.y() / 120 * kWheelRows;
        const int cols = (RightToLeft() ? delta.x() : -delta.x()) / 120;
        // The steps pass over hidden rows and columns, so these use up none of the distance.
        if (rows != 0 || cols != 0)
            scrollTo(stepRow(TopRow(), rows), stepCol(LeftCol(), cols));
        // Taken even when nothing moved, so the view does not scroll by itself past BeforeScroll.
        return true;
    }
    case QEvent::ToolTip: return event(e);
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: return true;
    default: return false;
    }
}

// Gives the column whose trailing edge is within kResizeMargin of the point, or -1. Just the fixed
// rows offer an edge to grab.
int FlexGrid::resizeColumnAt(const QPoint& gridPos) const {
    int row = -1, col = -1;
    if (!panes_->cellAt(gridPos, row, col) || row >= fixedRows_)
        return -1;
    // With an edge at x = 100, a point at 98 finds the column directly. A point at 103 lies in the
    // next column, so the second probe looks at 99, still inside the column before; that is why
    // the shift is the margin plus 1.
    const bool rtl = RightToLeft();
    // The trailing edge of the column under the point, or of the one just
    // before it.
    for (int shift : {0, rtl ? kResizeMargin + 1 : -(kResizeMargin + 1)}) {
        int r = -1, c = -1;
        if (!panes_->cellAt(gridPos + QPoint(shift, 0), r, c))
            continue;
        const QRect rect = panes_->cellRect(r, c);
        // QRect::right() is the last pixel inside the rectangle, so the edge is one further; right
        // to left, the trailing edge is the left one.
        const int edge = rtl ? rect.left() : rect.right() + 1;
        if (std::abs(gridPos.x() - edge) <= kResizeMargin)
            return c;
    }
    return -1;
}

bool FlexGrid::mouseEvent(QWidget* viewport, QMouseEvent* e) {
    const QPoint gridPos = viewport->mapTo(this, e->position().toPoint());
    int row = -1, col = -1;
    panes_->cellAt(gridPos, row, col);
    // Stored before the events below, so their handlers find the cell of this very event.
    mouseRow_ = row;
    mouseCol_ = col;
    const int x = twips::fromPixels(gridPos.x()), y = twips::fromPixels(gridPos.y());
    const int shift = shiftMask(e->modifiers());
    const bool scrollable = row >= fixedRows_ && col >= fixedCols_;

    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        // A press in the cell being edited leaves the focus with its editor.
        if (!focusWithin_ || (editor_->isOpen() && !(row == editor_->row() && col == editor_->col())))
            setFocus(Qt::MouseFocusReason);
        const int button = buttonCode(e->button());
        pressButton_ = button;
        emit MouseDown(button, shift, x, y);
        if (button != LeftButton)
            return true;
        // The order decides who gets the press: the outline box, then a column edge, then a column
        // move, and last the selection.
        if (outlineBar_ != 0 && row >= 0 && outlineBoxRect(row).contains(gridPos) && toggleNodeByUser(row))
            return true;
        resizingCol_ = allowUserResizing_ == ResizeColumns ? resizeColumnAt(gridPos) : -1;
        if (resizingCol_ >= 0) {
            // The start point and width are kept so that every move works out the width from the
            // whole distance, and rounding to twips does not add up.
            resizeStartX_ = gridPos.x();
            resizeStartWidth_ = twips::toPixels(ColWidth(resizingCol_));
            return true;
        }
        if (allowUserMoveColumns_ && row >= 0 && row < fixedRows_ && col >= fixedCols_) {
            movingCol_ = col;
            return true;
        }
        if (scrollable && navigableRow(row) && navigableCol(col)) {
            // Shift moves the far end and leaves the current cell, so no row or column events go
            // out.
            if ((shift & ShiftKey) && row_ >= 0) {
                setSelection(row, col);
            } else if (moveCurrent(row, col, row, col)) {
                ensureVisible(row, col);
                // Reached when the move was accepted, so a refused one starts no drag. The current
                // cell is compared again below because a handler may have moved it on.
                selecting_ = true;
                // A check box answers a single click.
                if (editable_ != EditNone && row == row_ && col == col_ && ColDataType(col) == DataTypeBoolean)
                    beginEdit(TextMatrix(row_, col_), false);
            }
        }
        return true;
    }
    case QEvent::MouseMove: {
        emit MouseMove(buttonCode(e->buttons()), shift, x, y);
        if (resizingCol_ >= 0) {
            // Started at x = 200 with width 80, a pointer at 230 gives 110 pixels, and one at 100
            // would give -20 and is held at 0. Right to left, dragging to the left widens.
            const int delta = RightToLeft() ? resizeStartX_ - gridPos.x() : gridPos.x() - resizeStartX_;
            setColWidth(resizingCol_, twips::fromPixels(std::max(0, resizeStartWidth_ + delta)));
            return true;
        }
        // Over fixed cells the selection keeps its last far end.
        if (selecting_ && (e->buttons() & Qt::LeftButton) && scrollable && row_ >= 0)
            setSelection(row, col);
        if (allowUserResizing_ == ResizeColumns)
            viewport->setCursor(resizeColumnAt(gridPos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const int button = buttonCode(e->button());
        emit MouseUp(button, shift, x, y);
        if (movingCol_ >= 0) {
            // Cleared before the events go out, so a handler that causes further mouse events
            // finds no move pending.
            int from = std::exchange(movingCol_, -1);
            // Dropping the column on itself or on a fixed column changes nothing.
            if (button == LeftButton && col >= fixedCols_ && col != from) {
                setColPosition(from, col);
                emit AfterMoveColumn(col, from);
            }
        } else if (resizingCol_ >= 0) {
            const int resized = resizingCol_;
            resizingCol_ = -1;
            // The row is -1 because it is a column that was resized.
            emit AfterUserResize(-1, resized);
        } else if (button == LeftButton && pressButton_ == LeftButton) {
            emit Click();
        }
        selecting_ = false;
        // The second press of a double click arrives as MouseButtonDblClick and leaves this at 0,
        // so its release raises MouseUp but no second Click.
        pressButton_ = 0;
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        if (buttonCode(e->button()) != LeftButton)
            return true;
        emit DblClick();
        // The box answers each click itself; elsewhere on a node row the
        // double click opens or closes it.
        if (outlineBar_ != 0 && row >= 0 && !outlineBoxRect(row).contains(gridPos) && toggleNodeByUser(row))
            return true;
        // The second click of a check box toggles it as the first did.
        if (editable_ != EditNone && row == row_ && col == col_ && scrollable && ColDataType(col) == DataTypeBoolean)
            beginEdit(TextMatrix(row_, col_), false);
        else if (editable_ == EditKeyboardMouse && row == row_ && col == col_ && scrollable && !editor_->isOpen())
            beginEdit(TextMatrix(row_, col_), false);
        return true;
    }
    default: return false;
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* e) { handleKeyPress(e); }

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat())
        return;
    int code = virtualKey(*e);
    emit KeyUp(code, shiftMask(e->modifiers()));
}

void FlexGrid::handleKeyPress(QKeyEvent* e) {
    int code = virtualKey(*e);
    const int shift = shiftMask(e->modifiers());
    emit KeyDown(code, shift);
    if (code == 0)
        return;
    // On a node with rows of its own, plus and minus open and close it; they raise no KeyPress and
    // start no edit.
    if (outlineBar_ != 0 && row_ >= 0 && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus) &&
        !editor_->isOpen() && hasChildren(row_)) {
        const int wanted = e->key() == Qt::Key_Plus ? OutlineExpanded : OutlineCollapsed;
        if (IsCollapsed(row_) != wanted)
            setIsCollapsed(row_, wanted);
        return;
    }
    int ascii = characterCode(*e);
    if (ascii != 0) {
        // The handler may change the character: 97 turned into 65 opens the editor with "A"
        // instead of "a", and 0 drops the key.
        emit KeyPress(ascii);
        if (ascii == 0)
            return;
        const bool typing = ascii >= 32 || ascii == VkReturn || ascii == VkBack;
        if (typing && editable_ != EditNone && row_ >= fixedRows_ && col_ >= fixedCols_ && row_ >= 0 &&
            col_ >= 0 && !editor_->isOpen()) {
            // Return opens the cell's own text, Backspace an empty editor, and a character
            // replaces the text with itself.
            const QString text = ascii == VkReturn ? TextMatrix(row_, col_)
                                 : ascii == VkBack ? QString()
                                                   : QString(characterOf(ascii));
            beginEdit(text, ascii != VkReturn);
            // The key is used up even if a handler refused the edit.
            return;
        }
    }
    defaultKeyAction(code, shift);
}

// Also called by editorKeyEvent once an edit is committed, so that Up, Down and the page keys
// leave the cell and move on.
void FlexGrid::defaultKeyAction(int keyCode, int shift) {
    // The steps below skip hidden rows, so pending outline changes must be applied first.
    refreshOutline();
    if (Rows() == 0 || Cols() == 0)
        return;
    const bool ctrl = shift & CtrlKey;
    const bool extend = (shift & ShiftKey) && row_ >= 0;
    const bool rtl = RightToLeft();
    // Each walk starts just outside the data cells, so the first or last of them is itself tested.
    // If none is navigable the start comes back, and the navigable checks below reject it.
    auto firstRow = [this] { return stepRow(fixedRows_ - 1, 1); };
    auto lastRow = [this] { return stepRow(Rows(), -1); };
    auto firstCol = [this] { return stepCol(fixedCols_ - 1, 1); };
    auto lastCol = [this] { return stepCol(Cols(), -1); };
    // With Shift the far end of the selection travels and the current cell stays.
    int r = extend ? rowSel_ : row_;
    int c = extend ? colSel_ : col_;
    if (row_ < 0 || col_ < 0) {
        r = firstRow();
        c = firstCol();
        if (!navigableRow(r) || !navigableCol(c))
            return;
    }
    switch (keyCode) {
    case VkUp: r = stepRow(r, -1); break;
    case VkDown: r = stepRow(r, 1); break;
    // A page counts navigable rows and stops at the last one: with 10 to a page and 4 left, Page
    // Down moves 4.
    case VkPrior: r = stepRow(r, -panes_->rowsPerPage()); break;
    case VkNext: r = stepRow(r, panes_->rowsPerPage()); break;
    case VkLeft: c = stepCol(c, rtl ? 1 : -1); break;
    case VkRight: c = stepCol(c, rtl ? -1 : 1); break;
    case VkHome:
        c = firstCol();
        if (ctrl)
            r = firstRow();
        break;
    case VkEnd:
        c = lastCol();
        if (ctrl)
            r = lastRow();
        break;
    // F2 edits the current cell, not the far end of a selection, and returns before anything can
    // move.
    case VkF2:
        if (editable_ != EditNone && row_ >= fixedRows_ && col_ >= fixedCols_ && row_ >= 0 && col_ >= 0)
            beginEdit(TextMatrix(row_, col_), false);
        return;
    default: return;
    }
    // A step that found nothing gives back its start, which may be a fixed or hidden cell; the key
    // then does nothing.
    if (!navigableRow(r) || !navigableCol(c))
        return;
    if (extend) {
        setSelection(r, c);
        ensureVisible(r, c);
    } else {
        // A key's move shows its cell before the row change is told: the
        // screen reads the grid's top row to know which record is current.
        moveCurrent(r, c, r, c, true);
    }
}

} // namespace veltra::grid
