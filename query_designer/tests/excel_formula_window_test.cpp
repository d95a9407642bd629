// The spreadsheet-formula window of a report column: its function list
// from excel_func.z2u, opening from the formula cell, column references
// clicked in the output grid, the leading "=", OK, Enter and cancel.

#include "grid_editing_support.h"

#include "grids/flex_sadot.h"

#include "richtext/rich_text_box.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace veltra::qry::testing {
namespace {

// Works the formula window as a user would and reads the result from its text box or from the
// formula row of the grid. The window opens from a double click on the formula cell of a column
// that has an operation, in a report. Before the start a two-entry function list is written to
// disk, and after it the type is set and columns 2 and 4 get a caption and an operation. Text then
// enters the box from the list, from a click on a grid column or by setText, and only Enter or OK
// carries it to the cell.
class ExcelFormulaWindowTest : public GridEditingTest {
protected:
    grid::FlexGrid* g = nullptr;
    richtext::RichTextBox* box = nullptr;

    // GridEditingTest::SetUp calls this before start(), so the list is in place when the designer
    // reads it. The name ends at the first "=" and the formula at the next: "SUM=SUM()=x" gives
    // SUM and SUM(), without the x.
    void beforeStart() override {
        writeLines(base() + QStringLiteral("duv_files/excel_func.z2u"),
                   {QStringLiteral("SUM=SUM()=x"), QStringLiteral("AVG=AVERAGE()")});
    }
    void SetUp() override {
        GridEditingTest::SetUp();
        g = editor->flex_sadot;
        box = editor->txt_excel_formula;
        // Item 2 is a report. With item 0, a regular query, the window stays shut.
        editor->combo_type_sh->setCurrentIndex(2);
        for (int col : {2, 4}) {
            g->setTextMatrix(kRowCaption, col, QStringLiteral("c"));
            g->setTextMatrix(kRowOperation, col, u("בשוחמ"));
        }
    }
    bool shown() const { return editor->frm_excel_formula->isVisible(); }
    void openOn(int col) {
        // DblClick carries no cell, so the cell must be made current first.
        g->Select(kRowFormula, col);
        emit g->DblClick();
    }
    void choose(int item) {
        // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
        // signal is emitted by hand. That also lets the same item be chosen twice in a row.
        editor->combo_excel_formula->setCurrentIndex(item);
        emit editor->combo_excel_formula->activated(item);
    }
};

TEST_F(ExcelFormulaWindowTest, TheListShowsTheNamesAndAChoiceInsertsItsFormula) {
    ASSERT_EQ(editor->combo_excel_formula->count(), 2) << "the final line break makes no entry";
    EXPECT_EQ(editor->combo_excel_formula->itemText(0), QStringLiteral("SUM"));
    EXPECT_EQ(editor->combo_excel_formula->itemText(1), QStringLiteral("AVG"));
    EXPECT_EQ(editor->state().arr_excel_formula, (QStringList{QStringLiteral("SUM()"), QStringLiteral("AVERAGE()")}));
    EXPECT_TRUE(boxes.isEmpty());

    openOn(2);
    ASSERT_TRUE(shown());
    EXPECT_EQ(box->text(), QStringLiteral("=")) << "an empty formula opens on the sign";
    // The caret goes behind the sign, so the formula lands after "=".
    box->setSelStart(1);
    choose(0);
    EXPECT_EQ(box->text(), QStringLiteral("=SUM()"));
    // Five characters from position 1 are "SUM()"; the sign is outside the selection and survives.
    box->select(1, 5);
    choose(1);
    EXPECT_EQ(box->text(), QStringLiteral("=AVERAGE()")) << "a selected part is replaced";
    choose(1);
    EXPECT_EQ(box->text(), QStringLiteral("=AVERAGE()AVERAGE()")) << "and a second choice inserts again";
}

TEST_F(ExcelFormulaWindowTest, ItOpensOnlyOnTheFormulaCellOfAReportColumnWithAnOperation) {
    g->setTextMatrix(kRowFormula, 4, QStringLiteral("   "));
    openOn(4);
    ASSERT_TRUE(shown());
    EXPECT_EQ(box->text(), QStringLiteral("=")) << "blanks count as empty";
    // The tag holds the number of the column being edited, as text.
    EXPECT_EQ(box->property("tag").toString(), QStringLiteral("4"));
    editor->cmd_cancel_excel_formula_Click();

    g->setTextMatrix(kRowOperation, 3, QString());
    openOn(3);
    EXPECT_FALSE(shown()) << "no operation";
    g->Select(kRowCalcType, 2);
    emit g->DblClick();
    EXPECT_FALSE(shown()) << "another row";
    // Column 2 still has its operation, so the query type alone keeps the window shut.
    editor->combo_type_sh->setCurrentIndex(0);
    openOn(2);
    EXPECT_FALSE(shown()) << "a regular query";
}

TEST_F(ExcelFormulaWindowTest, AClickOnAColumnPutsItsReferenceAtTheCaret) {
    openOn(2);
    box->setText(QStringLiteral("=SUM("));
    // Position 5 is the end of "=SUM(". The reference is a C and the number of the clicked column,
    // so column 4 adds "C4".
    box->setSelStart(5);
    press(*g, 1, 4, Qt::LeftButton);
    EXPECT_EQ(g->Col(), 4);
    EXPECT_EQ(box->text(), QStringLiteral("=SUM(C4"));
    box->setSelStart(0);
    press(*g, 1, 3, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("=SUM(C4")) << "nothing before the sign";
    EXPECT_TRUE(box->hasFocus());
    // Closed, a click inserts nothing.
    editor->img_close_excel_formula_Click();
    press(*g, 1, 1, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("=SUM(C4"));
}

TEST_F(ExcelFormulaWindowTest, SelectingTheWholeFormulaLeavesTheSignOut) {
    openOn(2);
    box->setText(QStringLiteral("=A+B"));
    // Length 4 covers all of "=A+B". Releasing the mouse moves the start to 1 and cuts the length
    // to 3, so typing over the selection keeps the sign.
    box->select(0, 4);
    editor->txt_excel_formula_MouseUp();
    EXPECT_EQ(box->selStart(), 1);
    EXPECT_EQ(box->selLength(), 3);
    box->select(2, 1);
    editor->txt_excel_formula_MouseUp();
    EXPECT_EQ(box->selStart(), 2) << "a part stays as selected";
    EXPECT_EQ(box->selLength(), 1);
}

TEST_F(ExcelFormulaWindowTest, EnterAndOkStoreTheFormulaCancelAndTheCloseBoxDoNot) {
    openOn(4);
    box->setText(QStringLiteral("=C2*2"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(shown());
    EXPECT_EQ(g->TextMatrix(kRowFormula, 4), QStringLiteral("=C2*2")) << "no line break typed";
    EXPECT_EQ(g->Row(), kRowFormula);
    EXPECT_EQ(g->Col(), 4);

    openOn(4);
    EXPECT_EQ(box->text(), QStringLiteral("=C2*2")) << "it opens on the stored formula";
    box->setText(QStringLiteral("=changed"));
    QTest::mouseClick(editor->cmd_cancel_excel_formula, Qt::LeftButton);
    EXPECT_FALSE(shown());
    EXPECT_EQ(g->TextMatrix(kRowFormula, 4), QStringLiteral("=C2*2"));

    openOn(4);
    box->setText(QStringLiteral("=changed"));
    // The current cell is moved away while the window is open, so closing has to return to the
    // edited column and not to wherever the grid stands.
    g->Select(1, 1);
    QTest::mouseClick(editor->img_close_excel_formula, Qt::LeftButton);
    EXPECT_FALSE(shown());
    EXPECT_EQ(g->TextMatrix(kRowFormula, 4), QStringLiteral("=C2*2"));
    EXPECT_EQ(g->Row(), kRowFormula) << "the formula cell is current again";
    EXPECT_EQ(g->Col(), 4);

    openOn(4);
    // Column 4 still holds "=C2*2" here, so the empty cell read below can only come from OK.
    box->setText(QString());
    QTest::mouseClick(editor->cmd_ok_excel_formula, Qt::LeftButton);
    EXPECT_EQ(g->TextMatrix(kRowFormula, 4), QString()) << "an empty box stores an empty formula";
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
