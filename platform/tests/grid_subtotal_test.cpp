// Subtotal rows: one per group beside its rows, with the aggregate; a
// later call for the same group column fills the same rows; the rows go
// away again with function 1; with the rows below their groups a closed
// total row hides the rows above it; a call repeated adds nothing, yet
// works the rows out again once they have changed; calls of two group
// columns and two totals, in any order, give each group its own rows.

#include "grid_test_support.h"

#include <gtest/gtest.h>

using namespace veltra;
using grid::FlexGrid;

namespace {

// A heading and five rows in group order: a a b b b, amounts and units.
std::unique_ptr<FlexGrid> subtotalGroupedRows(int position) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(300, 300);
    g->setCols(4);
    g->setRows(6);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setSubtotalPosition(position);
    const char* rows[][3] = {{"a", "1", "x"}, {"a", "2", ""}, {"b", "3", "y"}, {"b", "x", "z"}, {"b", "5", "w"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            g->setTextMatrix(r + 1, c + 1, QString::fromLatin1(rows[r][c]));
    return g;
}

QStringList subtotalColumnTexts(const FlexGrid& g, int col) {
    QStringList texts;
    for (int r = 1; r < g.Rows(); ++r)
        texts << (g.IsSubtotal(r) ? QStringLiteral("*") : QString()) + g.TextMatrix(r, col);
    return texts;
}

TEST(GridSubtotal, RowsGoBelowOrAboveTheirGroupsAndALaterCallFillsThem) {
    auto below = subtotalGroupedRows(0);
    below->Subtotal(2, 1, 2);
    below->Subtotal(4, 1, 3);
    EXPECT_EQ(subtotalColumnTexts(*below, 1), (QStringList{"a", "a", "*Total a", "b", "b", "b", "*Total b"}));
    EXPECT_EQ(subtotalColumnTexts(*below, 2), (QStringList{"1", "2", "*3", "3", "x", "5", "*8"})) << "a text counts for no sum";
    EXPECT_EQ(subtotalColumnTexts(*below, 3), (QStringList{"x", "", "*1", "y", "z", "w", "*3"})) << "count of cells with text";

    auto above = subtotalGroupedRows(1);
    above->Subtotal(2, -1, 2);
    above->Subtotal(6, 1, 2);
    EXPECT_EQ(subtotalColumnTexts(*above, 1), (QStringList{"*Grand Total", "*Max a", "a", "a", "*Max b", "b", "b", "b"}));
    EXPECT_EQ(subtotalColumnTexts(*above, 2), (QStringList{"*11", "*2", "1", "2", "*5", "3", "x", "5"}));

    above->Subtotal(1);
    EXPECT_EQ(subtotalColumnTexts(*above, 1), (QStringList{"a", "a", "b", "b", "b"}));
}

TEST(GridSubtotal, AClosedTotalRowBelowItsGroupHidesTheRowsAboveIt) {
    auto g = subtotalGroupedRows(0);
    g->Subtotal(2, 1, 2);
    g->setIsCollapsed(3, grid::OutlineCollapsed); // a's total row
    EXPECT_FALSE(g->RowHidden(0)) << "the heading";
    EXPECT_TRUE(g->RowHidden(1));
    EXPECT_TRUE(g->RowHidden(2));
    EXPECT_FALSE(g->RowHidden(3));
    EXPECT_FALSE(g->RowHidden(4)) << "b's rows belong to b's total row";
}

TEST(GridSubtotal, ARepeatedCallAddsNothingButSeesTheRowsChangedSinceIt) {
    auto g = subtotalGroupedRows(0);
    g->Subtotal(2, -1, 2, QString(), QColor(), QColor(255, 0, 0), true);
    g->Subtotal(2, 1, 2, QString(), QColor(), QColor(0, 0, 255), true);
    g->Subtotal(2, -1, 2, QString(), QColor(), QColor(255, 0, 0), true);
    g->Subtotal(2, 1, 2, QString(), QColor(), QColor(0, 0, 255), true);
    EXPECT_EQ(subtotalColumnTexts(*g, 2), (QStringList{"1", "2", "*3", "3", "x", "5", "*8", "*11"}));

    g->setTextMatrix(2, 2, QStringLiteral("20")); // a's second row
    g->Subtotal(2, -1, 2, QString(), QColor(), QColor(255, 0, 0), true);
    g->Subtotal(2, 1, 2, QString(), QColor(), QColor(0, 0, 255), true);
    EXPECT_EQ(subtotalColumnTexts(*g, 2), (QStringList{"1", "20", "*21", "3", "x", "5", "*8", "*29"}));

    // Another function over the same rows writes over the grand total; the
    // first one repeated puts its own back.
    g->Subtotal(4, -1, 2);
    EXPECT_EQ(g->TextMatrix(8, 2), QStringLiteral("5"));
    g->Subtotal(2, -1, 2, QString(), QColor(), QColor(255, 0, 0), true);
    EXPECT_EQ(g->TextMatrix(8, 2), QStringLiteral("29"));
}

TEST(GridSubtotal, CallsOfTwoGroupColumnsAndTwoTotalsShareWhatTheyReadOfTheRows) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(300, 300);
    g->setCols(5);
    g->setRows(5);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setSubtotalPosition(0);
    const char* rows[][4] = {{"a", "x", "1", "10"}, {"a", "y", "2", "20"}, {"b", "y", "3", "30"}, {"b", "y", "4", "40"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g->setTextMatrix(r + 1, c + 1, QString::fromLatin1(rows[r][c]));
    // The deeper group first: it breaks where either key changes; the
    // shallower one after it does not break at its rows; a later call of
    // the deeper group on the other total fills its rows.
    g->Subtotal(2, 2, 3);
    g->Subtotal(2, 1, 4);
    g->Subtotal(2, 2, 4);
    EXPECT_EQ(subtotalColumnTexts(*g, 1), (QStringList{"a", "*", "a", "*", "*Total a", "b", "b", "*", "*Total b"}));
    EXPECT_EQ(subtotalColumnTexts(*g, 2), (QStringList{"x", "*Total x", "y", "*Total y", "*", "y", "y", "*Total y", "*"}));
    EXPECT_EQ(subtotalColumnTexts(*g, 3), (QStringList{"1", "*1", "2", "*2", "*", "3", "4", "*7", "*"}));
    EXPECT_EQ(subtotalColumnTexts(*g, 4), (QStringList{"10", "*10", "20", "*20", "*30", "30", "40", "*70", "*70"}));
}

} // namespace

TEST(GridSubtotal, AGivenCaptionNamesTheRowsWithTheGroupsValueForItsPlaceholder) {
    auto g = subtotalGroupedRows(0);
    g->Subtotal(2, -1, 2, QString(), QColor(), QColor(), false, QStringLiteral("חישוב כללי"));
    g->Subtotal(4, 1, 3, QString(), QColor(), QColor(), false, QStringLiteral("ספירה %s:"));
    EXPECT_EQ(subtotalColumnTexts(*g, 1),
              (QStringList{"a", "a", "*ספירה a:", "b", "b", "b", "*ספירה b:", "*חישוב כללי"}));
    EXPECT_EQ(subtotalColumnTexts(*g, 3), (QStringList{"x", "", "*1", "y", "z", "w", "*3", "*"}));
}
