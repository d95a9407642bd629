// Moving a column to another place, by code and by dragging its fixed-row
// cell, and drawing stored words as other texts.

#include "grid_test_support.h"

#include "geometry/twips.h"
#include "vb/vb_values.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::testing;
using grid::FlexGrid;

namespace {

// Moves columns of a small grid and reads the cells back to see what went with them. The expected
// texts rest on shownGrid filling each cell with its own row and column, as in r1c4, so a text
// tells where its cell stood before the move. Moves are made by a direct call and by simulated
// mouse events.
QStringList rowTexts(const FlexGrid& g, int row) {
    QStringList texts;
    for (int c = 0; c < g.Cols(); ++c)
        texts << g.TextMatrix(row, c);
    return texts;
}

// CellRect answers in twips, while mouse events and childAt need pixels, so the centre is worked
// out first and then converted.
QPoint cellCentre(const FlexGrid& g, int row, int col) {
    const QRect r = g.CellRect(row, col);
    return {twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2)};
}

} // namespace

TEST(GridColumns, AMovedColumnTakesItsTextsFormattingAndWidthAlong) {
    auto g = shownGrid(3, 5);
    g->setCellBackColor(1, 4, Qt::red);
    g->setColWidth(4, 1500);
    // Column 4 is taken out and put in at 1, so the old 1, 2 and 3 each shift one to the right.
    g->setColPosition(4, 1);
    EXPECT_EQ(rowTexts(*g, 1), (QStringList{"r1c0", "r1c4", "r1c1", "r1c2", "r1c3"}));
    EXPECT_EQ(g->CellBackColor(1, 1), QColor(Qt::red));
    EXPECT_FALSE(g->CellBackColor(1, 4).isValid());
    EXPECT_EQ(g->ColWidth(1), 1500);
    g->setColPosition(1, 4);
    EXPECT_EQ(rowTexts(*g, 2), (QStringList{"r2c0", "r2c1", "r2c2", "r2c3", "r2c4"}));
    EXPECT_EQ(g->CellBackColor(1, 4), QColor(Qt::red));
    // With five columns the last valid position is 4.
    EXPECT_THROW(g->setColPosition(1, 5), vb::VbError);
}

TEST(GridColumns, DraggingAFixedRowCellMovesTheColumnWhenAllowed) {
    auto g = shownGrid(3, 5);
    QSignalSpy moved(g.get(), &FlexGrid::AfterMoveColumn);
    const auto drag = [&](int from, int to) {
        const QPoint a = cellCentre(*g, 0, from), b = cellCentre(*g, 0, to);
        // The two cells may belong to different child widgets, so each event goes to the child
        // under its point, in that child's coordinates.
        QWidget* press = g->childAt(a);
        QWidget* release = g->childAt(b);
        ASSERT_TRUE(press && release);
        QTest::mousePress(press, Qt::LeftButton, {}, press->mapFrom(g.get(), a));
        QTest::mouseRelease(release, Qt::LeftButton, {}, release->mapFrom(g.get(), b));
    };
    drag(3, 1);
    EXPECT_EQ(moved.count(), 0) << "not allowed by default";
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("r1c1"));
    g->setAllowUserMoveColumns(true);
    drag(3, 1);
    ASSERT_EQ(moved.count(), 1);
    // The signal's first argument is 1, where the column was dropped, not 3, where it started.
    EXPECT_EQ(moved[0][0].toInt(), 1);
    EXPECT_EQ(rowTexts(*g, 1), (QStringList{"r1c0", "r1c3", "r1c1", "r1c2", "r1c4"}));
}

TEST(GridColumns, DisplayWordsDrawInPlaceOfTheStoredTexts) {
    auto g = shownGrid(3, 3);
    g->setTextMatrix(1, 1, QStringLiteral("dlrow"));
    g->setTextMatrix(0, 2, QStringLiteral("dlrow"));
    g->setDisplayWords({{QStringLiteral("dlrow"), QStringLiteral("world")}});
    EXPECT_EQ(g->TextDisplay(1, 1), QStringLiteral("world"));
    EXPECT_EQ(g->TextDisplay(0, 2), QStringLiteral("world")) << "fixed cells too";
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("dlrow")) << "the cell keeps its text";
    EXPECT_EQ(g->TextDisplay(1, 2), QStringLiteral("r1c2"));
}
