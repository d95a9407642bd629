// The criteria grid in use: fields added from the dictionary, the types the
// dictionary gives, the quoting of placeholders when the type changes, the
// check on leaving a criteria line, the double-click and the right button.

#include "grid_editing_support.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

namespace veltra::qry::testing {
namespace {

// Works the grid itself with selections, typed cells, double-clicks and right presses, and checks
// how the designer reacts. Rows 1 to 3 hold table, field and type word, rows 4 to 7 the criteria
// lines. Several reactions hang on the current cell: leaving a filled line starts the check of its
// column, entering a cell sets the keyboard layout and the cell's list. Message boxes are logged
// and answered with one shared value, which a test changes between steps.
class CriteriaGridTest : public GridEditingTest {
protected:
    grid::FlexGrid* g = nullptr;
    // Given to each box until a test changes it, so it must be set before the move that raises the
    // question.
    int answer = msgbox::Ok;
    void SetUp() override {
        GridEditingTest::SetUp();
        g = editor->flex_criteria;
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return answer;
        });
        showTab(1);
    }
    QStringList lines(int col) const {
        QStringList out;
        for (int r = 4; r <= 7; ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
};

TEST_F(CriteriaGridTest, AFieldTakesTheTypeWordOfItsCodeAndTheFirstFreeColumn) {
    // The words are held with their letters reversed. Code -1 is accepted with an empty word,
    // unlike the code 2 further down, which is refused.
    const struct {
        const char* code;
        const char* word;
    } cases[] = {{"261", "רפסמ"}, {"999", "תירבע"}, {"998", "תילגנא"}, {"263", "ךיראת"}, {"-1", ""}};
    int col = 0;
    for (const auto& c : cases) {
        ++col;
        g->setTextMatrix(5, col, QStringLiteral("= 1")); // a line the pick leaves alone
        // A column counts as free by its table cell: the line already in row 5 does not keep the
        // field out, so the third round returns 3.
        EXPECT_EQ(editor->add_sade_to_flex_criteria(QStringLiteral("orders"), QStringLiteral("f%1").arg(col),
                                                    QString::fromLatin1(c.code), QStringLiteral("a"), false),
                  col);
        EXPECT_EQ(g->TextMatrix(3, col), u(c.word)) << c.code;
        EXPECT_EQ(g->TextMatrix(1, col), QStringLiteral("orders"));
        EXPECT_EQ(g->TextMatrix(8, col), QStringLiteral("a"));
        EXPECT_EQ(g->TextMatrix(5, col), QStringLiteral("= 1"));
    }
    // A code without a type word is refused, by name, and takes no column.
    EXPECT_EQ(editor->add_sade_to_flex_criteria(QStringLiteral("orders"), QStringLiteral("f9"), QStringLiteral("2  "),
                                                QStringLiteral("a"), false),
              0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("\"2\""))) << boxes[0].text.toStdString();
    EXPECT_TRUE(g->TextMatrix(1, col + 1).isEmpty());
    boxes.clear();
    // With the check on, the column already holding the pair is given back
    // untouched; without it the pair goes into a further column.
    g->setTextMatrix(8, 4, QStringLiteral("z"));
    EXPECT_EQ(editor->add_sade_to_flex_criteria(QStringLiteral("orders"), QStringLiteral("f4"), QStringLiteral("1"),
                                                QStringLiteral("b"), true),
              4);
    // Code 1 and "b" were passed but not used: column 4 keeps the word that code 263 gave it, and
    // its "z".
    EXPECT_EQ(g->TextMatrix(3, 4), u("ךיראת"));
    EXPECT_EQ(g->TextMatrix(8, 4), QStringLiteral("z"));
    EXPECT_EQ(editor->add_sade_to_flex_criteria(QStringLiteral("orders"), QStringLiteral("f4"), QStringLiteral("1"),
                                                QStringLiteral("b"), false),
              col + 1);
    // Filling starts at 1, the first column a field can take. With a table name in the rest no
    // place is left, and the call returns 0 without a message.
    for (int c = 1; c < g->Cols(); ++c)
        g->setTextMatrix(1, c, QStringLiteral("t"));
    EXPECT_EQ(editor->add_sade_to_flex_criteria(QStringLiteral("orders"), QStringLiteral("x"), QStringLiteral("1"),
                                                QStringLiteral("a"), false),
              0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CriteriaGridTest, ChangingTheTypeQuotesOrBaresThePlaceholders) {
    criteria(1, QStringLiteral("orders"), QStringLiteral("odate"),
             {QStringLiteral("= ?sp.today?"), QString(), QStringLiteral("BETWEEN ?PARM.a? AND ?PARM.b?"),
              QStringLiteral("= '?x?'")});
    // Odd marks open a placeholder and even ones close it. The BETWEEN line has marks 3 to 6, so
    // quotes go before 3 and 5 and after 4 and 6.
    type(*g, 3, 1, u("ךיראת"));
    EXPECT_EQ(lines(1), (QStringList{QStringLiteral("= '?sp.today?'"), QString(),
                                     QStringLiteral("BETWEEN '?PARM.a?' AND '?PARM.b?'"), QStringLiteral("= '?x?'")}))
        << "the count runs on from line to line; a quoted line stays";
    // The way back also strips the quotes of '?x?', though they were there from the start.
    type(*g, 3, 1, u("רפסמ"));
    EXPECT_EQ(lines(1), (QStringList{QStringLiteral("= ?sp.today?"), QString(), QStringLiteral("BETWEEN ?PARM.a? AND ?PARM.b?"),
                                     QStringLiteral("= ?x?")}));
    // A line that holds a quote next to a mark keeps its text.
    g->setTextMatrix(4, 1, QStringLiteral("= '?a? AND ?b?"));
    // The quote before ?a? is enough to leave the whole line alone, so ?b? stays bare under the
    // new type.
    type(*g, 3, 1, u("תירבע"));
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("= '?a? AND ?b?"));
    // An edit of a line itself quotes nothing, and is still checked.
    editor->toolButton(QStringLiteral("t_make_sql"))->setProperty("image", QStringLiteral("unchecked"));
    type(*g, 5, 1, QStringLiteral("= ?c?"));
    EXPECT_EQ(g->TextMatrix(5, 1), QStringLiteral("= ?c?"));
    // The image was given a name of the test's own before the edit, so finding t_make_sql again
    // shows that the check ran.
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"))
        << "both the grids and the box describe no statement";
}

TEST_F(CriteriaGridTest, LeavingAFilledLineFillsAnEmptyTypeFromTheDictionaryOrAsks) {
    criteria(1, QStringLiteral("orders"), QStringLiteral("order_no"), {QStringLiteral("= 5")});
    criteria(2, QStringLiteral("nowhere"), QStringLiteral("x"), {QStringLiteral("= 'a'"), QString()});
    g->Select(4, 1);
    // The move itself starts the check, and it looks at the column being left, not the one
    // entered.
    g->Select(4, 2);
    EXPECT_EQ(g->TextMatrix(3, 1), u("רפסמ")) << "the type word of the dictionary's code";
    EXPECT_TRUE(boxes.isEmpty());

    answer = msgbox::No;
    g->Select(4, 3);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("לא קיימים במחולל הנבחר האם להמשיך   (nowhere  x)  שדה + שם טבלה  "));
    EXPECT_EQ(boxes[0].style, msgbox::Question | msgbox::YesNo);
    EXPECT_EQ(boxes[0].title, QString()) << "the application's own title";
    EXPECT_EQ(g->Row(), 4) << "No keeps the user in the line left";
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(boxes.size(), 1) << "and going back asks nothing more";

    answer = msgbox::Yes;
    // Yes lets the move through but supplies no type: row 3 of this column is still empty at the
    // end.
    g->Select(5, 2);
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(g->Row(), 5);
    g->Select(6, 2);
    EXPECT_EQ(boxes.size(), 2) << "an empty line asks nothing";
    EXPECT_EQ(g->TextMatrix(3, 2), QString());
}

TEST_F(CriteriaGridTest, ADoubleClickOpensTheEditorOnAFieldsLine) {
    criteria(1, QStringLiteral("orders"), QString(), {});
    g->Select(4, 1);
    // The signal carries no cell, so the selection made before it tells which line is meant.
    emit g->DblClick();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("יש לבחור שדה וטבלה ....."));
    EXPECT_EQ(boxes[0].style, msgbox::Critical | msgbox::OkOnly);
    EXPECT_FALSE(editor->frm_criteria->isVisible());

    criteria(2, QStringLiteral("orders"), QStringLiteral("cust_name"), {});
    editor->Set_flex_criteria_text(QStringLiteral("128"), 3, 2);
    g->Select(3, 2);
    emit g->DblClick();
    EXPECT_FALSE(editor->frm_criteria->isVisible()) << "a type cell opens nothing";
    g->Select(5, 2);
    emit g->DblClick();
    EXPECT_TRUE(editor->frm_criteria->isVisible());
    EXPECT_EQ(editor->combo_operator->currentText(), QStringLiteral("="));
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(CriteriaGridTest, TheRightButtonShowsTheColumnOrTheCriteriaMenuAndTheKeyboardFollowsTheRow) {
    criteria(1, QStringLiteral("orders"), QStringLiteral("cust_name"), {});
    criteria(2, QStringLiteral("orders"), QStringLiteral("order_no"), {});
    editor->Set_flex_criteria_text(QStringLiteral("5"), 3, 2);
    g->Select(1, 1);
    {
        MenuWatch menus;
        press(*g, 2, 2, Qt::RightButton);
        EXPECT_EQ(menus.shown, QStringList{QStringLiteral("f_kot")});
    }
    // A press in the heading rows moves the column and leaves the row at 1; mouse_row still
    // records the pressed row 2.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(editor->state().mouse_row, 2);
    g->Select(1, 1);
    {
        MenuWatch menus;
        press(*g, 5, 2, Qt::RightButton);
        EXPECT_EQ(menus.shown, QStringList{QStringLiteral("f_criteria")});
    }
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(g->Col(), 1) << "the column stays";

    // Type cell and other rows alternate, so the layout has to change at each step; a handler that
    // did nothing would fail by the second one.
    for (const auto& [row, layout] : {std::pair{3, kHebrewLayout}, {1, kEnglishLayout}, {3, kHebrewLayout},
                                      {2, kEnglishLayout}, {3, kHebrewLayout}, {6, kEnglishLayout}}) {
        g->Select(row, 2);
        EXPECT_EQ(keyboard::activeLayout(), layout) << row;
    }
    g->Select(3, 2);
    EXPECT_EQ(g->ColComboList(2), u("|תירבע|תילגנא|ךיראת|רפסמ"));
    g->Select(4, 2);
    EXPECT_EQ(g->ColComboList(2), QString()) << "the list lives only on the type cell";
    // The mirror shows a Hebrew placeholder name in reading order.
    g->setTextMatrix(5, 2, u("= ?PARM.םוי?"));
    // The name alone is turned: PARM and the marks keep their places, and םוי in the cell reads
    // יום in the box.
    g->Select(5, 2);
    EXPECT_EQ(editor->txt_curr_criteria->text(), u("= ?PARM.יום?"));
}

} // namespace
} // namespace veltra::qry::testing
