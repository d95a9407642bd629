// The output-columns grid while the user works in it: what a cell offers
// when entered, what an edit derives, the statement check after an edit,
// Enter and the right button, the colour and font dialogs.

#include "grid_editing_support.h"

#include "grids/flex_sadot.h"

#include "common_dialog/common_dialog.h"
#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace veltra::qry::testing {
namespace {

// Drives the output-columns grid by entering cells, typing, pressing keys and mouse buttons and
// clicking cell buttons, then reads the outcome from the grid, the editor's state and its toolbar
// image. SetUp borrows the grid from the editor the base fixture has made, so the pointer is good
// only as long as that editor. Report-generator tests prepare a column with reportColumn first;
// the edit under test then goes through the type helper or a signal, and the neighbouring cells
// show what it derived. TearDown drops the dialog answerer, since one set by a test captures that
// test's locals by reference.
class SadotEditingTest : public GridEditingTest {
protected:
    grid::FlexGrid* g = nullptr;
    void SetUp() override {
        GridEditingTest::SetUp();
        g = editor->flex_sadot;
    }
    void TearDown() override {
        commondialog::setAnswerer({});
        GridEditingTest::TearDown();
    }
    // A report-generator column of the type with the operation already
    // chosen.
    void reportColumn(int col, const char* type, const char* operation, const char* subtotal = "") {
        // Index 2 is the report generator. The loop after it leaves one row of the range hidden,
        // because its condition is true for kRowShowZeroSums only.
        editor->combo_type_sh->setCurrentIndex(2);
        // The report generator shows its operation rows.
        for (int row = kRowOperation; row <= kRowFormula; ++row)
            g->setRowHidden(row, row == kRowShowZeroSums);
        g->setTextMatrix(kRowCaption, col, QStringLiteral("c"));
        g->setTextMatrix(kRowType, col, u(type));
        g->setTextMatrix(kRowOperation, col, u(operation));
        g->setTextMatrix(kRowSubtotal, col, u(subtotal));
    }
};

TEST_F(SadotEditingTest, TheFormatCellFollowsTheColumnsType) {
    struct Case {
        const char* type;
        const char* held;
        const char* after;
        bool editable;
        quint32 keyboard;
    } const cases[] = {
        {"תירבע", "DD/MM", "", false, kHebrewLayout}, // not switched: stays as the type cell left it
        {"רפסמ", "", "----,--&.&&", true, kEnglishLayout},
        {"ךיראת", "", "DD/MM/YYYY", true, kEnglishLayout},
        {"רפסמ", "-###,###,###.##", "-###,###,###.##", true, kEnglishLayout},
        {"", "", "", true, kEnglishLayout},
    };
    for (const Case& c : cases) {
        // Type and held format are written before either cell is entered, because entering the
        // format cell decides from both. With the number type an empty cell becomes ----,--&.&&
        // while a held -###,###,###.## is kept.
        g->setTextMatrix(kRowType, 1, u(c.type));
        g->setTextMatrix(kRowFormat, 1, u(c.held));
        g->Select(kRowType, 1); // the type cell switches to Hebrew
        g->Select(kRowFormat, 1);
        EXPECT_EQ(g->TextMatrix(kRowFormat, 1), u(c.after)) << c.type << "/" << c.held;
        EXPECT_EQ(g->Editable() != grid::EditNone, c.editable) << c.type;
        EXPECT_EQ(keyboard::activeLayout(), c.keyboard) << c.type;
        // The text box is compared with the held value and not with the resulting one. For the
        // number type with an empty cell it stays empty although the cell now reads ----,--&.&&,
        // so filling in a default must not reach the box.
        EXPECT_EQ(editor->txt_curr_sadot->text(), u(c.held)) << "the mirror shows the cell as entered";
    }
    // An empty type offers no list; English offers Z2U and an empty entry.
    EXPECT_EQ(g->ColComboList(1), QString());
    g->setTextMatrix(kRowType, 1, u("תילגנא"));
    // The list belongs to the whole column, so each entered row has to replace what the row before
    // it left there. Going by way of the type cell makes the format cell be entered anew.
    g->Select(kRowType, 1);
    g->Select(kRowFormat, 1);
    EXPECT_EQ(g->ColComboList(1), QStringLiteral("|Z2U|"));
    g->Select(kRowType, 1);
    EXPECT_EQ(g->ColComboList(1), u("|תירבע|תילגנא|ךיראת|רפסמ"));
}

TEST_F(SadotEditingTest, TheOperationAndPivotRowsOpenOnlyForTheirQueryTypes) {
    // The column has a number type, the sort operation and a subtotal, so the rows found closed
    // below are closed by the regular query type and not by an empty column.
    g->setTextMatrix(kRowType, 2, u("רפסמ"));
    g->setTextMatrix(kRowOperation, 2, u("ןוימ"));
    g->setTextMatrix(kRowSubtotal, 2, u("כ"));
    const int closedInRegular[] = {kRowPivotAxis, 9, 10, 11, 12, 13, 14, 15, kRowFormula};
    editor->combo_type_sh->setCurrentIndex(0);
    for (int row : closedInRegular) {
        g->Select(row, 2);
        EXPECT_EQ(g->Editable(), grid::EditNone) << row;
    }
    for (int row : {kRowCaption, kRowTable, kRowField, kRowDisplayed, kRowAlias, kRowFontColor}) {
        g->Select(row, 2);
        EXPECT_NE(g->Editable(), grid::EditNone) << row;
    }
    editor->combo_type_sh->setCurrentIndex(1);
    // The axis row that index 0 closed opens at index 1. Its list depends on the column's type,
    // and the averaging word is there because the type row holds the number type.
    g->Select(kRowPivotAxis, 2);
    EXPECT_NE(g->Editable(), grid::EditNone);
    EXPECT_TRUE(g->ColComboList(2).contains(u("עצוממ"))) << "a number field may be averaged";
    // The report generator: the sort operation's rows, a cell button for
    // the colour and the font.
    editor->combo_type_sh->setCurrentIndex(2);
    g->Select(kRowOperation, 2);
    EXPECT_EQ(g->ColComboList(2), u("|ןוימ|בשוחמ| "));
    g->Select(kRowCellColor, 2);
    EXPECT_EQ(g->ColComboList(2), QStringLiteral("..."));
    g->Select(kRowCalcType, 2);
    EXPECT_EQ(g->Editable(), grid::EditNone) << "a sorting column calculates nothing";
    // A formula column's table and field are the formula's.
    g->setTextMatrix(kRowFormula, 2, QStringLiteral("=C1*2"));
    // Both rows took edits in the regular query above. With a formula in the column they close,
    // while the formula row, closed at index 0, opens and asks for the English layout.
    for (int row : {kRowTable, kRowField}) {
        g->Select(row, 2);
        EXPECT_EQ(g->Editable(), grid::EditNone) << row;
    }
    g->Select(kRowFormula, 2);
    EXPECT_NE(g->Editable(), grid::EditNone);
    EXPECT_EQ(keyboard::activeLayout(), kEnglishLayout);
}

TEST_F(SadotEditingTest, AnOperationResetsItsColumnsFontAndSortingOpensItsSubtotal) {
    // Both columns start with the same colour and styles. Column 2 is the control: a reset that
    // spread over the grid would show there.
    for (int col : {1, 2}) {
        reportColumn(col, "רפסמ", "");
        g->setTextMatrix(kRowFontColor, col, QStringLiteral("255"));
        for (int style : {kRowBold, kRowUnderline, kRowItalic})
            g->setTextMatrix(style, col, QStringLiteral("True"));
    }
    type(*g, kRowOperation, 1, u("ןוימ"));
    EXPECT_EQ(g->TextMatrix(kRowSubtotal, 1), u("כ"));
    EXPECT_EQ(g->TextMatrix(kRowGrouping, 1), u("ל"));
    EXPECT_EQ(g->TextMatrix(kRowFontColor, 1), QStringLiteral("0"));
    for (int style : {kRowBold, kRowUnderline, kRowItalic}) {
        EXPECT_EQ(g->TextMatrix(style, 1), QStringLiteral("False")) << style;
        EXPECT_EQ(g->TextMatrix(style, 2), QStringLiteral("True")) << "the other column keeps its own";
    }
    EXPECT_EQ(g->TextMatrix(kRowFontColor, 2), QStringLiteral("255"));

    // A calculated column gets the same font reset as a sorting one, but its subtotal stays empty.
    // The two effects of an operation edit are thus checked apart.
    type(*g, kRowOperation, 2, u("בשוחמ"));
    EXPECT_EQ(g->TextMatrix(kRowSubtotal, 2), QString()) << "only sorting has a subtotal";
    EXPECT_EQ(g->TextMatrix(kRowFontColor, 2), QStringLiteral("0"));
    EXPECT_EQ(g->TextMatrix(kRowItalic, 2), QStringLiteral("False"));
}

TEST_F(SadotEditingTest, TypeAndSubtotalEditsDeriveTheirNeighbours) {
    reportColumn(1, "רפסמ", "בשוחמ");
    g->setTextMatrix(kRowCalcType, 1, u("םוכיס"));
    // The grey is set by hand so that the white expected after the date type is a change made by
    // the edit and not the colour the cell began with.
    g->setCell(grid::cell::BackColor, kRowFormat, 1, QColor(229, 229, 229));
    // Going from number to date drops the calculation word and whitens the format cell. The Hebrew
    // type greys it again, in line with the first test, where the format cell of a Hebrew column
    // is emptied and closed.
    type(*g, kRowType, 1, u("ךיראת"));
    EXPECT_EQ(g->TextMatrix(kRowCalcType, 1), QString());
    EXPECT_EQ(g->Cell(grid::cell::BackColor, kRowFormat, 1).value<QColor>(), QColor(255, 255, 255));
    type(*g, kRowType, 1, u("תירבע"));
    EXPECT_EQ(g->Cell(grid::cell::BackColor, kRowFormat, 1).value<QColor>(), QColor(229, 229, 229));

    reportColumn(2, "רפסמ", "ןוימ", "כ");
    g->setTextMatrix(kRowGrouping, 2, u("כ"));
    type(*g, kRowSubtotal, 2, u("ל"));
    EXPECT_EQ(g->TextMatrix(kRowGrouping, 2), u("ל")) << "leaving a subtotal drops its grouping";
    // The grouping gets yes again by hand, so the empty cell expected below shows that reopening
    // the subtotal clears a held word.
    g->setTextMatrix(kRowGrouping, 2, u("כ"));
    type(*g, kRowSubtotal, 2, u("כ"));
    // From no to yes the further rows open, white and empty; the grouping
    // gets no word, the subtotal committed before being no.
    EXPECT_EQ(g->TextMatrix(kRowGrouping, 2), QString());
    EXPECT_EQ(g->Cell(grid::cell::BackColor, kRowGrouping, 2).value<QColor>(), QColor(255, 255, 255));
}

TEST_F(SadotEditingTest, TheMakeStatementButtonTellsWhetherTheStatementIsInStep) {
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral(" "), u("רפסמ"));
    criteria(1, QStringLiteral("orders"), QStringLiteral("order_no"), {}, QStringLiteral(" "));
    // The criteria column is made without any lines and its type goes into row 3. Rows 4 and 5,
    // typed into further down, are its first two lines.
    editor->Set_flex_criteria_text(u("רפסמ"), 3, 1);
    editor->make_sql(-1);
    // The image tells three states apart: t_make_sql for a box in step with the grids,
    // t_make_sql_3 once the grids describe another statement, t_make_sql_2 when the text in the
    // box is not the builder's own.
    const auto image = [&] { return editor->toolImage(QStringLiteral("t_make_sql")); };
    ASSERT_EQ(image(), QStringLiteral("t_make_sql"));
    showTab(1);
    type(*editor->flex_criteria, 4, 1, QStringLiteral("= 5"));
    EXPECT_EQ(image(), QStringLiteral("t_make_sql_3"));
    type(*editor->flex_criteria, 4, 1, QString());
    EXPECT_EQ(image(), QStringLiteral("t_make_sql"));
    // The statement written by hand as the grids describe it, but not as
    // the builder made it last.
    type(*editor->flex_criteria, 4, 1, QStringLiteral("= 7"));
    // Mode 0 returns the text without writing the box, so the setText after it counts as a hand
    // edit. Mode -1 would make the same text the builder's own and the image below would be the
    // plain one.
    const QString statement = editor->make_sql(0);
    editor->txt_formula->setText(statement);
    // Typing nothing into the empty second line leaves the described statement as it was; the edit
    // is there to set off the check.
    type(*editor->flex_criteria, 5, 1, QString());
    EXPECT_EQ(image(), QStringLiteral("t_make_sql_2"));
    EXPECT_EQ(editor->txt_formula->text(), statement) << "the check never writes the statement";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SadotEditingTest, EnterMovesAlongTheRowThenToTheNextAndTheNumberRowsMenuPicksTheColumn) {
    // Column 30 is the last, so Enter wraps from (5, 30) to (6, 1), while from (3, 4) it only
    // steps to (3, 5). Row 21 is the last row, where there is nothing left to wrap to.
    g->Select(5, 30);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->Row(), 6);
    EXPECT_EQ(g->Col(), 1);
    g->Select(3, 4);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 5);
    g->Select(21, 30);
    editor->tipul_enter(*g);
    EXPECT_EQ(g->Row(), 21) << "the last cell stays";
    EXPECT_EQ(g->Col(), 30);

    // The start lies away from row 1 and column 3 so that the move can be seen. A press on the
    // fixed row 0 makes row 1 of that column current, while mouse_row keeps the 0.
    g->Select(2, 2);
    {
        MenuWatch menus;
        press(*g, 0, 3, Qt::RightButton);
        EXPECT_EQ(menus.shown, QStringList{QStringLiteral("f_kot")});
    }
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(editor->state().mouse_col, 3);
    EXPECT_EQ(editor->state().mouse_row, 0);
    {
        MenuWatch menus;
        press(*g, 2, 4, Qt::RightButton);
        EXPECT_EQ(editor->state().mouse_col, 4);
        EXPECT_EQ(editor->state().mouse_row, 2);
        EXPECT_EQ(g->Col(), 3) << "and the current cell stays";
        // A heading's menu after it: the data cell's press showed none first.
        press(*g, 0, 3, Qt::RightButton);
        // The menu may appear after the press has returned, so the test waits up to two seconds
        // for it. A single f_kot in the list then proves that the earlier press on (2, 4) gave
        // none.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menus.shown.isEmpty(); }, 2000));
        EXPECT_EQ(menus.shown, QStringList{QStringLiteral("f_kot")}) << "a data cell shows no menu";
    }
}

TEST_F(SadotEditingTest, TheColourAndFontDialogsWriteTheirRowsAndACancelKeepsTheColour) {
    reportColumn(1, "רפסמ", "ןוימ", "כ");
    editor->combo_font_name->setEditText(QStringLiteral("DejaVu Sans"));
    editor->txt_font_size->setText(QStringLiteral("11"));
    QList<commondialog::Request> asked;
    bool accept = false;
    // Each request is kept for inspection, and a colour and an italic font are handed back even
    // when accept is false. The cancelled rounds therefore prove that the grid ignores what a
    // refused answer contains. accept is captured by reference and switched between clicks.
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        asked << r;
        commondialog::Answer a;
        a.accepted = accept;
        a.color = QColor(0x10, 0x20, 0x30);
        a.font = r.font;
        a.font.setItalic(true);
        return a;
    });
    // Row 12: the dialog opens on the cell's colour; cancelled, the cell
    // keeps it.
    g->setCellData(kRowCellColor, 1, 0x0000FF);
    g->Select(kRowCellColor, 1);
    emit g->CellButtonClick(kRowCellColor, 1);
    ASSERT_EQ(asked.size(), 1);
    // The cell's number keeps red in its lowest byte: 0x0000FF opens the dialog on pure red and
    // reads 255 as text.
    EXPECT_EQ(asked[0].color, QColor(255, 0, 0));
    EXPECT_EQ(g->TextMatrix(kRowCellColor, 1), QStringLiteral("255"));
    accept = true;
    emit g->CellButtonClick(kRowCellColor, 1);
    // The chosen 0x10, 0x20, 0x30 is packed as red + green * 256 + blue * 65536, which gives
    // 0x302010, or 3153936 as the cell's text.
    EXPECT_EQ(g->TextMatrix(kRowCellColor, 1), QString::number(0x302010));
    EXPECT_EQ(g->CellData(kRowCellColor, 1).toInt(), 0x302010);
    EXPECT_EQ(g->Cell(grid::cell::BackColor, kRowCellColor, 1).value<QColor>(), QColor(0x10, 0x20, 0x30));

    // Row 13: the report font at its fixed size; a cancel leaves the colour
    // and what was Boolean, and writes false where it was not.
    accept = false;
    // 65280 is 0x00FF00, pure green in the same packing, and is the colour the font request must
    // carry. The three styles start as True, a word that is not Boolean, and empty, to cover each
    // way a cancel treats them.
    g->setTextMatrix(kRowFontColor, 1, QStringLiteral("65280"));
    g->setTextMatrix(kRowBold, 1, QStringLiteral("True"));
    g->setTextMatrix(kRowUnderline, 1, QStringLiteral("x"));
    g->setTextMatrix(kRowItalic, 1, QString());
    g->Select(kRowFontProps, 1);
    emit g->CellButtonClick(kRowFontProps, 1);
    ASSERT_EQ(asked.size(), 3);
    // This refers into the asked list, which the next click appends to and may move in memory. Use
    // it only before that click.
    const commondialog::Request& font = asked[2];
    EXPECT_EQ(font.kind, commondialog::Kind::Font);
    EXPECT_EQ(font.flags, 0x12103);
    // Both limits equal the 11 from txt_font_size, which leaves the user no other size.
    EXPECT_EQ(font.minSize, 11);
    EXPECT_EQ(font.maxSize, 11);
    EXPECT_EQ(font.font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.color, QColor(0, 255, 0));
    EXPECT_TRUE(font.font.bold());
    EXPECT_EQ(g->TextMatrix(kRowFontColor, 1), QStringLiteral("65280"));
    EXPECT_EQ(g->TextMatrix(kRowBold, 1), QStringLiteral("True"));
    EXPECT_EQ(g->TextMatrix(kRowUnderline, 1), QStringLiteral("False"));
    EXPECT_EQ(g->TextMatrix(kRowItalic, 1), QStringLiteral("False"));
    accept = true;
    emit g->CellButtonClick(kRowFontProps, 1);
    // The colour from the font dialog is packed like the cell colour. True for italic comes from
    // the flag the answerer set on the returned font.
    EXPECT_EQ(g->TextMatrix(kRowFontColor, 1), QString::number(0x302010));
    EXPECT_EQ(g->TextMatrix(kRowItalic, 1), QStringLiteral("True"));
    EXPECT_EQ(g->TextMatrix(kRowFontProps, 1), QStringLiteral("DejaVu Sans")) << "row 13 redrawn";
    EXPECT_TRUE(g->CellFont(kRowFontProps, 1).italic());
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
