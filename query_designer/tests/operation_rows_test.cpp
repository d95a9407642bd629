// The pivot-axis and report-operation rows of the output columns: which
// cells a query type and a column's operation, subtotal and formula leave
// white, the swatch and new-column colours, the font cell, the key filter.

#include "designer_commands_support.h"

#include "grids/flex_sadot.h"

#include "grid/flex_grid.h"
#include "vb/vb_color.h"

#include <QComboBox>

namespace veltra::qry::testing {
namespace {

// Writes cells of the output grid flex_sadot through the editor and checks how the rows that
// depend on them react. The query type decides which rows show; then, within a column, row 9
// decides which of the rows below it open, and row 10 decides rows 11 to 14. An open cell is white
// and a closed one grey, so the tests read the rules from the background colours.
// Set_flex_sadot_text applies these rules as it writes, which is why the order of the writes
// matters.
constexpr qint64 kWhite = 16777215;
// 0xE0E0E0, 224 in each byte. It differs from the 229 grey that marks a formula's table and field
// cells.
constexpr qint64 kGrey = 14737632;

class OperationRowsTest : public DesignerCommandTest {
protected:
    // The designer has to be started before the columns are written. Columns 1 to 3 are then in
    // use and the later ones are free.
    void SetUp() override {
        DesignerCommandTest::SetUp();
        start();
        for (int c = 1; c <= 3; ++c)
            output(c, QStringLiteral("orders"), QStringLiteral("f%1").arg(c));
    }
    qint64 back(int row, int col) const { return vb::colorNumber(editor->flex_sadot->CellBackColor(row, col)); }
    QString text(int row, int col) const { return editor->Get_flex_sadot_text(row, col); }
    // Row 16 is left out because it stays hidden under query type 2 as well.
    const int operationRows[8] = {9, 10, 11, 12, 13, 14, 15, 17};
};

TEST_F(OperationRowsTest, TheQueryTypeOpensAndClosesThePivotAndOperationRows) {
    grid::FlexGrid& g = *editor->flex_sadot;
    // Regular after set-up: hidden, grey, empty.
    for (int r : {6, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        EXPECT_TRUE(g.RowHidden(r)) << r;
    for (int r : {6, 9, 10, 11, 12, 13, 14, 15, 17})
        for (int c = 1; c < g.Cols(); ++c)
            ASSERT_EQ(back(r, c), kGrey) << r << "," << c;
    EXPECT_EQ(g.RowHeight(0), 255);

    chooseType(2);
    for (int r : operationRows)
        EXPECT_FALSE(g.RowHidden(r)) << r;
    EXPECT_TRUE(g.RowHidden(16));
    // Only row 9 opens at first. The others wait for an operation to be entered in their own
    // column.
    for (int c = 1; c < g.Cols(); ++c) {
        ASSERT_EQ(back(9, c), kWhite) << c;
        for (int r : {10, 11, 12, 13, 14, 15, 17})
            ASSERT_EQ(back(r, c), kGrey) << r << "," << c;
    }
    // The operations layout lowers the header from 255 to 200 and doubles column 1 from 1020 to
    // 2040. Going back to the regular type has to undo both.
    EXPECT_EQ(g.RowHeight(0), 200);
    EXPECT_EQ(g.ColWidth(1), 2040);

    // Back to regular: the operation rows are emptied.
    editor->Set_flex_sadot_text(u("בשוחמ"), 9, 1);
    editor->Set_flex_sadot_text(QStringLiteral("=a"), 17, 1);
    // The answer must be queued before the type changes, because it is taken while chooseType runs
    // and the rows hold text by then.
    answers = {int(msgbox::Yes)};
    chooseType(0);
    EXPECT_EQ(text(9, 1), QString());
    EXPECT_EQ(text(17, 1), QString());
    EXPECT_TRUE(g.RowHidden(9));
    EXPECT_EQ(g.RowHeight(0), 255);
    EXPECT_EQ(g.ColWidth(1), 1020);

    // Pivot: row 6 white, the typed axis stays until the type goes.
    chooseType(1);
    EXPECT_FALSE(g.RowHidden(6));
    EXPECT_EQ(back(6, 2), kWhite);
}

TEST_F(OperationRowsTest, AColumnsOperationAndSubtotalDecideItsOtherRows) {
    chooseType(2);
    // The Hebrew word for sort, its letters reversed, as the grid keeps its Hebrew words.
    editor->Set_flex_sadot_text(u("ןוימ"), 9, 1);
    EXPECT_EQ(back(10, 1), kWhite);
    EXPECT_EQ(back(17, 1), kWhite);
    for (int r : {11, 12, 13, 14, 15})
        EXPECT_EQ(back(r, 1), kGrey) << r;
    // A subtotal of yes opens rows 10 to 14 in black and empties 11 to 14.
    editor->Set_flex_sadot_text(QStringLiteral("g"), 11, 1);
    editor->Set_flex_sadot_text(u("כ"), 10, 1);
    for (int r = 10; r <= 14; ++r) {
        EXPECT_EQ(back(r, 1), kWhite) << r;
        EXPECT_EQ(editor->flex_sadot->CellForeColor(r, 1), QColor(0, 0, 0)) << r;
    }
    EXPECT_EQ(text(11, 1), QString());
    EXPECT_EQ(text(10, 1), u("כ"));
    // Gives row 12 a swatch, so that closing the row below has something to clear.
    editor->set_default_cell_back_color(1);
    ASSERT_FALSE(text(12, 1).isEmpty());
    // Any other subtotal closes them again and clears the swatch's value.
    editor->Set_flex_sadot_text(u("ל"), 10, 1);
    EXPECT_EQ(back(12, 1), kGrey);
    EXPECT_EQ(text(12, 1), QString());
    // The colour number is held in the cell's data as well as in its text, and both have to go.
    EXPECT_EQ(editor->flex_sadot->CellData(12, 1).toString(), QString());

    // Calculated: the subtotal goes, the calculation and formula open.
    editor->Set_flex_sadot_text(QStringLiteral("x"), 17, 1);
    editor->Set_flex_sadot_text(u("בשוחמ"), 9, 1);
    EXPECT_EQ(text(10, 1), QString());
    EXPECT_EQ(back(10, 1), kGrey);
    EXPECT_EQ(back(15, 1), kWhite);
    EXPECT_EQ(back(17, 1), kWhite);
    // No operation: rows 10 to 17 grey and empty.
    editor->set_rows_by_operation_type(QStringLiteral(" "), 1);
    // The blank operation was passed straight to the rule, without changing row 9, so the rule
    // follows its argument and not the cell.
    for (int r = 10; r <= 17; ++r)
        EXPECT_EQ(back(r, 1), kGrey) << r;
    EXPECT_EQ(text(17, 1), QString());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(OperationRowsTest, TheSwatchColourCountsTheSwatchesToTheLeft) {
    // Swatches in columns 1 and 3 count as two for column 4; the empty column 2 between them does
    // not count.
    editor->Set_flex_sadot_text(QStringLiteral("1"), 12, 1);
    editor->Set_flex_sadot_text(QStringLiteral("1"), 12, 3);
    editor->set_default_cell_back_color(4);
    EXPECT_EQ(text(12, 4), QStringLiteral("12713860"));
    // One number serves as text, data, background and foreground. With both colours equal, the
    // digits do not show on the swatch.
    EXPECT_EQ(editor->flex_sadot->CellData(12, 4).toLongLong(), 12713860);
    EXPECT_EQ(back(12, 4), 12713860);
    EXPECT_EQ(vb::colorNumber(editor->flex_sadot->CellForeColor(12, 4)), 12713860);
    // Five or more to the left: white; the last column: the first colour.
    for (int c = 5; c <= 7; ++c)
        editor->Set_flex_sadot_text(QStringLiteral("1"), 12, c);
    // Columns 1, 3, 4, 5, 6 and 7 hold swatches by now, six to the left of column 8.
    editor->set_default_cell_back_color(8);
    EXPECT_EQ(text(12, 8), QString::number(kWhite));
    const int last = editor->flex_sadot->Cols() - 1;
    // The last column ignores the count: it gets the first colour although swatches stand to its
    // left.
    editor->set_default_cell_back_color(last);
    EXPECT_EQ(text(12, last), QStringLiteral("16752029"));
}

TEST_F(OperationRowsTest, AFormulaMarksItsTableAndFieldCellsAndAnyOtherTextClearsThem) {
    // The leading equals sign makes the text a formula. The same cell with plain f1 below is not
    // one, and the marks in rows 4 and 5 go again.
    editor->Set_flex_sadot_text(QStringLiteral("=f1+f2"), 17, 2);
    EXPECT_EQ(text(4, 2), u("החסונ"));
    EXPECT_EQ(text(5, 2), QStringLiteral("' '"));
    EXPECT_EQ(text(8, 2), QString());
    EXPECT_EQ(editor->flex_sadot->CellBackColor(4, 2), QColor(229, 229, 229));
    EXPECT_EQ(editor->flex_sadot->CellBackColor(5, 2), QColor(229, 229, 229));
    editor->Set_flex_sadot_text(QStringLiteral("f1"), 17, 2);
    EXPECT_EQ(text(4, 2), QString());
    EXPECT_EQ(text(5, 2), QString());
    // An invalid colour means that the cell has none of its own, which is not the same as being
    // painted white.
    EXPECT_FALSE(editor->flex_sadot->CellBackColor(4, 2).isValid()) << "the grid's own background";
}

TEST_F(OperationRowsTest, ANewColumnsColoursFollowTheQueryType) {
    chooseType(1);
    // Under type 1 the axis row 6 is open and the operation rows are closed. Row 1 has a tint of
    // its own, and row 4 is white like an ordinary cell.
    struct Case {
        int row;
        qint64 back;
    } const cases[] = {{1, 16775133}, {6, kWhite}, {9, kGrey}, {10, kGrey}, {15, kGrey}, {17, kGrey}, {4, kWhite}};
    for (const Case& c : cases) {
        qint64 back = kWhite, fore = 0;
        // The background comes back twice, as the return value and through the reference, and the
        // two must agree.
        EXPECT_EQ(editor->flex_sadot_col_color(QVariant(c.row), back, fore), c.back) << c.row;
        EXPECT_EQ(back, c.back) << c.row;
        EXPECT_EQ(fore, 0) << c.row;
    }
}

TEST_F(OperationRowsTest, TheFontCellShowsTheReportFontOnlyForASubtotalledSortColumn) {
    chooseType(2);
    editor->Set_flex_sadot_text(u("ןוימ"), 9, 1);
    editor->Set_flex_sadot_text(u("ל"), 10, 1);
    // Row 18 holds the font's colour as a number with red in the low byte, so 255 is pure red. Row
    // 19 holds the bold flag.
    editor->Set_flex_sadot_text(QStringLiteral("255"), 18, 1);
    editor->Set_flex_sadot_text(QStringLiteral("True"), 19, 1);
    editor->refresh_cell_font_details(1);
    EXPECT_EQ(text(13, 1), QString());
    // Opening the subtotal empties rows 11 to 14, so the font cell is filled by the refresh that
    // follows it.
    editor->Set_flex_sadot_text(u("כ"), 10, 1);
    editor->refresh_cell_font_details(1);
    EXPECT_EQ(text(13, 1), QStringLiteral("Zivori_d2i_rod_2"));
    EXPECT_EQ(editor->flex_sadot->CellForeColor(13, 1), QColor(255, 0, 0));
    EXPECT_TRUE(editor->flex_sadot->CellFont(13, 1).bold());
    EXPECT_FALSE(editor->flex_sadot->CellFont(13, 1).italic());
}

TEST_F(OperationRowsTest, TheQuestionsOfTheSaveAndTheTypeSwitch) {
    EXPECT_FALSE(editor->check_at_list_one_sade_zir());
    EXPECT_FALSE(editor->check_at_list_one_sade_operation());
    chooseType(1);
    editor->Set_flex_sadot_text(QStringLiteral(" "), 6, 3);
    EXPECT_TRUE(editor->check_at_list_one_sade_zir()) << "a blank counts";
    chooseType(2);
    answers = {};
    // The word for general does not count as an operation here, while the word for calculated in
    // the next column does.
    editor->Set_flex_sadot_text(u("יללכ"), 9, 2);
    EXPECT_FALSE(editor->check_at_list_one_sade_operation());
    editor->Set_flex_sadot_text(u("בשוחמ"), 9, 3);
    EXPECT_TRUE(editor->check_at_list_one_sade_operation());
}

TEST_F(OperationRowsTest, TheNumberKeyFilterPassesDigitsAndTheFourMarks) {
    // The key is passed by reference, and a refused one becomes 0. Code 8 is the backspace, which
    // must pass so that the user can correct a number; 0x05D0 is the Hebrew letter alef.
    struct Case {
        int key;
        int after;
    } const cases[] = {{'7', '7'}, {'0', '0'}, {'.', '.'}, {'%', '%'}, {'\'', '\''}, {8, 8},
                       {'a', 0},   {'-', 0},   {',', 0},   {' ', 0},   {0x05D0, 0}};
    for (const Case& c : cases) {
        int key = c.key;
        editor->isNumber(key);
        EXPECT_EQ(key, c.after) << c.key;
    }
}

} // namespace
} // namespace veltra::qry::testing
