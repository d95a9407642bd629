// The sort grid in use: fields added from the dictionary, the table list
// built from the output columns' FROM entries with their aliases, the
// field list of one table, the direction list and the right button.

#include "grid_editing_support.h"

#include "grids/flex_sadot.h"

#include <QLineEdit>

namespace veltra::qry::testing {
namespace {

// Checks the sort grid, where each column is one sort entry with its table in row 1, field in row
// 2, direction in row 3 and alias in row 4. Entering a cell builds the column's list: tables and
// fields come from the output-columns grid, the directions are two fixed words. A pick in the
// table row also writes the alias found at the same index of arr_table_alias. SetUp takes the grid
// only after the base fixture has made the editor, then brings tab 2 to the front.
class SortGridTest : public GridEditingTest {
protected:
    grid::FlexGrid* g = nullptr;
    void SetUp() override {
        GridEditingTest::SetUp();
        g = editor->flex_sort;
        showTab(2);
    }
};

TEST_F(SortGridTest, TheTableListFollowsTheOutputColumnsAndAPickWritesItsAlias) {
    g->Select(1, 1);
    EXPECT_EQ(g->ColComboList(1), QString()) << "no output columns, no tables";
    EXPECT_EQ(editor->state().arr_table_alias, QStringList{QString()});

    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    output(2, QStringLiteral("items"), QStringLiteral("item_no"));
    // Two output columns use orders, but the list names it once, at its first place. The aliases
    // run parallel to the tables, here one blank for each.
    output(3, QStringLiteral("orders"), QStringLiteral("cust_name"));
    EXPECT_EQ(editor->get_table_combo_list(), QStringLiteral("orders|items|"));
    EXPECT_EQ(editor->state().arr_table_alias, (QStringList{QStringLiteral(" "), QStringLiteral(" ")}))
        << "an entry without an alias gives a blank";

    // A generator's entries carry their aliases, an outer one its mark.
    const QString dic = base() + QStringLiteral("duv_files/duv_file_5.rec");
    const QString join = base() + QStringLiteral("duv_files/duv_join_5.rec");
    writeLines(dic, {duvFileLine("cust", "cust_no", "a", "", "1", "0"), duvFileLine("cust", "name", "a", "", "1", "0"),
                     duvFileLine("orders", "cust_no", "b", "y", "2", "1")});
    writeLines(join, {QStringLiteral("1"), QStringLiteral("2   a.cust_no  =   b.cust_no")});
    // The generator's dictionary is loaded and the grids are emptied before the new output columns
    // go in, so items from the first part cannot appear in the list below.
    editor->load_db(dic, 5, join, QStringLiteral("generator"));
    editor->new_sheilta();
    output(1, QStringLiteral("cust"), QStringLiteral("name"), QStringLiteral("a"));
    output(2, QStringLiteral("orders"), QStringLiteral("cust_no"), QStringLiteral("b"));
    // The list is built when the cell is entered, so the cursor leaves row 1 and comes back.
    g->Select(2, 1);
    g->Select(1, 1);
    EXPECT_EQ(g->ColComboList(1), QStringLiteral("cust|orders|"));
    EXPECT_EQ(keyboard::activeLayout(), kEnglishLayout);
    // Index 1 is orders, and its alias b is taken from the same index; index 0 further down gives
    // cust and a. The list holds the bare table name, without the outer mark.
    pick(*g, 1, 1, 1);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("orders"));
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("b"));
    pick(*g, 1, 2, 0);
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("a"));
    // The list's empty last item has no alias of its own.
    pick(*g, 1, 1, 2);
    EXPECT_EQ(g->TextMatrix(1, 1), QString());
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral(" "));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SortGridTest, TheFieldListHoldsTheTablesOutputFieldsAndTheDirectionListItsTwoWords) {
    // Output columns 2 and 4 stay empty, to show that gaps do not end the search for a table's
    // fields.
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    output(3, QStringLiteral("items"), QStringLiteral("item_no"));
    output(5, QStringLiteral("items"), QStringLiteral("qty"));
    EXPECT_EQ(editor->get_sade_combo_list(QStringLiteral("items")), QStringLiteral("item_no|qty|"));
    // A single field gives another shape than two: a separator and a blank stand before it, as in
    // | order_no| against item_no|qty|. Code that splits the list has to expect both.
    EXPECT_EQ(editor->get_sade_combo_list(QStringLiteral("orders")), QStringLiteral("| order_no|"));
    EXPECT_EQ(editor->get_sade_combo_list(QStringLiteral("none")), QString());

    g->Select(2, 1);
    EXPECT_EQ(g->ColComboList(1), QString()) << "no table, no list";
    // The table name has blanks around it and its fields are still found, so it is trimmed before
    // the comparison.
    g->setTextMatrix(1, 1, QStringLiteral(" items "));
    // Row 3 is entered first and puts the direction words into the column's list, which entering
    // row 2 then has to replace.
    g->Select(3, 1);
    EXPECT_EQ(g->ColComboList(1), u("|הלוע רדס|דרוי רדס"));
    EXPECT_EQ(keyboard::activeLayout(), kHebrewLayout);
    g->Select(2, 1);
    EXPECT_EQ(g->ColComboList(1), QStringLiteral("item_no|qty|"));
    EXPECT_EQ(keyboard::activeLayout(), kEnglishLayout);
    EXPECT_EQ(editor->txt_curr_sort->text(), QString());
}

TEST_F(SortGridTest, AFieldGoesIntoTheFirstFreeColumnWithoutADirection) {
    editor->add_sade_to_flex_sort(QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral(" "));
    editor->add_sade_to_flex_sort(QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral("b"));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("order_no")) << "the same field again, in a further column";
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("b"));
    EXPECT_EQ(g->TextMatrix(3, 1), QString()) << "ascending until the user picks";
    // A table name alone makes a column count as taken. With each column filled, the next field is
    // dropped without a message and without overwriting anything.
    for (int c = 3; c < g->Cols(); ++c)
        g->setTextMatrix(1, c, QStringLiteral("t"));
    editor->add_sade_to_flex_sort(QStringLiteral("late"), QStringLiteral("f"), QStringLiteral(" "));
    for (int c = 1; c < g->Cols(); ++c)
        EXPECT_NE(g->TextMatrix(1, c), QStringLiteral("late")) << c;
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SortGridTest, OnlyTheFixedRowAnswersTheRightButton) {
    g->Select(2, 1);
    {
        MenuWatch menus;
        press(*g, 0, 3, Qt::RightButton);
        EXPECT_EQ(menus.shown, QStringList{QStringLiteral("f_kot")});
    }
    // The heading press makes column 3 current in row 1, the first row below the fixed one.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 3);
    {
        MenuWatch menus;
        // Each press overwrites the recorded position, so the last one, row 3, remains. The
        // current column is still the 3 set by the heading press.
        for (int row : {1, 2, 3})
            press(*g, row, 2, Qt::RightButton);
        EXPECT_EQ(editor->state().mouse_row, 3);
        EXPECT_EQ(editor->state().mouse_col, 2);
        EXPECT_EQ(g->Col(), 3);
        // A heading's menu after them: the data cells' presses showed none first.
        press(*g, 0, 3, Qt::RightButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menus.shown.isEmpty(); }, 2000));
        EXPECT_EQ(menus.shown, QStringList{QStringLiteral("f_kot")}) << "a data cell shows no menu";
    }
}

} // namespace
} // namespace veltra::qry::testing
