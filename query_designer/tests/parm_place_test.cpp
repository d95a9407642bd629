// A parameter's place on the report generator's parameter screen: the
// placement window with its one tick, and the preview of the screen.

#include "designer_test_support.h"

#include "grid/flex_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace veltra::qry::testing {
namespace {

// Checks how a parameter gets its row and column on the parameter screen and how the preview shows
// them. The tests write names and places straight into the parameters grid, then open the
// placement window or the preview through the editor and read the grids back. Columns 12 and 13 of
// a parameter's row carry the place throughout: the window turns them into its tick and writes a
// change back, and the preview reads them to fill its cells. Both windows lock the parameters grid
// while open, so the tests also check that closing releases it.
const QColor kPlaceGrey(229, 229, 229);
const QColor kPlaceWhite(255, 255, 255);

class ParmPlaceTest : public DesignerTest {
protected:
    grid::FlexGrid& parms() { return *editor->flex_parms; }
    grid::FlexGrid& place() { return *editor->flex_parm_place; }
    void SetUp() override {
        DesignerTest::SetUp();
        start();
        editor->show();
        // Qt calls a widget visible only when its ancestors are shown as well, so the visibility
        // checks need both the shown editor and the parameters tab, index 3, in front.
        editor->SSTab1->setCurrentIndex(3);
    }
    // Writes the cells directly, without entering them, so no placement window opens on the way.
    // The place is text, which lets a test store an empty or out-of-range value.
    void parameter(int r, const char* name, const char* screenRow, const char* screenCol) {
        parms().setTextMatrix(r, 1, QString::fromUtf8(name));
        parms().setTextMatrix(r, 12, QString::fromLatin1(screenRow));
        parms().setTextMatrix(r, 13, QString::fromLatin1(screenCol));
    }
    // The stored place as row/column: "5/2" is screen row 5, column 2, and "0/0" means no place.
    QString stored(int r) { return parms().TextMatrix(r, 12) + QLatin1Char('/') + parms().TextMatrix(r, 13); }
    // The data cells of the placement grid whose colour is the given one.
    int cellsColoured(const QColor& colour) {
        // Row 0 and column 0 are headings and stay out of the count. Thirty rows of two columns
        // leave 60 data cells, and each comparison adds 0 or 1.
        int n = 0;
        for (int r = 1; r < place().Rows(); ++r)
            for (int c = 1; c <= 2; ++c)
                n += place().CellBackColor(r, c) == colour;
        return n;
    }
    int ticks() {
        int n = 0;
        for (int r = 1; r < place().Rows(); ++r)
            for (int c = 1; c <= 2; ++c)
                n += place().TextMatrix(r, c) == QLatin1String("-1");
        return n;
    }
};

TEST_F(ParmPlaceTest, AStoredPlaceOpensTickedAndEveryOtherCellBlocked) {
    parameter(1, "from", "5", "2");
    ASSERT_TRUE(parms().Select(1, 12)) << "entering a place cell opens the window";
    ASSERT_TRUE(place().isVisible());
    EXPECT_FALSE(parms().isEnabled());
    EXPECT_FALSE(editor->Toolbar1->isEnabled());
    EXPECT_EQ(place().TextMatrix(5, 2), QStringLiteral("-1"));
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(place().Row(), 5);
    EXPECT_EQ(place().Col(), 2);
    EXPECT_EQ(place().CellBackColor(5, 2), kPlaceWhite);
    // One of the 60 cells holds the tick, so the other 59 are blocked.
    EXPECT_EQ(cellsColoured(kPlaceGrey), 59);

    // A blocked cell takes no tick.
    ASSERT_TRUE(place().Select(3, 1));
    place().EditCell();
    EXPECT_EQ(place().TextMatrix(3, 1), QStringLiteral("0"));
    // Unticking frees every cell and stores no place at once.
    ASSERT_TRUE(place().Select(5, 2));
    place().EditCell();
    EXPECT_EQ(cellsColoured(kPlaceWhite), 60);
    // Read while the window is still open: the change reaches the parameter's row with the tick
    // itself, not on closing.
    EXPECT_EQ(stored(1), QStringLiteral("0/0"));
    ASSERT_TRUE(place().Select(2, 1));
    place().EditCell();
    EXPECT_EQ(stored(1), QStringLiteral("2/1"));
    EXPECT_EQ(cellsColoured(kPlaceGrey), 59);

    // Escape closes the window as its close box does.
    QTest::keyClick(&place(), Qt::Key_Escape);
    EXPECT_FALSE(place().isVisible());
    EXPECT_TRUE(parms().isEnabled());
    EXPECT_TRUE(editor->Toolbar1->isEnabled());
    EXPECT_EQ(parms().Row(), 1);
    EXPECT_EQ(stored(1), QStringLiteral("2/1"));
    EXPECT_TRUE(boxes.isEmpty());
}

// Four kinds of unusable place behave alike: zeros, empty text, a row past 30 and a column past 2.
// Closing replaces the stored text with "0/0", so "31/1" does not survive a visit to the window.
TEST_F(ParmPlaceTest, NoPlaceOrOneOffTheScreenOpensUntickedAndClosingStoresNoPlace) {
    const std::pair<const char*, const char*> places[] = {{"0", "0"}, {"", ""}, {"31", "1"}, {"3", "3"}};
    for (const auto& [r, c] : places) {
        parameter(1, "from", r, c);
        // Makes row 1 the current parameter through its name cell. Entering column 12 or 13 would
        // open the window by itself, before the explicit call below.
        ASSERT_TRUE(parms().Select(1, 1));
        editor->open_select_place_parm(true);
        ASSERT_TRUE(place().isVisible()) << r << "/" << c;
        EXPECT_EQ(ticks(), 0) << r << "/" << c;
        EXPECT_EQ(cellsColoured(kPlaceWhite), 60);
        EXPECT_EQ(place().Row(), 1);
        EXPECT_EQ(place().Col(), 1);
        QTest::mouseClick(editor->img_close_select_place, Qt::LeftButton);
        EXPECT_FALSE(place().isVisible()) << "the close box";
        EXPECT_EQ(stored(1), QStringLiteral("0/0"));
    }
    // A parameter without a name has no place to choose.
    parameter(2, "  ", "", "");
    ASSERT_TRUE(parms().Select(2, 13));
    EXPECT_FALSE(place().isVisible());
    // Turns editing on first, so that the EditNone expected below can only come from the
    // double-click handler.
    parms().setEditable(grid::EditKeyboardMouse);
    editor->flex_parms_DblClick();
    EXPECT_FALSE(place().isVisible());
    EXPECT_EQ(parms().Editable(), grid::EditNone);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ParmPlaceTest, ThePreviewShowsEachPlacedParameterInItsCell) {
    parameter(1, "a", "1", "1");
    parameter(2, "b", "1", "2");
    parameter(3, "c", "2", "1");
    parameter(4, "d", "2", "1");  // the same place: the later one shows
    parameter(5, "e", "0", "0");  // no place
    parameter(6, "f", "31", "1"); // beyond the screen: left out
    parameter(7, "g", "30", "2");
    editor->sw_hidden_parms_cols(true);
    EXPECT_FALSE(editor->cmd_preview->isEnabled());
    EXPECT_TRUE(parms().ColHidden(12));
    // Calls the handler directly, since a disabled button ignores mouse clicks. The handler must
    // therefore refuse a regular query by itself.
    editor->cmd_preview_Click();
    EXPECT_FALSE(editor->flex_parm_preview->isVisible()) << "a regular query has no parameter screen";

    editor->combo_type_sh->setCurrentIndex(2);
    editor->sw_hidden_parms_cols(false);
    EXPECT_TRUE(editor->cmd_preview->isEnabled());
    EXPECT_FALSE(parms().ColHidden(13));
    QTest::mouseClick(editor->cmd_preview, Qt::LeftButton);
    grid::FlexGrid& preview = *editor->flex_parm_preview;
    ASSERT_TRUE(preview.isVisible());
    EXPECT_FALSE(parms().isEnabled());
    EXPECT_EQ(preview.TextMatrix(1, 1), QStringLiteral("a"));
    EXPECT_EQ(preview.TextMatrix(1, 2), QStringLiteral("b"));
    EXPECT_EQ(preview.TextMatrix(2, 1), QStringLiteral("d"));
    EXPECT_EQ(preview.TextMatrix(30, 2), QStringLiteral("g"));
    int filled = 0;
    for (int r = 1; r < preview.Rows(); ++r)
        for (int c = 1; c <= 2; ++c)
            filled += !preview.TextMatrix(r, c).isEmpty();
    // Seven parameters give four filled cells: a, b, d and g. d replaces c in the shared cell, e
    // has no place and f lies past row 30.
    EXPECT_EQ(filled, 4);
    EXPECT_TRUE(boxes.isEmpty()) << "the place off the screen is skipped without a fault";
    QTest::mouseClick(editor->img_close_preview_parms, Qt::LeftButton);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_TRUE(parms().isEnabled());

    // After a parameter moved, the preview shows it only at its new cell.
    parameter(1, "a", "3", "2");
    editor->cmd_preview_Click();
    // The cell a left must be empty again, so an earlier preview's text may not linger in the grid
    // when it is opened a second time.
    EXPECT_EQ(preview.TextMatrix(1, 1), QString());
    EXPECT_EQ(preview.TextMatrix(3, 2), QStringLiteral("a"));
    QTest::mouseClick(editor->img_close_preview_parms, Qt::LeftButton);

    // A "Web - RV" query places its parameters as the report generator
    // does: its live button opens the same preview.
    editor->setShowKnisaFlg(true);
    editor->combo_type_sh_init();
    EXPECT_FALSE(editor->cmd_preview->isEnabled()) << "a regular query again";
    editor->combo_type_sh->setCurrentIndex(4);
    ASSERT_EQ(editor->combo_type_sh->currentText(), QStringLiteral("Web - RV"));
    // Qt does not emit activated when the index is set in code, so the test runs the choice's
    // handler itself before looking at the button.
    editor->combo_type_sh_Click();
    ASSERT_TRUE(editor->cmd_preview->isEnabled());
    QTest::mouseClick(editor->cmd_preview, Qt::LeftButton);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.TextMatrix(3, 2), QStringLiteral("a"));
    EXPECT_EQ(preview.TextMatrix(1, 2), QStringLiteral("b"));
    QTest::mouseClick(editor->img_close_preview_parms, Qt::LeftButton);
    EXPECT_FALSE(preview.isVisible());
}

} // namespace
} // namespace veltra::qry::testing
