// The catalogue trees' folders under the user's mouse: a press on a
// folder's box opens it, its rows show, and a second press closes it; a
// press on the folder's text leaves it as it is.

#include "designer_test_support.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "grid/grid_delegate.h"

namespace veltra::qry::testing {
namespace {

class CatalogueTreeFoldersTest : public DesignerTest {
protected:
    // A click of the left button in the middle of the folder row's box,
    // where the grid draws it: after the row's indent, on the leading side.
    static void pressBox(grid::FlexGrid& tree, int row) {
        clickAt(tree, row, grid::GridDelegate::kPadding + tree.RowOutlineLevel(row) * grid::GridDelegate::kIndent +
                               grid::GridDelegate::kIndent / 2);
    }
    // A click on the row's cell, offset pixels from its leading edge (the
    // right in the right-to-left tree).
    static void clickAt(grid::FlexGrid& tree, int row, int offset) {
        const QRect r = tree.CellRect(row, 0);
        const QRect cell = twips::toPixels(r.x(), r.y(), r.width(), r.height());
        ASSERT_LT(offset, cell.width());
        const int x = tree.RightToLeft() ? cell.x() + cell.width() - 1 - offset : cell.x() + offset;
        clickAt(tree, QPoint(x, cell.y() + cell.height() / 2));
    }
    static void clickAt(grid::FlexGrid& tree, const QPoint& at) {
        lastAt() = at;
        QWidget* target = tree.childAt(at);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&tree, at));
    }
    // A double click as the user gives it on the folder's box: the first
    // press and release, then the second press that is the double click.
    static void doubleClickBox(grid::FlexGrid& tree, int row) {
        pressBox(tree, row);
        QWidget* target = tree.childAt(lastAt());
        ASSERT_TRUE(target);
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(&tree, lastAt()));
    }
    // Where the last click was, in the tree.
    static QPoint& lastAt() {
        static QPoint at;
        return at;
    }
    // The designer started and shown; its dictionary tree.
    grid::FlexGrid& shownDictionaryTree() {
        start();
        editor->resize(900, 700);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        return *editor->flex_db;
    }
};

TEST_F(CatalogueTreeFoldersTest, APressOnAFoldersBoxOpensItAndASecondClosesIt) {
    grid::FlexGrid& db = shownDictionaryTree();
    ASSERT_EQ(db.IsCollapsed(0), grid::OutlineCollapsed);
    ASSERT_TRUE(db.RowHidden(1));

    pressBox(db, 0);
    EXPECT_EQ(db.IsCollapsed(0), grid::OutlineExpanded);
    EXPECT_FALSE(db.RowHidden(1)) << "the group's table shows";
    EXPECT_TRUE(db.RowHidden(3)) << "the table's fields stay in their closed folder";
    pressBox(db, 1);
    EXPECT_EQ(db.IsCollapsed(1), grid::OutlineExpanded);
    EXPECT_FALSE(db.RowHidden(3)) << "the table's field shows, to be picked";

    // The folder's text is no box: a click there leaves it open.
    clickAt(db, 1, grid::GridDelegate::kPadding + 3 * grid::GridDelegate::kIndent);
    EXPECT_EQ(db.IsCollapsed(1), grid::OutlineExpanded);
    pressBox(db, 1);
    EXPECT_EQ(db.IsCollapsed(1), grid::OutlineCollapsed);
    EXPECT_TRUE(db.RowHidden(3));
    EXPECT_TRUE(boxes.isEmpty());
}

// The box's press and the folder's double click are one turn, not two: a
// double click on the box leaves the folder open, as one on its text does.
TEST_F(CatalogueTreeFoldersTest, ADoubleClickOnAFoldersBoxTurnsItOverOnce) {
    grid::FlexGrid& db = shownDictionaryTree();
    pressBox(db, 0);
    ASSERT_EQ(db.IsCollapsed(1), grid::OutlineCollapsed);

    doubleClickBox(db, 1);
    EXPECT_EQ(db.IsCollapsed(1), grid::OutlineExpanded);
    EXPECT_FALSE(db.RowHidden(3));
    doubleClickBox(db, 1);
    EXPECT_EQ(db.IsCollapsed(1), grid::OutlineCollapsed);
    EXPECT_TRUE(db.RowHidden(3));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
