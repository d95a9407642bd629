// The outline: rows of a closed node are hidden from view but keep their
// numbers and contents; BeforeCollapse may refuse a change.

#include "grid_test_support.h"

#include "geometry/twips.h"
#include "grid/grid_delegate.h"
#include "grid/text_width_cache.h"
#include "vb/vb_values.h"

#include <QGuiApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::testing;
using grid::FlexGrid;

namespace {

// A menu-like tree in a grid without fixed rows or columns:
//   0 A (node 0)
//   1   A1 (node 1)
//   2     A1x (node 2)
//   3   A2 (node 1)
//   4     (plain row under A2)
//   5 B (node 0)
//   6   B1 (node 1)
std::unique_ptr<FlexGrid> tree() {
    auto g = std::make_unique<FlexGrid>();
    g->resize(300, 300);
    g->setCols(2);
    struct Node {
        const char* text;
        int level;
        bool node;
    };
    const Node nodes[] = {{"A", 0, true},  {"A1", 1, true}, {"A1x", 2, true}, {"A2", 1, true},
                          {"", 0, false},  {"B", 0, true},  {"B1", 1, true}};
    g->setRedraw(grid::RedrawNone);
    for (const Node& n : nodes) {
        g->AddItem(QString::fromUtf8(n.text));
        const int row = g->Rows() - 1;
        g->setIsSubtotal(row, n.node);
        g->setRowOutlineLevel(row, n.level);
    }
    g->setRedraw(grid::RedrawBuffered);
    g->show();
    QApplication::processEvents();
    return g;
}

QString hiddenRows(const FlexGrid& g) {
    QString s;
    for (int r = 0; r < g.Rows(); ++r)
        s += g.RowHidden(r) ? QLatin1Char('h') : QLatin1Char('.');
    return s;
}

} // namespace

TEST(GridOutline, ACollapsedNodeHidesItsRowsWhichStayReadable) {
    auto g = tree();
    EXPECT_EQ(hiddenRows(*g), QStringLiteral("......."));
    g->setIsCollapsed(0, grid::OutlineCollapsed);
    EXPECT_EQ(hiddenRows(*g), QStringLiteral(".hhhh.."));
    EXPECT_EQ(g->Rows(), 7);
    EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("A1x"));
    EXPECT_EQ(g->CellRect(2, 0).height(), 0); // no room in the view
    EXPECT_GT(g->CellRect(5, 0).height(), 0);
    EXPECT_EQ(g->CellRect(5, 0).top(), g->CellRect(0, 0).bottom() + 1); // B right under A
    g->setTextMatrix(3, 0, QStringLiteral("A2'"));                       // a hidden row takes changes
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("A2'"));
}

TEST(GridOutline, ExpandingRestoresTheRowsOfOpenChildNodesOnly) {
    auto g = tree();
    g->setIsCollapsed(1, grid::OutlineCollapsed);
    g->setIsCollapsed(0, grid::OutlineCollapsed);
    EXPECT_EQ(hiddenRows(*g), QStringLiteral(".hhhh.."));
    g->setIsCollapsed(0, grid::OutlineExpanded);
    EXPECT_EQ(hiddenRows(*g), QStringLiteral("..h...."));
    EXPECT_EQ(g->IsCollapsed(1), grid::OutlineCollapsed);
}

TEST(GridOutline, ABeforeCollapseCancelKeepsTheState) {
    auto g = tree();
    GridEventLog log(*g);
    log.cancelCollapse = true;
    g->setIsCollapsed(5, grid::OutlineCollapsed);
    g->Outline(0);
    EXPECT_EQ(g->IsCollapsed(5), grid::OutlineExpanded);
    EXPECT_EQ(g->IsCollapsed(0), grid::OutlineExpanded);
    EXPECT_EQ(hiddenRows(*g), QStringLiteral("......."));
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("BeforeCollapse 5 2"), QStringLiteral("BeforeCollapse -1 0")}));
    log.cancelCollapse = false;
    g->setIsCollapsed(5, grid::OutlineCollapsed);
    EXPECT_EQ(hiddenRows(*g), QStringLiteral("......h"));
}

TEST(GridOutline, OutlineOpensTheLevelsAboveTheOneGiven) {
    struct Case {
        int level;
        QString hidden;
    };
    const Case cases[] = {
        {0, QStringLiteral(".hhhh.h")},  // only the roots show
        {1, QStringLiteral("..h.h..")}, // A1 and A2 closed, B1 has nothing to hide
        {2, QStringLiteral(".......")},
        {-1, QStringLiteral(".......")},
    };
    for (const Case& c : cases) {
        auto g = tree();
        // Closing from the deepest level down to the one asked gives the
        // same as asking for it at once.
        for (int level = 2; level >= std::max(c.level, 0); --level)
            g->Outline(level);
        g->Outline(c.level);
        EXPECT_EQ(hiddenRows(*g), c.hidden) << c.level;
    }
}

TEST(GridOutline, RowsAddedUnderAClosedNodeAreHiddenAndNodesKnowTheirChildren) {
    auto g = tree();
    g->setIsCollapsed(5, grid::OutlineCollapsed);
    g->AddItem(QStringLiteral("B2"), 7);
    g->setIsSubtotal(7, true);
    g->setRowOutlineLevel(7, 1);
    EXPECT_TRUE(g->RowHidden(7));
    EXPECT_TRUE(g->hasChildren(0));
    EXPECT_FALSE(g->hasChildren(2)); // A1x: the next node is not below it
    EXPECT_TRUE(g->hasChildren(3));  // A2 owns the plain row under it
    g->RemoveItem(4);
    EXPECT_FALSE(g->hasChildren(3));
    EXPECT_EQ(g->TextMatrix(4, 0), QStringLiteral("B"));
}

TEST(GridOutline, KeysAndScrollingPassOverHiddenRows) {
    auto g = tree();
    g->setIsCollapsed(0, grid::OutlineCollapsed);
    g->Select(0, 0);
    focusGrid(*g);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(g->Row(), 5);
    // Room for two rows: of the rows shown (0, 5, 6) the view can start at 5.
    g->resize(300, 2 * g->RowHeight(0) / 15 + 4);
    g->setTopRow(2); // a hidden row cannot be the top row: the next shown one is
    EXPECT_EQ(g->TopRow(), 5);
    EXPECT_EQ(g->BottomRow(), 6);
}

TEST(GridOutline, AnOutOfRangeRowIsTheLanguagesSubscriptError) {
    auto g = tree();
    try {
        g->setIsCollapsed(7, grid::OutlineCollapsed);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::SubscriptOutOfRange);
    }
    EXPECT_THROW(g->RowOutlineLevel(-1), vb::VbError);
    EXPECT_THROW(g->TextMatrix(0, 2), vb::VbError);
}

TEST(GridOutline, ColumnsFixedAfterATreeClosedKeepItsClosedRowsOutOfView) {
    // Closed while the grid had no fixed columns, then a column is fixed:
    // the fixed columns show the same rows as the others.
    auto g = tree();
    g->Outline(0);
    g->setFixedCols(1);
    QApplication::processEvents();
    for (int col : {0, 1}) {
        SCOPED_TRACE(col);
        EXPECT_EQ(g->CellRect(2, col).height(), 0);
        EXPECT_EQ(g->CellRect(5, col).top(), g->CellRect(0, col).bottom() + 1); // B right under A
    }
    g->setIsCollapsed(5, grid::OutlineExpanded);
    EXPECT_EQ(g->CellRect(6, 0).top(), g->CellRect(5, 0).bottom() + 1);
    EXPECT_EQ(g->CellRect(6, 1).top(), g->CellRect(6, 0).top());
}

namespace {

// 30 nodes of level 0, each over 20 plain rows; node n reads "n<n>", its
// rows "n<n>.<k>".
std::unique_ptr<FlexGrid> wideTree(bool drawWhileFilling) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(300, 200);
    g->setCols(2);
    g->show();
    QApplication::processEvents();
    if (!drawWhileFilling)
        g->setRedraw(grid::RedrawNone);
    g->setRows(30 * 21);
    for (int n = 0; n < 30; ++n) {
        const int row = n * 21;
        g->setTextMatrix(row, 0, QStringLiteral("n%1").arg(n));
        g->setIsSubtotal(row, true);
        g->setRowOutlineLevel(row, 0);
        for (int k = 1; k <= 20; ++k)
            g->setTextMatrix(row + k, 0, QStringLiteral("n%1.%2").arg(n).arg(k));
    }
    g->Outline(0);
    g->setRedraw(grid::RedrawBuffered);
    QApplication::processEvents();
    return g;
}

// The drawn texts of column 0 from the top of the grid down.
QStringList drawnTreeTexts(FlexGrid& g, int rows) {
    const auto drawn = recordPainting(g);
    QStringList texts;
    for (int r = 0; r < rows; ++r)
        if (g.CellRect(r, 0).height() > 0 && g.CellRect(r, 0).bottom() < g.height() * 15)
            if (drawn->find(g.TextMatrix(r, 0)))
                texts << g.TextMatrix(r, 0);
    return texts;
}

} // namespace

TEST(GridOutline, ClosedRowsTakeNoPlaceInTheViewsAndComeBackWhenOpened) {
    for (const bool drawWhileFilling : {false, true}) {
        SCOPED_TRACE(drawWhileFilling);
        auto g = wideTree(drawWhileFilling);
        // A plain grid of the 30 node rows scrolls as far as the closed tree.
        auto plain = std::make_unique<FlexGrid>();
        plain->resize(300, 200);
        plain->setCols(2);
        plain->setRows(30);
        plain->show();
        QApplication::processEvents();
        ASSERT_GT(gridScrollBar(*plain, Qt::Vertical)->maximum(), 0);
        EXPECT_EQ(gridScrollBar(*g, Qt::Vertical)->maximum(), gridScrollBar(*plain, Qt::Vertical)->maximum());
        // Node rows one under another; the closed rows keep their texts and
        // take changes.
        EXPECT_EQ(g->CellRect(21, 0).top(), g->CellRect(0, 0).bottom() + 1);
        EXPECT_EQ(g->CellRect(5, 0).height(), 0);
        EXPECT_EQ(g->TextMatrix(21 + 7, 0), QStringLiteral("n1.7"));
        g->setTextMatrix(21 + 3, 0, QStringLiteral("changed while closed"));
        g->setRowHidden(21 + 2, true);           // hidden by the user as well
        g->setRowHeight(21 + 4, 3 * g->RowHeight(0)); // a height of its own
        const QStringList closed = drawnTreeTexts(*g, g->Rows());
        ASSERT_GE(closed.size(), 3);
        EXPECT_EQ(closed.mid(0, 3), (QStringList{QStringLiteral("n0"), QStringLiteral("n1"), QStringLiteral("n2")}));

        g->setIsCollapsed(21, grid::OutlineExpanded);
        EXPECT_FALSE(g->RowHidden(21 + 1));
        EXPECT_TRUE(g->RowHidden(21 + 2)); // the user's hiding stays
        EXPECT_EQ(g->CellRect(21 + 1, 0).top(), g->CellRect(21, 0).bottom() + 1);
        EXPECT_EQ(g->CellRect(21 + 3, 0).top(), g->CellRect(21 + 1, 0).bottom() + 1);
        EXPECT_EQ(g->CellRect(21 + 4, 0).height(), g->CellRect(21 + 3, 0).height() * 3);
        EXPECT_EQ(drawnTreeTexts(*g, g->Rows()).mid(0, 5),
                  (QStringList{QStringLiteral("n0"), QStringLiteral("n1"), QStringLiteral("n1.1"),
                               QStringLiteral("changed while closed"), QStringLiteral("n1.4")}));
        // The scroll range takes the 19 rows shown now.
        EXPECT_EQ(gridScrollBar(*g, Qt::Vertical)->maximum(), gridScrollBar(*plain, Qt::Vertical)->maximum() + 19);
        // The last node is on the last page; the last row of the tree comes
        // under it when it opens.
        g->setTopRow(29 * 21);
        EXPECT_EQ(gridScrollBar(*g, Qt::Vertical)->value(), gridScrollBar(*g, Qt::Vertical)->maximum());
        EXPECT_EQ(drawnTreeTexts(*g, g->Rows()).last(), QStringLiteral("n29"));
        g->setIsCollapsed(29 * 21, grid::OutlineExpanded);
        g->setTopRow(g->Rows() - 1);
        EXPECT_EQ(g->CellRect(g->Rows() - 1, 0).top(), g->CellRect(g->Rows() - 2, 0).bottom() + 1);
        EXPECT_EQ(drawnTreeTexts(*g, g->Rows()).last(), QStringLiteral("n29.20"));

        // Closing again leaves them out once more; rows added and removed
        // under a closed node keep the others in their places.
        g->Outline(0);
        g->RemoveItem(21 + 1);
        g->AddItem(QStringLiteral("added"), 21 + 5);
        EXPECT_TRUE(g->RowHidden(21 + 5));
        EXPECT_EQ(g->TextMatrix(21 + 2, 0), QStringLiteral("changed while closed"));
        EXPECT_EQ(g->CellRect(42, 0).top(), g->CellRect(21, 0).bottom() + 1);
        g->setIsCollapsed(21, grid::OutlineExpanded);
        EXPECT_EQ(g->CellRect(21 + 5, 0).top(), g->CellRect(21 + 4, 0).bottom() + 1);
        g->setTopRow(21);
        EXPECT_TRUE(drawnTreeTexts(*g, g->Rows()).contains(QStringLiteral("added")));
    }
}

TEST(GridOutline, AClickOnATreeWithClosedRowsGoesToTheRowDrawnThere) {
    auto g = wideTree(false);
    // Under the second row drawn is node n1, not a row n0 hides.
    clickCell(*g, 21, 0);
    EXPECT_EQ(g->Row(), 21);
    g->setIsCollapsed(0, grid::OutlineExpanded);
    clickCell(*g, 3, 0);
    EXPECT_EQ(g->TextMatrix(g->Row(), 0), QStringLiteral("n0.3"));
    g->setIsCollapsed(0, grid::OutlineCollapsed);
    clickCell(*g, 42, 0);
    EXPECT_EQ(g->TextMatrix(g->Row(), 0), QStringLiteral("n2"));
}

// The grid that lets the user open and close its nodes (a non-zero
// OutlineBar): the rows a a b b b with their group totals below them and
// the grand total last, closed to its level 0.
std::unique_ptr<FlexGrid> closedTotals(int bar) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(300, 300);
    g->setCols(3);
    g->setRows(6);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setSubtotalPosition(0);
    g->setOutlineCol(1);
    const char* rows[][2] = {{"a", "1"}, {"a", "2"}, {"b", "3"}, {"b", "4"}, {"b", "5"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            g->setTextMatrix(r + 1, c + 1, QString::fromLatin1(rows[r][c]));
    g->Subtotal(2, -1, 2);
    g->Subtotal(2, 1, 2);
    g->setOutlineBar(bar);
    g->Outline(0);
    g->show();
    QApplication::processEvents();
    return g;
}

// The texts of column 1 of the rows in view, below the heading.
QStringList rowsInView(const FlexGrid& g) {
    QStringList shown;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.RowHidden(r))
            shown << g.TextMatrix(r, 1);
    return shown;
}

// A click (or a double click) at the middle of a rectangle of the grid.
void clickGridAt(FlexGrid& g, const QRect& rect, bool twice = false) {
    ASSERT_FALSE(rect.isEmpty());
    QWidget* under = g.childAt(rect.center());
    ASSERT_NE(under, nullptr);
    const QPoint at = under->mapFrom(&g, rect.center());
    if (twice)
        QTest::mouseDClick(under, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

QRect cellPixels(const FlexGrid& g, int row, int col) {
    const QRect t = g.CellRect(row, col);
    return twips::toPixels(t.x(), t.y(), t.width(), t.height());
}

int rowOf(const FlexGrid& g, const QString& text) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == text)
            return r;
    return -1;
}

TEST(GridOutline, WithAnOutlineBarTheUserOpensAndClosesNodesByTheirBoxDoubleClickAndPlusMinus) {
    const QStringList closed{"Grand Total"};
    const QStringList groups{"Total a", "Total b", "Grand Total"};
    const QStringList firstOpen{"a", "a", "Total a", "Total b", "Grand Total"};

    // Without a bar the box only shows: the owner opens the nodes.
    auto plain = closedTotals(0);
    const int plainGrand = rowOf(*plain, "Grand Total");
    clickGridAt(*plain, plain->outlineBoxRect(plainGrand));
    EXPECT_EQ(rowsInView(*plain), closed);
    clickGridAt(*plain, cellPixels(*plain, plainGrand, 2), true);
    EXPECT_EQ(rowsInView(*plain), closed);

    auto g = closedTotals(2);
    const int grand = rowOf(*g, "Grand Total");
    EXPECT_TRUE(g->outlineBoxRect(rowOf(*g, "a")).isEmpty()) << "a data row has no box";
    clickGridAt(*g, g->outlineBoxRect(grand));
    EXPECT_EQ(rowsInView(*g), groups) << "a click on the box opens the grand total to its groups";

    // A double click on the group's amount, away from its box.
    const int totalA = rowOf(*g, "Total a");
    clickGridAt(*g, cellPixels(*g, totalA, 2), true);
    EXPECT_EQ(rowsInView(*g), firstOpen);

    // - and + on the current row.
    g->setFocus();
    g->Select(totalA, 2);
    QTest::keyClick(g.get(), Qt::Key_Minus);
    EXPECT_EQ(rowsInView(*g), groups);
    QTest::keyClick(g.get(), Qt::Key_Plus);
    EXPECT_EQ(rowsInView(*g), firstOpen);
    QTest::keyClick(g.get(), Qt::Key_Plus);
    EXPECT_EQ(rowsInView(*g), firstOpen) << "+ on an open node keeps it open";

    clickGridAt(*g, g->outlineBoxRect(grand));
    EXPECT_EQ(rowsInView(*g), closed) << "a second click closes it";
}

// The names' column of a tree fits its widest name with its indent: a name
// met again deeper in the tree, or in a cell font of its own, needs that
// row's room, not the room of the first row that showed it.
TEST(GridOutline, AutoSizeGivesARepeatedNameTheRoomOfItsWidestRow) {
    auto g = tree();
    const QString same = QStringLiteral("the same name");
    for (const int row : {0, 2, 4})
        g->setTextMatrix(row, 0, same);
    const QFontMetrics fm(g->font());
    const auto width = [](int level, int advance) {
        return 2 * grid::GridDelegate::kPadding + (level + 1) * grid::GridDelegate::kIndent + advance + 1;
    };
    // Row 2 shows the name at level 2, the deepest of the three.
    g->AutoSize(0);
    EXPECT_EQ(g->ColWidth(0), twips::fromPixels(width(2, fm.horizontalAdvance(same))));

    // Row 4 (level 0) shows it in a font three times as large.
    QFont large = g->font();
    large.setPointSizeF(large.pointSizeF() * 3);
    g->setCellFont(4, 0, large);
    g->AutoSize(0);
    EXPECT_EQ(g->ColWidth(0), twips::fromPixels(width(0, QFontMetrics(large).horizontalAdvance(same))));
}

// Sizing again measures in the font the grid has now: the same names sized
// before in another font (in this grid or another) do not lend it their
// widths. Long names and right-to-left ones are shaped whole.
TEST(GridOutline, AutoSizeAgainFollowsTheGridsFontOfTheMoment) {
    const QString names[] = {QStringLiteral("the same name"),
                             QString::fromUtf8("הנמזה 'סמ 17 ") + QString(60, QLatin1Char('w')),
                             QString::fromUtf8("תונמזה 499")};
    const auto width = [](int level, int advance) {
        return 2 * grid::GridDelegate::kPadding + (level + 1) * grid::GridDelegate::kIndent + advance + 1;
    };
    QFont base = tree()->font();
    QFont larger = base;
    larger.setPointSizeF(base.pointSizeF() * 2);
    QFont bold = base;
    bold.setBold(true);
    struct Step {
        const char* what;
        QFont font;
        bool freshGrid;
    };
    const Step steps[] = {{"base", base, false},   {"twice the size", larger, false}, {"bold", bold, false},
                          {"base again", base, false}, {"larger, another grid", larger, true}};
    auto g = tree();
    for (const QString& name : names) {
        for (const Step& step : steps) {
            if (step.freshGrid)
                g = tree();
            g->setFont(step.font);
            // The name at level 2, the deepest row; level 0 holds a short one.
            g->setTextMatrix(2, 0, name);
            g->AutoSize(0);
            const QFontMetrics fm(g->font());
            EXPECT_EQ(g->ColWidth(0), twips::fromPixels(width(2, fm.horizontalAdvance(name))))
                << step.what << ": " << name.toStdString();
        }
    }
}

// The widths kept from one sizing serve the next only while the
// application's fonts stay as they were: once they change (a font added,
// which may draw a text's letters in place of a fallback), a sizing shapes
// its texts anew. The kept widths are made wrong on purpose here, so that a
// sizing that still read them would show it.
TEST(GridOutline, AutoSizeShapesAnewAfterTheApplicationsFontsChange) {
    const QString name = QString::fromUtf8("תונמזה 499 kept");
    auto g = tree();
    g->setTextMatrix(2, 0, name);
    g->AutoSize(0);
    const int right = g->ColWidth(0);
    const auto spoilKeptWidths = [&] {
        const QFontMetrics fm(g->font());
        QHash<QString, int>& kept = grid::text_width_cache::widthsFor(g->font(), fm);
        ASSERT_TRUE(kept.contains(name)) << "the sizing kept the name's width in the grid's font";
        for (int& w : kept)
            w = 1;
    };
    spoilKeptWidths();
    g->AutoSize(0);
    ASSERT_LT(g->ColWidth(0), right) << "the sizing reads the kept widths while the fonts stay";
    spoilKeptWidths();
    emit qGuiApp->fontDatabaseChanged();
    g->AutoSize(0);
    EXPECT_EQ(g->ColWidth(0), right);
}
