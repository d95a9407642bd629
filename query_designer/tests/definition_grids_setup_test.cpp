// The definition grids as start-up builds them: the criteria and sort
// grids' rows, and the parameter placement and preview grids (the thirty
// screen rows, the merged headings and side strip, the check-box cells of
// the placement grid).

#include "designer_test_support.h"

#include "grid/flex_grid.h"

#include <QLabel>

namespace veltra::qry::testing {
namespace {

using grid::CellRange;

// Starts the designer through the shared fixture and reads its grids back directly, so a check
// that fails points at start-up and not at a later edit. The two exceptions sit inside their
// tests: the placement test toggles one cell after its layout checks, and the preview test builds
// a new editor for each screen width. The row numbers checked here are the ones the fixture's
// filling helpers write to.
class DefinitionGridsSetupTest : public DesignerTest {};

TEST_F(DefinitionGridsSetupTest, TheCriteriaAndSortGridsHoldTheirRowsWithTheCriteriaUnderOneCaption) {
    start();
    grid::FlexGrid& criteria = *editor->flex_criteria;
    ASSERT_EQ(criteria.Rows(), 9);
    ASSERT_EQ(criteria.Cols(), 31);
    EXPECT_EQ(criteria.TextMatrix(3, 0), QString::fromUtf8("גוס"));
    // Asking for any cell of a merged block gives the whole block as top row, left column, bottom
    // row, right column: row 5 answers with rows 4 to 7. A cell that is not merged, such as row 2
    // below, answers with itself.
    EXPECT_EQ(criteria.mergedRange(5, 0), (CellRange{4, 0, 7, 0})) << "the four criteria lines";
    EXPECT_EQ(criteria.mergedRange(2, 0), (CellRange{2, 0, 2, 0}));
    // Row 8 holds the table alias that the fixture's criteria helper writes, so it has to exist
    // although the user does not see it. The sort grid keeps its alias the same way in hidden row
    // 4.
    EXPECT_TRUE(criteria.RowHidden(8));
    EXPECT_EQ(criteria.ColAlignment(4), grid::AlignLeftCenter);
    EXPECT_EQ(criteria.RowHeight(0), 100);
    EXPECT_EQ(criteria.CellFontName(1, 30), QStringLiteral("Ariel"));
    EXPECT_TRUE(criteria.AllowUserMoveColumns());
    EXPECT_EQ(criteria.Row(), 1);
    EXPECT_EQ(criteria.Col(), 1);

    grid::FlexGrid& sort = *editor->flex_sort;
    ASSERT_EQ(sort.Rows(), 5);
    ASSERT_EQ(sort.Cols(), 11);
    EXPECT_EQ(sort.TextMatrix(3, 0), QString::fromUtf8("ןיימ"));
    EXPECT_TRUE(sort.RowHidden(4));
    EXPECT_EQ(sort.ColAlignment(10), grid::AlignRightCenter);
    EXPECT_EQ(sort.mergedRange(1, 0), (CellRange{1, 0, 1, 0}));
}

TEST_F(DefinitionGridsSetupTest, ThePlacementGridIsThirtyRowsOfTwoCheckBoxes) {
    start();
    grid::FlexGrid& g = *editor->flex_parm_place;
    // Placement row n belongs to parameter row n, so both grids need the same count: one heading
    // row plus thirty.
    ASSERT_EQ(g.Rows(), editor->flex_parms->Rows());
    ASSERT_EQ(g.Rows(), 31);
    ASSERT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.ColWidth(0), 240);
    EXPECT_EQ(g.TextMatrix(0, 1), QString::fromUtf8("עמודה"));
    EXPECT_EQ(g.mergedRange(0, 2), (CellRange{0, 1, 0, 2})) << "one heading over both columns";
    EXPECT_EQ(g.TextMatrix(30, 0), QStringLiteral("30"));
    EXPECT_EQ(g.mergedRange(5, 0), (CellRange{5, 0, 5, 0})) << "the row numbers differ";
    EXPECT_TRUE(g.RightToLeft());
    EXPECT_EQ(g.CellBackColor(7, 2), QColor(255, 255, 255));
    for (int c : {1, 2})
        EXPECT_EQ(g.ColDataType(c), grid::DataTypeBoolean);
    // A cell is its check box: editing ticks it and again unticks it.
    g.Select(4, 2);
    // EditCell names no cell and works on the one selected above. A ticked box is stored as the
    // text "-1" and an unticked one as "0".
    g.EditCell();
    EXPECT_EQ(g.TextMatrix(4, 2), QStringLiteral("-1"));
    g.EditCell();
    EXPECT_EQ(g.TextMatrix(4, 2), QStringLiteral("0"));
    const DesignerElement* e = editor->elements().find(QStringLiteral("flex_parm_place"));
    EXPECT_EQ(e->width, 2465);
    EXPECT_EQ(e->height, 1730);
}

TEST_F(DefinitionGridsSetupTest, ThePreviewShowsOneHeadingAndOneSideStripAndItsCloseBoxFollowsTheScreen) {
    for (const int width : {800, 1024}) {
        // Replacing the editor deletes the previous one with its grids, which is why g and the two
        // elements are fetched anew inside the loop, after start.
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        start(width, width * 3 / 4);
        grid::FlexGrid& g = *editor->flex_parm_preview;
        ASSERT_EQ(g.Rows(), 31);
        EXPECT_EQ(g.mergedRange(0, 1), (CellRange{0, 1, 0, 2}));
        EXPECT_EQ(g.TextMatrix(0, 2), QString::fromUtf8("תצוגת פרמטרים"));
        EXPECT_EQ(g.mergedRange(12, 0), (CellRange{1, 0, 30, 0})) << "the dots merge into one strip";
        EXPECT_EQ(g.ColWidth(1), 3000);
        EXPECT_EQ(g.CellAlignment(0, 1), grid::AlignCenterCenter);
        EXPECT_EQ(g.CellAlignment(3, 2), grid::AlignRightCenter);
        EXPECT_EQ(g.Editable(), grid::EditNone);
        const DesignerElement* preview = editor->elements().find(QStringLiteral("flex_parm_preview"));
        const DesignerElement* close = editor->elements().find(QStringLiteral("img_close_preview_parms"));
        EXPECT_EQ(preview->width, 6300);
        // The offset grows with the screen while the preview's width stays 6300: 5400 at a width
        // of 800, and 5400 * 1024 / 800 = 6912 at 1024.
        EXPECT_DOUBLE_EQ(close->left - preview->left, 5400.0 * width / 800) << width;
    }
}

} // namespace
} // namespace veltra::qry::testing
