// The criteria editor on the criteria grid: a line parsed into operator and
// value, composed back by the column's type, the operator box's keys, and
// the range on two parameters.

#include "designer_test_support.h"

#include "geometry/twips.h"
#include "grid/flex_grid.h"
#include "richtext/rich_text_box.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace veltra::qry::testing {
namespace {

// Writes a column into the criteria grid, opens the editor on one of its lines and compares the
// boxes, the stored line and the messages. A column has its table in row 1, its field in row 2,
// its type in row 3 and its criteria lines in rows 4 to 7. The type decides how OK composes the
// line: values of types 0, 7 and 128 are quoted here, those of type 5 stay bare. The grid keeps
// its text until OK accepts, so a refused value is followed by a cancel before the next opening.
class CriteriaEditorTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        start();
    }

    // Column 1 of a type, its first line holding `line`, the editor opened
    // on it as the grid's double-click opens it.
    void openOn(const char* typeCode, const QString& line) {
        editor->SSTab1->setCurrentIndex(1);
        editor->Set_flex_criteria_text(QStringLiteral("cust"), 1, 1);
        editor->Set_flex_criteria_text(QStringLiteral("name"), 2, 1);
        editor->Set_flex_criteria_text(QString::fromLatin1(typeCode), 3, 1);
        editor->Set_flex_criteria_text(line, 4, 1);
        editor->flex_criteria->Select(4, 1);
        editor->flex_criteria_DblClick();
    }
    QString line() const { return editor->flex_criteria->TextMatrix(4, 1); }
    // isHidden() reads the frame's own state, so it also works while the designer is not on the
    // screen; isVisible() would be false then, whatever the frame's state.
    bool editorOpen() const { return !editor->frm_criteria->isHidden(); }
};

TEST_F(CriteriaEditorTest, ALineIsParsedIntoOperatorAndValue) {
    // The line is the stored text, op and value what the two boxes must show. IN and BETWEEN
    // without operands put a template of blanks into the value. LIKE is not recognised, so the
    // operator stays empty and the whole line lands in the value. NOT IN and NOT BETWEEN are taken
    // as one operator.
    struct Case {
        const char* type;
        const char* line;
        const char* op;
        // A Hebrew placeholder name is stored reversed and shown in reading order: םש in the line
        // becomes שם in the box.
        const char* value;
    } cases[] = {
        {"0", "= 'abc'", "=", "'abc'"},
        {"5", ">=5", ">=", "5"},
        {"5", "<>5", "<", ">5"},
        {"5", "IN ( 1 , 2 )", "IN", "( 1 , 2 )"},
        {"5", "IN", "IN", "(   ,   )"},
        {"5", "BETWEEN", "BETWEEN", "      AND       "},
        {"0", "IS NOT NULL", "IS NOT NULL", ""},
        {"0", "IS NULL ", "IS NULL", ""},
        {"5", "NOT IN ( 1 , 2 )", "NOT IN", "( 1 , 2 )"},
        {"7", "NOT BETWEEN '01/01/2020' AND '02/01/2020'", "NOT BETWEEN", "'01/01/2020' AND '02/01/2020'"},
        {"0", "LIKE 'a%'", "", "LIKE 'a%'"},
        {"128", "= '?PARM.םש?'", "=", "'?PARM.שם?'"},
        {"0", "", "=", ""},
    };
    for (const Case& c : cases) {
        openOn(c.type, u(c.line));
        ASSERT_TRUE(editorOpen()) << c.line;
        EXPECT_EQ(editor->combo_operator->currentText(), u(c.op)) << c.line;
        EXPECT_EQ(editor->txt_value->text(), u(c.value)) << c.line;
        EXPECT_EQ(editor->txt_sade->text(), QStringLiteral("name"));
        // Cancel must leave the grid's line alone even where the editor has put in a template or
        // turned a name.
        editor->cmd_cancel_criteria_Click();
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(line(), u(c.line)) << "cancel stores nothing";
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// Values typed with the operator chosen, stored by OK.
TEST_F(CriteriaEditorTest, OKComposesTheLineByTheColumnsType) {
    // The operands of IN and BETWEEN are quoted one by one: for type 0, a , b becomes ( 'a' , 'b'
    // ), and brackets already typed are not doubled. With = there is nothing to split, so the AND
    // in 'Tom AND Jerry' stays inside one value, which loses its outer blanks and keeps its single
    // pair of quotes.
    struct Case {
        const char* type;
        const char* op;
        const char* value;
        const char* stored;
        // The sign that occurs an odd number of times in the typed value: O'Brien has one quote
        // and a'b'c' three, while 'Tom AND Jerry' has two and brings no message.
        const char* message; // "" none
    } cases[] = {
        {"128", "=", "abc", "= 'abc'", ""},
        {"5", ">", "5", "> 5", ""},
        {"0", "IN", "a , b", "IN ( 'a' , 'b' )", ""},
        {"0", "IN", "( a , b )", "IN ( 'a' , 'b' )", ""},
        {"7", "BETWEEN", "01/01/2020 AND 31/12/2020", "BETWEEN '01/01/2020' AND '31/12/2020'", ""},
        {"5", "IN", "1 , 2", "IN ( 1 , 2 )", ""},
        {"5", "BETWEEN", "?PARM.a? AND ?PARM.b?", "BETWEEN ?PARM.a? AND ?PARM.b?", ""},
        {"0", "MATCHES", "ab*", "MATCHES 'ab*'", ""},
        {"0", "=", "  'Tom AND Jerry'  ", "= 'Tom AND Jerry'", ""},
        {"0", "=", "O'Brien", "= 'O''Brien'", "'"},
        {"0", "=", "a'b'c'", "= 'a''b''c'''", "'"},
        {"0", "=", "x'; DROP TABLE cust; --", "= 'x''; DROP TABLE cust; --'", "'"},
        {"0", "=", "'a' OR 1=1 --", "= 'a' OR '1=1 --'", ""},
        {"0", "!=", "say \"hi", "!= 'say \"hi'", "\""},
        {"0", "IS NULL", "", "IS NULL ", ""},
    };
    for (const Case& c : cases) {
        boxes.clear();
        openOn(c.type, QString());
        editor->combo_operator->setEditText(u(c.op));
        editor->txt_value->setText(u(c.value));
        editor->cmd_ok_criteria_Click();
        EXPECT_EQ(line(), u(c.stored)) << c.value;
        // The message about the count is a warning: the line is stored and the editor closes all
        // the same.
        EXPECT_FALSE(editorOpen()) << c.value;
        if (*c.message) {
            ASSERT_EQ(boxes.size(), 1) << c.value;
            EXPECT_EQ(boxes[0].text, u(" מספר מופעי ") + u(c.message) + u("  אינו תואם")) << c.value;
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << c.value;
        }
    }
}

TEST_F(CriteriaEditorTest, ANumberColumnTakesNumbersAndPlaceholdersOnly) {
    // The operand must be a number or a placeholder as a whole, so the leading 5 does not save
    // "5)". Quotes are refused as well, around a number or a placeholder, while the bare ?PARM.a?
    // of the table above passes.
    for (const char* value : {"5; DELETE", "abc", "1 OR 1=1", "5)", "'5' OR x", "'5'", "'?sp.Hevra?'"}) {
        boxes.clear();
        openOn("5", QString());
        editor->combo_operator->setEditText(QStringLiteral("="));
        editor->txt_value->setText(QString::fromLatin1(value));
        editor->cmd_ok_criteria_Click();
        ASSERT_EQ(boxes.size(), 1) << value;
        EXPECT_EQ(boxes[0].title, u("אשף השאילתות")) << value;
        EXPECT_TRUE(boxes[0].text.contains(QString::fromLatin1(value))) << value;
        // Unlike the warning about the count, this refusal stores nothing and leaves the editor
        // open, so the value can be corrected.
        EXPECT_TRUE(editorOpen()) << value;
        EXPECT_EQ(line(), QString()) << value;
        editor->cmd_cancel_criteria_Click();
    }
}

TEST_F(CriteriaEditorTest, AStoredLineOpenedAndConfirmedIsStoredUnchanged) {
    // Lines for which opening and composing must undo each other. The doubled quote in 'O''Brien'
    // must not be doubled again, reversed Hebrew names are turned for the box and turned back for
    // the line, and IS NULL keeps its closing blank.
    struct Case {
        const char* type;
        const char* line;
    } cases[] = {
        {"0", "= 'O''Brien'"},
        {"0", "IN ( 'a' , 'b' )"},
        {"5", "NOT IN ( 1 , 2 )"},
        {"5", "BETWEEN 1 AND 2"},
        {"5", "NOT BETWEEN 1 AND 2"},
        {"7", "BETWEEN '01/01/2020' AND '31/12/2020'"},
        {"128", "BETWEEN '?PARM.ךיראת מ?' AND '?PARM.ךיראת דע?'"},
        {"128", "= '?ךסמ.CUST?'"},
        {"0", "IS NULL "},
        {"0", "IS NOT NULL "},
    };
    for (const Case& c : cases) {
        openOn(c.type, u(c.line));
        editor->cmd_ok_criteria_Click();
        EXPECT_EQ(line(), u(c.line)) << c.line;
        // The second round starts from what the first one stored, so a change that builds up with
        // each opening would show here.
        openOn(c.type, line());
        editor->cmd_ok_criteria_Click();
        EXPECT_EQ(line(), u(c.line)) << "twice " << c.line;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CriteriaEditorTest, TheOperatorBoxsKeys) {
    openOn("0", QString());
    int key = 'A';
    editor->combo_operator->setEditText(QStringLiteral("IS NULL"));
    editor->txt_value->setText(QStringLiteral("x"));
    // IS NULL takes no operand, so the value typed before is emptied and its box disabled and
    // greyed.
    editor->combo_operator_KeyDown(key, 0);
    EXPECT_FALSE(editor->txt_value->isEnabled());
    EXPECT_EQ(editor->txt_value->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_TRUE(editor->txt_value->text().isEmpty());
    editor->cmd_ok_criteria_Click();
    EXPECT_EQ(line(), QStringLiteral("IS NULL "));

    openOn("0", QString());
    // Typed in small letters: Enter turns it into IN and puts the template into the value.
    editor->combo_operator->setEditText(QStringLiteral("in"));
    int enter = 13;
    editor->combo_operator_KeyDown(enter, 0);
    EXPECT_TRUE(editor->txt_value->isEnabled());
    EXPECT_EQ(editor->txt_value->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(editor->combo_operator->currentText(), QStringLiteral("IN"));
    EXPECT_EQ(editor->txt_value->text(), QStringLiteral("(   ,   )"));

    // An operator that is not recognised falls back to the first entry of the list, and the
    // template left by IN is removed.
    editor->combo_operator->setEditText(QStringLiteral("LIKE"));
    editor->combo_operator_KeyDown(enter, 0);
    EXPECT_EQ(editor->combo_operator->currentText(), QStringLiteral("="));
    EXPECT_EQ(editor->combo_operator->currentIndex(), 0);
    EXPECT_TRUE(editor->txt_value->text().isEmpty());

    // Chosen from the list: as Enter.
    editor->combo_operator->setCurrentIndex(7);
    editor->combo_operator_Click();
    EXPECT_EQ(editor->txt_value->text(), QStringLiteral("(   ,   )"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CriteriaEditorTest, WithoutAnOperatorOrATypeWordNothingIsStored) {
    openOn("0", QString());
    editor->combo_operator->setEditText(QString());
    editor->txt_value->setText(QStringLiteral("abc"));
    editor->cmd_ok_criteria_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("לא נבחר אופרטור "));
    EXPECT_EQ(boxes[0].style & msgbox::Critical, msgbox::Critical);
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(line(), QString());
    editor->cmd_cancel_criteria_Click();

    boxes.clear();
    openOn("0", QString());
    // Changed while the editor is open, and the message quotes the new text: the type is read when
    // OK is pressed, not kept from the opening.
    editor->Set_flex_criteria_text(QStringLiteral("no word"), 3, 1);
    editor->txt_value->setText(QStringLiteral("abc"));
    editor->cmd_ok_criteria_Click();
    ASSERT_EQ(boxes.size(), 1) << "the user is told why nothing is stored";
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("\"no word\""))) << boxes[0].text.toStdString();
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(line(), QString());
    EXPECT_EQ(editor->txt_value->text(), QStringLiteral("abc")) << "the boxes stay as they are";
}

TEST_F(CriteriaEditorTest, TheRangeOnTwoParametersGoesIntoTheFirstFreeLine) {
    editor->Set_flex_parms_text(u("מ תאריך"), 1, 1);
    editor->Set_flex_parms_text(u("עד תאריך"), 2, 1);
    openOn("7", QStringLiteral("= '01/01/2020'"));
    editor->cmd_cancel_criteria_Click();
    // Rows 1 and 2 of the parameters, column 1 of the criteria. Row 4 is taken, so the range goes
    // into row 5, with quotes around each placeholder because of type 7.
    editor->add_where_st_criteria(1, 2, 1);
    EXPECT_EQ(editor->flex_criteria->TextMatrix(5, 1), u("BETWEEN '?PARM.ךיראת מ?' AND '?PARM.ךיראת דע?'"));
    EXPECT_EQ(line(), QStringLiteral("= '01/01/2020'"));

    for (int r = 6; r <= 7; ++r)
        editor->Set_flex_criteria_text(QStringLiteral("= 'x'"), r, 1);
    editor->add_where_st_criteria(1, 2, 1);
    for (int r = 4; r <= 7; ++r)
        EXPECT_EQ(editor->flex_criteria->TextMatrix(r, 1).startsWith(QStringLiteral("BETWEEN")), r == 5)
            << "a full column changes nothing: " << r;
    EXPECT_TRUE(boxes.isEmpty());
}

// The window while it is open: the rest disabled, the trees only for the
// value.
TEST_F(CriteriaEditorTest, WhileTheEditorIsOpenTheDesignerWaits) {
    openOn("0", QStringLiteral("= 'a'"));
    EXPECT_FALSE(editor->flex_db->isEnabled());
    EXPECT_FALSE(editor->txt_formula->isEnabled());
    EXPECT_FALSE(editor->frm_shadow->isHidden());
    EXPECT_EQ(editor->elements().find(QStringLiteral("frm_criteria"))->left, 1700);
    EXPECT_EQ(editor->elements().find(QStringLiteral("frm_criteria"))->top, 3300);
    // The focus decides about the trees: entering the value frees them, going back to the operator
    // locks them again.
    editor->txt_value_GotFocus();
    EXPECT_TRUE(editor->flex_screen->isEnabled());
    EXPECT_TRUE(editor->flex_func->isEnabled());
    editor->combo_operator_GotFocus();
    EXPECT_FALSE(editor->flex_screen->isEnabled());
    editor->cmd_cancel_criteria_Click();
    EXPECT_TRUE(editor->flex_db->isEnabled());
    EXPECT_TRUE(editor->frm_shadow->isHidden());
}

// Real keys and the mouse on the control shown on the screen.
TEST_F(CriteriaEditorTest, KeysAndTheMouseDriveTheEditor) {
    editor->resize(800, 600);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    editor->SSTab1->setCurrentIndex(1);
    editor->Set_flex_criteria_text(QStringLiteral("cust"), 1, 1);
    editor->Set_flex_criteria_text(QStringLiteral("name"), 2, 1);
    editor->Set_flex_criteria_text(QStringLiteral("0"), 3, 1);
    QApplication::processEvents();

    grid::FlexGrid* g = editor->flex_criteria;
    const QRect r = g->CellRect(4, 1);
    const QPoint centre(twips::toPixels(r.x() + r.width() / 2), twips::toPixels(r.y() + r.height() / 2));
    // The mouse events are sent straight to the widget named, with no search for the child under
    // the point, so the child is looked up here and the point mapped into it.
    QWidget* w = g->childAt(centre) ? g->childAt(centre) : g;
    const QPoint local = w->mapFrom(g, centre);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, local);
    // Qt delivers a double-click as press, release, double-click, release; the click before and
    // the release after complete that order.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(local), w->mapToGlobal(QPointF(local)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, local);
    ASSERT_TRUE(editorOpen()) << "a double-click on a criteria line opens the editor";
    EXPECT_EQ(g->Row(), 4);

    QLineEdit* typed = editor->combo_operator->lineEdit();
    typed->setFocus();
    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("in"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(editor->combo_operator->currentText(), QStringLiteral("IN"));
    EXPECT_EQ(editor->txt_value->text(), QStringLiteral("(   ,   )"));
    EXPECT_EQ(QApplication::focusWidget(), editor->txt_value) << "Enter moves on to the value";

    editor->txt_value->clear();
    QTest::keyClicks(editor->txt_value, QStringLiteral("a , b"));
    QTest::keyClick(editor->txt_value, Qt::Key_Up);
    // The line edit is part of the operator box, so the focus may be reported on either.
    EXPECT_TRUE(QApplication::focusWidget() == typed || QApplication::focusWidget() == editor->combo_operator)
        << "Up goes back to the operator";
    QTest::mouseClick(editor->cmd_ok_criteria, Qt::LeftButton);
    EXPECT_EQ(line(), QStringLiteral("IN ( 'a' , 'b' )"));
    EXPECT_FALSE(editorOpen());
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
