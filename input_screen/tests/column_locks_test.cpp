// The user's own view of the grid: columns and rows frozen and the freezes
// cancelled with the main window's cancel commands following, a column
// hidden and hidden columns shown again (all, or those ticked in the
// hidden-columns window), and a column locked against entry and unlocked.

#include "grid_dialogue_test_support.h"

#include "VORIREV.h"
#include "VlpTextBox.h"
#include "frm_expose_hide_cols.h"
#include "input_screen_state.h"
#include "kelet_widget_colours.h"
#include "vb/vb_color.h"

#include <QAction>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

// Looks the colour up by the constant's name at the time of the call, so an expected value follows
// the same table the screen paints from.
QColor columnStateColour(const char* name) {
    return vb::colorFromNumber(foundationState().g_general->convert_constants(QString::fromLatin1(name)));
}

// Drives the column and row commands as the user's menu would: a test first records the cell that
// was right-clicked, then calls the screen's command, and then reads the grid, the field table
// arr_sade or the main window's commands.
class ColumnLocksTest : public testing::GridDialogueTest {
protected:
    // Fields: 1 a key, 2 and 3 plain, 4 closed to entry, 5 hidden by its
    // definition, 6 plain.
    void build() {
        // The list counts from 0 and the grid's columns from 1, so defs[3] is column 4. Each
        // heading is set to "c" and its column number, which lets the hidden-columns window be
        // checked by caption.
        QList<FieldDef> defs(6);
        defs[0].key = QStringLiteral("כ");
        defs[3].bdika = QStringLiteral("ל");
        defs[4].hova = QStringLiteral("ב");
        fields(defs, 3);
        for (int f = 1; f <= 6; ++f)
            flex().setTextMatrix(0, f, QStringLiteral("c%1").arg(f));
    }
    // The commands take no arguments and find their target in this shared state. It stays set
    // until the next call, so several commands in a row can act on the same cell.
    void rightClicked(int row, int col) {
        inputScreenState().g_mouse_row = row;
        inputScreenState().g_mouse_col = col;
    }
    bool enabled(const char* item) { return main->commands().item(QLatin1String(item))->isEnabled(); }
    // The result keeps the order of the items given, and the tests compare it with lists in that
    // same order.
    QStringList enabledOf(std::initializer_list<const char*> items) {
        QStringList out;
        for (const char* item : items)
            if (enabled(item))
                out << QLatin1String(item);
        return out;
    }
    // Three pairs of command names, for the cancelling of frozen columns, of frozen rows and of
    // both; the two names of a pair are expected to switch together.
    const std::initializer_list<const char*> cancelItems{"f_cancel_frez_cols", "FCancelFreazeCol",
                                                         "f_cancel_frez_rows", "FcancelFreazeRows",
                                                         "f_cancel_frez_both", "FcancelFreazeColAndRows"};
};

TEST_F(ColumnLocksTest, FreezesAndTheirCancelCommands) {
    build();
    // The number of columns frozen by the layout itself, 1 here. The user's freezes are measured
    // against it: cancelling goes back to this number, not to 0.
    const int layout = screen->t_num_frez_cols;
    ASSERT_EQ(layout, 1) << "the layout froze the key column";
    ASSERT_EQ(flex().FrozenCols(), layout);
    // As the host's clearing of the window leaves them.
    screen->flex_cancel_frez_cols();
    // Both cancels run before the first check, so that the six items start switched off whatever
    // they were before.
    screen->flex_cancel_frez_rows();
    ASSERT_TRUE(enabledOf(cancelItems).isEmpty());

    // Row 2, column 3 serves every freeze in this test: freezing columns gives 3 frozen columns,
    // freezing rows gives 2 frozen rows.
    rightClicked(2, 3);
    screen->flex_frez_cols();
    EXPECT_EQ(flex().FrozenCols(), 3);
    EXPECT_EQ(enabledOf(cancelItems), (QStringList{"f_cancel_frez_cols", "FCancelFreazeCol"}))
        << "no rows frozen: the cancel of both stays off";

    // With 3 columns frozen against the layout's 1, and 2 rows frozen, the pair for cancelling
    // both comes on as well, which makes six.
    screen->flex_frez_rows();
    EXPECT_EQ(flex().FrozenRows(), 2);
    EXPECT_EQ(enabledOf(cancelItems).size(), 6) << "more columns than the layout's are frozen";

    // Back to one frozen column, the column pair and the pair for both go off, while the two rows
    // stay frozen and keep their own pair on.
    screen->flex_cancel_frez_cols();
    EXPECT_EQ(flex().FrozenCols(), layout) << "the layout's columns stay frozen";
    EXPECT_EQ(enabledOf(cancelItems), (QStringList{"f_cancel_frez_rows", "FcancelFreazeRows"}));

    // Rows frozen while only the layout's columns are: both stays off.
    screen->flex_cancel_frez_rows();
    EXPECT_EQ(flex().FrozenRows(), 0);
    EXPECT_TRUE(enabledOf(cancelItems).isEmpty());
    // The clicked cell is still row 2, column 3, so the same two rows are frozen again, this time
    // with no user freeze on the columns.
    screen->flex_frez_rows();
    EXPECT_EQ(enabledOf(cancelItems), (QStringList{"f_cancel_frez_rows", "FcancelFreazeRows"}));
    // Then columns: rows are frozen, so both comes on; cancelling the rows
    // leaves the column items as they were.
    screen->flex_frez_cols();
    screen->flex_cancel_frez_rows();
    EXPECT_EQ(enabledOf(cancelItems), (QStringList{"f_cancel_frez_cols", "FCancelFreazeCol"}));
}

// Column 7 comes after the six fields and holds the row key. It and column 5 are hidden from the
// start, and neither may appear when the user's hidden columns are shown again.
TEST_F(ColumnLocksTest, HidingTheCursorsColumnMovesTheFocusOnAndShowAllKeepsTheDefinitionsHidden) {
    build();
    ASSERT_TRUE(flex().ColHidden(5));
    ASSERT_TRUE(flex().ColHidden(7)) << "the row key's column";

    // Another column than the cursor's: the cursor stays.
    placeOn(1, 2);
    // The click is on the heading of column 6 while the cursor stands in row 1, column 2; the
    // clicked column is the one to be hidden.
    rightClicked(0, 6);
    screen->hide_col();
    EXPECT_TRUE(flex().ColHidden(6));
    EXPECT_EQ(flex().Col(), 2);
    EXPECT_TRUE(enabled("f_cancel_hide_cols"));

    // The cursor's column: the focus goes to the next field that takes entry
    // (3; 4 is closed, 5 and 6 are hidden).
    rightClicked(0, 2);
    screen->hide_col();
    // The cursor is checked only after the test's timer has been moved on, since the focus change
    // goes through it.
    timer->advance(200);
    EXPECT_TRUE(flex().ColHidden(2));
    EXPECT_EQ(flex().Row(), 1);
    EXPECT_EQ(flex().Col(), 3);

    // Columns 2 and 6, hidden by the user, come back. With only the definition's column and the
    // row key still hidden, the command switches itself off.
    screen->cancel_hide_cols();
    EXPECT_FALSE(flex().ColHidden(2));
    EXPECT_FALSE(flex().ColHidden(6));
    EXPECT_TRUE(flex().ColHidden(5)) << "hidden by its definition";
    EXPECT_TRUE(flex().ColHidden(7)) << "the row key";
    EXPECT_FALSE(enabled("f_cancel_hide_cols"));
}

TEST_F(ColumnLocksTest, TheHiddenColumnsWindowListsEveryHiddenColumnAndShowsTheTickedOnes) {
    build();
    flex().setTextMatrix(0, 7, QStringLiteral("key"));
    rightClicked(0, 3);
    screen->hide_col();
    // Created after column 3 was hidden, since the list is expected to be filled by the time the
    // window has been constructed.
    frm_expose_hide_cols window(main.get());
    grid::FlexGrid& list = *window.flex_expose_cols;
    ASSERT_EQ(list.Rows(), 4) << "the heading and columns 3, 5 and 7, in grid order";
    EXPECT_EQ(list.TextMatrix(0, 0), QStringLiteral("עמודה"));
    EXPECT_EQ(list.TextMatrix(0, 1), QStringLiteral("בטל הסתרה"));
    // Column 0 of the list holds the caption, column 1 the tick and the hidden column 2 the grid
    // column's number, which ties a list row to its column even if captions are alike.
    const QStringList listed{list.TextMatrix(1, 0) + "=" + list.TextMatrix(1, 2),
                             list.TextMatrix(2, 0) + "=" + list.TextMatrix(2, 2),
                             list.TextMatrix(3, 0) + "=" + list.TextMatrix(3, 2)};
    EXPECT_EQ(listed, (QStringList{"c3=3", "c5=5", "key=7"}));
    EXPECT_EQ(list.CellAlignment(1, 0), grid::AlignRightCenter);
    EXPECT_TRUE(list.TextMatrix(1, 1).isEmpty()) << "nothing ticked";
    EXPECT_TRUE(list.ColHidden(2));

    // The user ticks the definition-hidden column 5 and confirms.
    list.Select(2, 1);
    list.EditCell();
    EXPECT_EQ(list.TextMatrix(2, 1), "-1");
    // Confirming shows column 5 although its definition hides it, which cancel_hide_cols does not
    // do; columns 3 and 7 have no tick and stay hidden.
    window.cmd_ok_Click();
    EXPECT_FALSE(flex().ColHidden(5));
    EXPECT_TRUE(flex().ColHidden(3)) << "not ticked";
    EXPECT_TRUE(flex().ColHidden(7));
}

TEST_F(ColumnLocksTest, ALockPaintsTheColumnAndTheFormFieldAndUnlockingRepaintsByState) {
    build();
    const QColor locked(230, 237, 242);
    ASSERT_EQ(columnStateColour("locked_col"), locked);
    // The form view is drawn first, so that each field has a text box whose colour can be compared
    // with its grid column.
    screen->state.sw_show = QStringLiteral("rahav");
    screen->draw_rahav();
    const struct {
        int col;
        const char* unlocked;
    } cases[] = {{1, "key_col"}, {4, "enabled_col"}, {3, "regular_col"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        // Each case locks and unlocks one column: a key, a field closed to entry and a plain one.
        // The lock hides these differences behind one colour, and unlocking has to work out the
        // right one again from the field's state.
        rightClicked(0, c.col);
        screen->locked_col();
        EXPECT_EQ(screen->arr_sade[c.col - 1].sw_locked_col, QStringLiteral("כ"));
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(flex().CellBackColor(r, c.col), locked) << r;
        EXPECT_EQ(kelet_widgets::backColor(screen->sadot[c.col]->txt), locked);

        screen->cancel_locked_col();
        // Unlocking writes "ל" and does not restore whatever letter was there before the lock.
        EXPECT_EQ(screen->arr_sade[c.col - 1].sw_locked_col, QStringLiteral("ל"));
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(flex().CellBackColor(r, c.col), columnStateColour(c.unlocked)) << r;
        EXPECT_EQ(kelet_widgets::backColor(screen->sadot[c.col]->txt), columnStateColour(c.unlocked));
    }
}

TEST_F(ColumnLocksTest, ClearingAllLocksChangesOnlyTheLockedLetters) {
    build();
    rightClicked(0, 2);
    screen->locked_col();
    screen->cancel_locked_cols();
    EXPECT_EQ(screen->arr_sade[1].sw_locked_col, QStringLiteral("ל"));
    // Columns 3 and 6 are both plain and were never locked, so they must still hold the same
    // letter; had the clearing written "ל" to one of them alone, they would differ.
    EXPECT_EQ(screen->arr_sade[2].sw_locked_col, screen->arr_sade[5].sw_locked_col)
        << "a column never locked keeps its letter";
    // Unlike cancel_locked_col, which repaints its column at once, clearing the locks together
    // leaves the grid's colours alone, so column 2 still looks locked though its letter says
    // otherwise.
    EXPECT_EQ(flex().CellBackColor(1, 2), QColor(230, 237, 242)) << "the colours stay until a repaint";
}

} // namespace
} // namespace veltra
