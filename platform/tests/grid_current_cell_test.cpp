// The current cell moves only through the grid's events, in their order,
// whether code, keys or the mouse move it; a cancel keeps it where it is.

#include "grid_test_support.h"

#include "geometry/twips.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::testing;
using grid::FlexGrid;

namespace {

// Builds the four log lines of one completed move, in the order the grid must raise them. The
// first names both cells, LeaveCell the old one, and the last two the new one. For 2, 3 to 4, 3
// they are "BeforeRowColChange 2,3>4,3", "LeaveCell 2,3", "RowColChange 4,3" and "EnterCell 4,3".
// The tests compare them with the log as text, so the wording here and in GridEventLog must stay
// the same.
QStringList moveEvents(int fromRow, int fromCol, int toRow, int toCol) {
    return {QStringLiteral("BeforeRowColChange %1,%2>%3,%4").arg(fromRow).arg(fromCol).arg(toRow).arg(toCol),
            QStringLiteral("LeaveCell %1,%2").arg(fromRow).arg(fromCol),
            QStringLiteral("RowColChange %1,%2").arg(toRow).arg(toCol),
            QStringLiteral("EnterCell %1,%2").arg(toRow).arg(toCol)};
}

} // namespace

TEST(GridCurrentCell, CodeMovesRaiseTheFourEventsInOrder) {
    auto g = shownGrid(10, 5);
    GridEventLog log(*g);
    // The new grid starts with no current cell, so its first move is logged as coming from -1,-1.
    EXPECT_EQ(g->Row(), -1);
    ASSERT_TRUE(g->Select(2, 3));
    EXPECT_EQ(log.events, moveEvents(-1, -1, 2, 3));
    log.clear();
    // Setting only the row keeps the column, and setting only the column keeps the row. Going from
    // 2,3 to 4,1 this way is therefore two complete moves, with 4,3 entered and left in between.
    g->setRow(4);
    EXPECT_EQ(log.events, moveEvents(2, 3, 4, 3));
    log.clear();
    g->setCol(1);
    EXPECT_EQ(log.events, moveEvents(4, 3, 4, 1));
    log.clear();
    g->Select(4, 1); // the same cell: nothing moves, nothing is raised
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 1);
}

TEST(GridCurrentCell, ACancelInBeforeRowColChangeKeepsTheCell) {
    auto g = shownGrid(10, 5);
    g->Select(2, 2);
    GridEventLog log(*g);
    // Set only after the first Select, which would otherwise be refused too and leave no cell at
    // 2,2 to keep.
    log.cancelRowColChange = true;
    EXPECT_FALSE(g->Select(5, 4));
    g->setRow(7);
    focusGrid(*g);
    // Drops what the two refused moves by code and the focus change logged, so the counts below
    // cover only the key and the click.
    log.clear();
    pressKey(Qt::Key_Down);
    clickCell(*g, 6, 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(log.events.filter(QStringLiteral("LeaveCell")).size(), 0);
    // Down from 2,2 asks for 3,2 and the click asks for 6,3. One entry for each shows that both
    // ways of moving ask first, and that a refused move is not asked again.
    EXPECT_EQ(log.events.filter(QStringLiteral("BeforeRowColChange 2,2>3,2")).size(), 1);
    EXPECT_EQ(log.events.filter(QStringLiteral("BeforeRowColChange 2,2>6,3")).size(), 1);
}

TEST(GridCurrentCell, KeysMoveThroughTheSameEvents) {
    struct Case {
        Qt::Key key;
        int row, col;
    };
    // From (3, 2) of a grid with one fixed row and column.
    const Case cases[] = {
        {Qt::Key_Down, 4, 2}, {Qt::Key_Up, 2, 2},   {Qt::Key_Right, 3, 3},
        {Qt::Key_Left, 3, 1}, {Qt::Key_Home, 3, 1}, {Qt::Key_End, 3, 4},
    };
    for (const Case& c : cases) {
        // A fresh grid for each key keeps 3,2 as the starting cell. The log is attached after the
        // selection and the focus change, so that its entry 0 is the KeyDown.
        auto g = shownGrid(10, 5);
        g->Select(3, 2);
        focusGrid(*g);
        GridEventLog log(*g);
        pressKey(c.key);
        EXPECT_EQ(g->Row(), c.row) << c.key;
        EXPECT_EQ(g->Col(), c.col) << c.key;
        QStringList expected = moveEvents(3, 2, c.row, c.col);
        // The log should hold six entries: KeyDown at 0, the move at 1 to 4, KeyUp at 5. The outer
        // two are copied from the log itself, so the comparison proves the move between them and
        // the total count. value() gives an empty string for a missing entry, so a short log fails
        // the test instead of reading out of range.
        expected.prepend(log.events.value(0)); // the KeyDown
        expected.append(log.events.value(5));  // the KeyUp
        EXPECT_EQ(log.events, expected) << c.key;
        EXPECT_TRUE(log.events.value(0).startsWith(QStringLiteral("KeyDown"))) << c.key;
    }
}

TEST(GridCurrentCell, KeysStopAtTheFixedCellsAndSkipHiddenOnes) {
    auto g = shownGrid(6, 5);
    g->setColHidden(2, true);
    g->Select(1, 1);
    focusGrid(*g);
    pressKey(Qt::Key_Up);   // row 0 is fixed
    pressKey(Qt::Key_Left); // column 0 is fixed
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    pressKey(Qt::Key_Right); // over the hidden column
    EXPECT_EQ(g->Col(), 3);
}

TEST(GridCurrentCell, RightToLeftArrowsFollowTheScreen) {
    auto g = shownGrid(6, 5);
    g->setRightToLeft(true);
    g->Select(2, 2);
    focusGrid(*g);
    pressKey(Qt::Key_Left); // leftwards on the screen is the next column
    EXPECT_EQ(g->Col(), 3);
    // The first press goes back from column 3 to 2, the second from 2 to 1.
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Right);
    EXPECT_EQ(g->Col(), 1);
}

TEST(GridCurrentCell, ASwallowedKeyDownChangesNothing) {
    auto g = shownGrid(10, 5);
    // Gives the typed letter an edit it could start; with editing off, the isEditing check below
    // would prove little.
    g->setEditable(grid::EditKeyboard);
    g->Select(3, 2);
    focusGrid(*g);
    GridEventLog log(*g);
    // KeyDown passes the code by reference, and a handler that sets it to 0 consumes the key: no
    // move, no edit and no KeyPress follow.
    QObject::connect(g.get(), &FlexGrid::KeyDown, [](int& code, int) { code = 0; });
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("r3c2"));
    EXPECT_TRUE(log.events.filter(QStringLiteral("KeyPress")).isEmpty());
    // filter() matches parts of strings, so this also rules out BeforeRowColChange: the move was
    // not even proposed.
    EXPECT_TRUE(log.events.filter(QStringLiteral("RowColChange")).isEmpty());
}

TEST(GridCurrentCell, KeyEventsCarryWindowsCodesAndTheShiftMask) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString down, press;
    };
    // The number after the key code is the modifier mask: 1 for Shift, 2 for Ctrl, 4 for Alt. Rows
    // without text expect no KeyPress, which their empty last field stands for.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), QStringLiteral("KeyDown 13 0"), QStringLiteral("KeyPress 13")},
        {Qt::Key_F8, Qt::NoModifier, {}, QStringLiteral("KeyDown 119 0"), {}},
        {Qt::Key_C, Qt::ControlModifier, {}, QStringLiteral("KeyDown 67 2"), {}},
        {Qt::Key_V, Qt::ShiftModifier, QStringLiteral("V"), QStringLiteral("KeyDown 86 1"), QStringLiteral("KeyPress 86")},
        {Qt::Key_End, Qt::AltModifier, {}, QStringLiteral("KeyDown 35 4"), {}},
        // A Hebrew letter: its key is the Latin key it shares, its character
        // the code-page code.
        {Qt::Key(0x05D0), Qt::NoModifier, QStringLiteral("א"), QStringLiteral("KeyDown 84 0"), QStringLiteral("KeyPress 224")},
        {Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("'"), QStringLiteral("KeyDown 222 0"), QStringLiteral("KeyPress 39")},
    };
    for (const Case& c : cases) {
        auto g = shownGrid(5, 4);
        g->Select(1, 1);
        focusGrid(*g);
        GridEventLog log(*g);
        pressKey(c.key, c.modifiers, c.text);
        // Must stop the test here, because first() and last() need a list that is not empty.
        ASSERT_FALSE(log.events.isEmpty());
        EXPECT_EQ(log.events.first(), c.down);
        EXPECT_EQ(log.events.filter(QStringLiteral("KeyPress")).value(0), c.press) << c.down.toStdString();
        // The KeyUp must repeat the code and mask of its KeyDown, so "KeyDown 67 2" ends as "KeyUp
        // 67 2".
        EXPECT_EQ(log.events.last(), QString(c.down).replace(QStringLiteral("Down"), QStringLiteral("Up")));
    }
}

TEST(GridCurrentCell, MouseMovesTheCellAndReportsTwips) {
    auto g = shownGrid(10, 5);
    GridEventLog log(*g);
    clickCell(*g, 4, 2);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->MouseRow(), 4);
    EXPECT_EQ(g->MouseCol(), 2);
    const QRect cell = g->CellRect(4, 2);
    const QString down = log.events.value(0);
    EXPECT_TRUE(down.startsWith(QStringLiteral("MouseDown 1 0 "))) << down.toStdString();
    // The entry reads "MouseDown 1 0 x,y", so the part from field 3 on is the coordinate pair. It
    // is checked against CellRect, which must therefore use the same unit and origin as the event.
    const QStringList xy = down.section(QLatin1Char(' '), 3).split(QLatin1Char(','));
    EXPECT_TRUE(cell.contains(xy.value(0).toInt(), xy.value(1).toInt())) << down.toStdString();
    // The move sits between MouseDown and MouseUp: the cell changes on the press, not on the
    // release or the click.
    QStringList expected = moveEvents(-1, -1, 4, 2);
    expected.prepend(down);
    expected << QStringLiteral("MouseUp 1 0") << QStringLiteral("Click");
    EXPECT_EQ(log.events, expected);

    // A click on a caption or on the fixed column does not move the cell;
    // a right click does not either.
    log.clear();
    clickCell(*g, 0, 3);
    clickCell(*g, 6, 0);
    clickCell(*g, 6, 3, Qt::RightButton);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_TRUE(log.events.filter(QStringLiteral("RowColChange")).isEmpty());
    // The mouse cell follows the last click even though the current cell stayed at 4,2.
    EXPECT_EQ(g->MouseRow(), 6);
    EXPECT_EQ(g->MouseCol(), 3);
}

TEST(GridCurrentCell, ShiftClickAndDragExtendTheSelectionWithoutMoving) {
    auto g = shownGrid(10, 5);
    clickCell(*g, 2, 1);
    GridEventLog log(*g);
    // The current cell stays at 2,1 as the anchor, while RowSel and ColSel take the opposite
    // corner.
    clickCell(*g, 5, 3, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->RowSel(), 5);
    EXPECT_EQ(g->ColSel(), 3);
    EXPECT_TRUE(log.events.filter(QStringLiteral("RowColChange")).isEmpty());
    g->Select(1, 1, 3, 4);
    EXPECT_EQ(g->RowSel(), 3);
    EXPECT_EQ(g->ColSel(), 4);
}

TEST(GridCurrentCell, ShrinkingTheGridMovesTheCellInsideSilently) {
    auto g = shownGrid(10, 5);
    g->Select(8, 4);
    GridEventLog log(*g);
    // Five rows leave 0 to 4, so row 8 becomes 4; three columns leave 0 to 2, so column 4 becomes
    // 2. With no rows left, the row goes back to -1.
    g->setRows(5);
    g->setCols(3);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 2);
    g->setRows(0);
    EXPECT_EQ(g->Row(), -1);
    EXPECT_TRUE(log.events.isEmpty());
}

TEST(GridCurrentCell, FocusEventsComeOnceForTheGridAndItsEditor) {
    QWidget window;
    auto* g = new FlexGrid(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    g->setRows(3);
    g->setCols(3);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->resize(300, 200);
    other->move(0, 210);
    window.resize(300, 260);
    window.show();
    window.activateWindow();
    // Focus starts outside the grid, so that the grid's setFocus below is a real change made while
    // the log is listening.
    other->setFocus();
    QApplication::processEvents();
    GridEventLog log(*g);
    g->setFocus();
    g->Select(1, 1);
    g->EditCell();
    ASSERT_TRUE(g->isEditing());
    other->setFocus();
    QApplication::processEvents();
    // "Focus" matches both event names, so this list fixes their number and order: opening the
    // editor in between must add neither.
    EXPECT_EQ(log.events.filter(QStringLiteral("Focus")), (QStringList{QStringLiteral("GotFocus"), QStringLiteral("LostFocus")}));
    EXPECT_FALSE(g->isEditing()); // leaving the grid ends the edit
}

TEST(GridCurrentCell, AValidateCancelBringsTheFocusBack) {
    QWidget window;
    auto* g = new FlexGrid(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    g->resize(300, 200);
    other->move(0, 210);
    window.resize(300, 260);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    g->setFocus();
    QApplication::processEvents();
    int lost = 0;
    QObject::connect(g, &FlexGrid::Validate, [](bool& cancel) { cancel = true; });
    QObject::connect(g, &FlexGrid::LostFocus, [&] { ++lost; });
    other->setFocus();
    // Runs the pending events before the checks, so that a focus change still waiting in the queue
    // is counted as well.
    QApplication::processEvents();
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(lost, 0);
}
