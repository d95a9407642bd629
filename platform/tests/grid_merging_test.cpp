// Merged fixed cells: equal neighbours along a marked fixed row, or down a
// marked fixed column, are drawn as one cell; the cells keep their texts.

#include "grid_test_support.h"

#include "geometry/twips.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::testing;
using grid::CellRange;
using grid::FlexGrid;

namespace {

int timesDrawn(FlexGrid& g, const QString& text) {
    int n = 0;
    for (const DrawnText& t : recordPainting(g)->texts())
        n += t.text == text;
    return n;
}

QRect cellPixels(FlexGrid& g, int row, int col) {
    const QRect r = g.CellRect(row, col);
    return twips::toPixels(r.x(), r.y(), r.width(), r.height());
}

} // namespace

TEST(GridMerging, EqualFixedCellsOfAMarkedRowOrColumnShowAsOne) {
    auto g = shownGrid(6, 5);
    for (int c = 1; c <= 3; ++c)
        g->setTextMatrix(0, c, QStringLiteral("head"));
    g->setCell(grid::cell::Alignment, 0, 1, int(grid::AlignCenterCenter), 0, 3);
    g->setTextMatrix(2, 0, QStringLiteral("side"));
    g->setTextMatrix(3, 0, QStringLiteral("side"));
    g->setTextMatrix(2, 2, QStringLiteral("head"));
    g->setTextMatrix(2, 3, QStringLiteral("head"));
    EXPECT_EQ(timesDrawn(*g, QStringLiteral("head")), 5) << "nothing merges by default";

    g->setMergeCells(grid::MergeFixedOnly);
    g->setMergeRow(0, true);
    g->setMergeCol(0, true);
    struct Case {
        int row, col;
        CellRange range;
    } cases[] = {
        {0, 2, {0, 1, 0, 3}}, {0, 1, {0, 1, 0, 3}}, {0, 4, {0, 4, 0, 4}},
        {3, 0, {2, 0, 3, 0}}, {2, 0, {2, 0, 3, 0}}, {1, 0, {1, 0, 1, 0}},
        {2, 2, {2, 2, 2, 2}}, // data cells never merge
    };
    for (const Case& c : cases)
        EXPECT_EQ(g->mergedRange(c.row, c.col), c.range) << c.row << "," << c.col;
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("head")) << "the cells keep their texts";

    // Drawn once, centred across the three cells: it starts in the middle one.
    std::vector<QPointF> heads;
    for (const DrawnText& t : recordPainting(*g)->texts())
        if (t.text == QLatin1String("head") && t.at.y() < cellPixels(*g, 1, 1).top())
            heads.push_back(t.at);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_TRUE(cellPixels(*g, 0, 2).contains(heads[0].toPoint())) << heads[0].x();
    EXPECT_EQ(timesDrawn(*g, QStringLiteral("side")), 1);

    // A changed cell leaves the merged cell; empty cells merge with none.
    g->setTextMatrix(0, 3, QStringLiteral("other"));
    EXPECT_EQ(g->mergedRange(0, 1), (CellRange{0, 1, 0, 2}));
    g->setTextMatrix(0, 1, QString());
    g->setTextMatrix(0, 2, QString());
    EXPECT_EQ(g->mergedRange(0, 1), (CellRange{0, 1, 0, 1}));
    // Unmarked, a row merges nothing.
    g->setMergeCol(0, false);
    EXPECT_EQ(g->mergedRange(2, 0), (CellRange{2, 0, 2, 0}));
    EXPECT_EQ(timesDrawn(*g, QStringLiteral("side")), 2);
}

TEST(GridMerging, DataCellsOfMarkedColumnsMergeFreelyOrWithinTheGroupBefore) {
    auto g = shownGrid(6, 4);
    const char* rows[][3] = {{"A", "x", "1"}, {"A", "x", "1"}, {"B", "x", "1"}, {"B", "y", "2"}, {"B", "y", "2"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            g->setTextMatrix(r + 1, c + 1, QString::fromLatin1(rows[r][c]));
    for (int c = 1; c <= 2; ++c)
        g->setMergeCol(c, true);
    struct Case {
        int mode, row, col;
        CellRange range;
    } cases[] = {
        {grid::MergeNever, 1, 1, {1, 1, 1, 1}},
        {grid::MergeFixedOnly, 1, 1, {1, 1, 1, 1}},  // data cells stay apart
        {grid::MergeFree, 1, 1, {1, 1, 2, 1}},
        {grid::MergeFree, 2, 2, {1, 2, 3, 2}},       // "x" runs across the groups of column 1
        {grid::MergeFree, 1, 3, {1, 3, 1, 3}},       // column 3 is not marked
        {grid::MergeRestricted, 2, 2, {1, 2, 2, 2}}, // within group "A" only
        {grid::MergeRestricted, 3, 2, {3, 2, 3, 2}},
        {grid::MergeRestricted, 5, 2, {4, 2, 5, 2}},
        {grid::MergeRestricted, 4, 1, {3, 1, 5, 1}},
    };
    for (const Case& c : cases) {
        g->setMergeCells(c.mode);
        EXPECT_EQ(g->mergedRange(c.row, c.col), c.range) << c.mode << ": " << c.row << "," << c.col;
    }
    // Drawn once a run: "y" twice in rows 4 and 5 shows as one.
    g->setMergeCells(grid::MergeRestricted);
    EXPECT_EQ(timesDrawn(*g, QStringLiteral("y")), 1);
    EXPECT_EQ(timesDrawn(*g, QStringLiteral("x")), 2);
    g->setMergeCells(grid::MergeNever);
    EXPECT_EQ(timesDrawn(*g, QStringLiteral("y")), 2);
    EXPECT_TRUE(g->MergeCol(2)) << "switching merging off keeps the marks";
}
