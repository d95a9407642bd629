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
