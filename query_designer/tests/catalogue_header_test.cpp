// The catalogue of stored queries, the user, number and name lists built
// from it, and choosing a query in the header: the questions about unsaved
// work, the clearing, and what the chosen row gives the header.

#include "catalogue_test_support.h"

#include "richtext/rich_text_box.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTextEdit>

namespace veltra::qry::testing {
namespace {

// Drives the editor through its own entry points and reads back the catalogue grid, the header
// boxes and the recorded events. Queries go into the grid with add; refreshing the lists sorts it
// and fills the user, number and name boxes, whose entries point back at grid rows. Choosing an
// entry then carries that row's generator, type and long name into the header, after a question if
// the statement on screen is unsaved. The lists therefore have to be built after the adds and
// before a choice is made.
class CatalogueHeaderTest : public CatalogueTest {
protected:
    grid::FlexGrid& catalogue() { return *editor->flex_sheilta_details; }
    // setText loads the text that counts as saved, and set_txt_sql then changes only what is
    // shown. The order matters: the second call makes the two differ, which is what brings up the
    // question about unsaved work.
    void unsavedStatement(const QString& saved, const QString& shown) {
        QString text = saved;
        editor->setText(text);
        editor->set_txt_sql(shown);
    }
};

TEST_F(CatalogueHeaderTest, TheCatalogueFillsRowZeroFirstAndListsItsUsersSortedAndTrimmed) {
    startWithEvents();
    // A catalogue without queries still has one blank row, so a row count of 1 does not tell an
    // empty catalogue from one with a single query.
    ASSERT_EQ(catalogue().Rows(), 1);
    editor->refresh_list_user();
    EXPECT_EQ(items(editor->combo_user), QStringList{QString()}) << "the empty catalogue's one empty user";
    EXPECT_EQ(editor->combo_user->currentText(), QString());
    add("12", "first", "b");
    EXPECT_EQ(catalogue().Rows(), 1) << "the empty catalogue's row is used";
    EXPECT_EQ(catalogue().TextMatrix(0, 0), QStringLiteral("12"));
    // The blanks around the number and the name are there to be trimmed: the row is expected to
    // hold "13" and "second".
    add(" 13 ", " second ", "a", "3", u("כ"), 2, u("ארוך"), true);
    add("14", "third", "a ");
    ASSERT_EQ(catalogue().Rows(), 3);
    // Refreshing the user list also sorts the grid itself. The rows came as 12 (b), 13 (a), 14 (a)
    // and now stand as 13, 14, 12, so a row number kept from before this call may name another
    // query.
    editor->refresh_list_user();
    EXPECT_EQ(items(editor->combo_user), (QStringList{"a", "b"}));
    EXPECT_EQ(editor->combo_user->currentText(), QStringLiteral("a"));
    // Sorted by user, one user's rows in the order they came.
    const QStringList row1{"13", "second", "True", "a", "3", u("כ"), "2", u("ארוך")};
    // The columns follow the argument order of add_num_sheilta: number, name, checked, user,
    // generator, automatic, type, long name.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(catalogue().TextMatrix(0, c), row1[c]) << c;
    EXPECT_EQ(catalogue().TextMatrix(1, 0), QStringLiteral("14"));
    EXPECT_EQ(catalogue().TextMatrix(2, 0), QStringLiteral("12"));

    // Letter case makes two users, by character code.
    add("15", "fourth", "A");
    // "A" has a lower character code than "a", so the new user goes first and becomes the one
    // whose queries the lists below show.
    editor->refresh_list_user();
    EXPECT_EQ(items(editor->combo_user), (QStringList{"A", "a", "b"}));

    // The number and name fields: 5 and 20 characters, padded or cut.
    add("1234567", QStringLiteral("n").repeated(25), "A");
    lists();
    // The user list has been built four times by now, yet the count is 1 for the whole test:
    // rebuilding the list does not raise the event each time.
    EXPECT_EQ(userEvents, 1);
    EXPECT_EQ(items(editor->combo_NoSheilta), (QStringList{"15   ", "12345"}));
    EXPECT_EQ(items(editor->combo_NameSheilta),
              (QStringList{QStringLiteral("fourth").leftJustified(20), QStringLiteral("n").repeated(20)}));
    // User A's rows sort to the top, 15 in row 0 and 1234567 in row 1. The entry carries that row
    // because its shown text, "12345", is cut and no longer equals the stored number.
    EXPECT_EQ(editor->combo_NoSheilta->itemData(1).toInt(), 1) << "the catalogue row after the sort";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CatalogueHeaderTest, AfterADeletionTheListsStillNameTheirRowsAndTheLastLeavesTheEmptyCatalogue) {
    startWithEvents();
    add("10", "ten", "a", "-1", u("ל"), 0, u("עשר"));
    add("11", "eleven", "a", "7", u("ל"), 1, u("אחת עשרה"));
    add("12", "twelve", "a", "3", u("כ"), 2, u("שתים עשרה"));
    lists();
    QVariant first = QStringLiteral(" 10");
    // The number is given with a leading blank and still finds the stored "10".
    editor->DelSheilta(first);
    ASSERT_EQ(catalogue().Rows(), 2);
    EXPECT_EQ(items(editor->combo_NoSheilta), (QStringList{"11   ", "12   "}));

    type(editor->combo_NoSheilta, QStringLiteral("12"));
    // Query 12 stood in row 2 before the deletion and stands in row 1 now. An entry still holding
    // the old row would point past the end of the two-row grid.
    EXPECT_EQ(numberEvents, QList<int>{1});
    EXPECT_EQ(editor->state().sw_UpAdd, QStringLiteral("UPDATE"));
    EXPECT_EQ(editor->num_duv(), QStringLiteral("3"));
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 2);
    EXPECT_EQ(editor->txt_long_NameSheilta->text(), u("שתים עשרה"));
    EXPECT_EQ(editor->combo_NameSheilta->currentText(), QStringLiteral("twelve"));
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql"));
    // A number the user's list does not hold clears and removes nothing.
    QVariant other = QStringLiteral("99");
    editor->DelSheilta(other);
    EXPECT_EQ(catalogue().Rows(), 2);

    // Deleting 11 leaves one real row. Deleting 12 must blank that row and keep it, since the next
    // add expects to fill row 0.
    for (const char* n : {"11", "12"}) {
        QVariant number = QString::fromLatin1(n);
        editor->DelSheilta(number);
    }
    ASSERT_EQ(catalogue().Rows(), 1) << "the one-row empty catalogue";
    EXPECT_EQ(catalogue().TextMatrix(0, 0), QString());
    EXPECT_EQ(editor->combo_NoSheilta->count(), 0);
    add("20", "new", "a");
    EXPECT_EQ(catalogue().Rows(), 1);
    EXPECT_EQ(catalogue().TextMatrix(0, 0), QStringLiteral("20"));
    EXPECT_TRUE(questions().isEmpty());
}

TEST_F(CatalogueHeaderTest, TheStatementMustBeginWithSelect) {
    start();
    // Leading blanks and letter case do not matter, and a line break may follow the word. An
    // opening parenthesis before it is refused, and so is an empty statement.
    struct Case {
        const char* statement;
        bool refused;
    } const cases[] = {{"   SeLeCt x", false}, {"SELECT\r\nx", false}, {"(select x)", true}, {"", true}};
    for (const Case& c : cases) {
        boxes.clear();
        editor->set_txt_sql(QString::fromLatin1(c.statement));
        // The caret goes to the end first, so that finding it at 0 after a refusal shows that the
        // check moved it.
        QTextCursor caret = editor->txt_formula->textCursor();
        caret.movePosition(QTextCursor::End);
        editor->txt_formula->setTextCursor(caret);
        EXPECT_EQ(editor->check_must_select_first(), c.refused) << c.statement;
        if (!c.refused) {
            EXPECT_TRUE(boxes.isEmpty()) << c.statement;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1) << c.statement;
        EXPECT_EQ(boxes[0].text, u("משפט ה- SQL חייב להתחיל ב- SELECT"));
        // The mask 0x70 keeps only the icon bits of the message style, leaving out the buttons and
        // the default button.
        EXPECT_EQ(boxes[0].style & 0x70, int(msgbox::Exclamation));
        EXPECT_EQ(editor->txt_formula->textCursor().position(), 0) << c.statement;
    }
}

TEST_F(CatalogueHeaderTest, ATypedUnknownNumberAsksTheHostAsANewQueryAndChangesNothing) {
    startWithEvents();
    add("12", "twelve", "user1");
    lists();
    output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
    // The statement is left unsaved on purpose: a known number would bring the question here, an
    // unknown one must not.
    unsavedStatement(QStringLiteral("SELECT a"), QStringLiteral("SELECT b"));
    type(editor->combo_NoSheilta, QStringLiteral(" 99"));
    // The event carries -1 in place of a catalogue row, and the mode stays ADD because there is no
    // stored query to update.
    EXPECT_EQ(numberEvents, QList<int>{-1});
    EXPECT_EQ(editor->state().sw_UpAdd, QStringLiteral("ADD"));
    EXPECT_TRUE(boxes.isEmpty()) << "no question";
    EXPECT_EQ(editor->Text(), QStringLiteral("SELECT b"));
    EXPECT_EQ(editor->flex_sadot->TextMatrix(4, 1), QStringLiteral("orders"));
    EXPECT_EQ(editor->combo_NoSheilta->currentText(), QStringLiteral(" 99"));
    EXPECT_EQ(catalogue().Rows(), 1) << "no catalogue row for it";
    // Enter on a chosen entry does nothing more.
    type(editor->combo_NameSheilta, QStringLiteral("twelve"));
    ASSERT_EQ(nameEvents.size(), 1);
    QTest::keyClick(editor->combo_NameSheilta, Qt::Key_Return);
    EXPECT_EQ(nameEvents.size(), 1);
}

TEST_F(CatalogueHeaderTest, NoToTheUnsavedQuestionKeepsEverythingButEmptiesTheBox) {
    startWithEvents();
    add("12", "twelve", "user1", "3", u("כ"), 1, u("ארוך"), true);
    lists();
    // No has to come first. It must leave the generator at -1, and the Yes round loads the query
    // and sets it to 3.
    for (int answer : {int(msgbox::No), int(msgbox::Yes)}) {
        output(1, QStringLiteral("orders"), QStringLiteral("order_no"));
        unsavedStatement(QStringLiteral("SELECT a"), QStringLiteral("SELECT b"));
        const QString mode = editor->state().sw_UpAdd;
        boxes.clear();
        numberEvents.clear();
        // One answer for each round; the answerer takes it off the list when the question comes.
        answers = {answer};
        pick(editor->combo_NoSheilta, 0);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, u("התבצעו שינויים שטרם נשמרו, האם לטעון שאילתה בכל זאת "));
        EXPECT_EQ(boxes[0].title, u("אשף השאילתות"));
        // The second button, No, is the default, so a bare Enter on the question keeps the unsaved
        // work.
        EXPECT_EQ(boxes[0].style & 0xF00, int(msgbox::DefaultButton2));
        EXPECT_EQ(boxes[0].style & 0x70, int(msgbox::Question));
        if (answer == msgbox::No) {
            EXPECT_TRUE(numberEvents.isEmpty());
            EXPECT_EQ(editor->Text(), QStringLiteral("SELECT b"));
            EXPECT_EQ(editor->flex_sadot->TextMatrix(4, 1), QStringLiteral("orders"));
            EXPECT_EQ(editor->state().sw_UpAdd, mode);
            // The box is emptied because its entry was picked but not loaded; leaving the number
            // there would name a query that is not on screen.
            EXPECT_EQ(editor->combo_NoSheilta->currentText(), QString());
            EXPECT_EQ(editor->num_duv(), QStringLiteral("-1"));
        } else {
            EXPECT_EQ(numberEvents, QList<int>{0});
            EXPECT_EQ(editor->Text(), QString());
            EXPECT_EQ(editor->flex_sadot->TextMatrix(4, 1), QString());
            EXPECT_EQ(editor->state().sw_UpAdd, QStringLiteral("UPDATE"));
            EXPECT_EQ(editor->num_duv(), QStringLiteral("3"));
            EXPECT_EQ(editor->combo_type_sh->currentIndex(), 1);
            EXPECT_EQ(editor->txt_long_NameSheilta->text(), u("ארוך"));
            EXPECT_TRUE(editor->toolButton(QStringLiteral("t_run_sh"))->isEnabled()) << "its statement was checked";
        }
    }
}

TEST_F(CatalogueHeaderTest, NamesAreCutWhereTheyGrowAndBlankGridsCountAsEmpty) {
    start();
    QTest::keyClicks(editor->combo_NameSheilta, QStringLiteral("abcdefghij0123456789"));
    // Twenty characters are typed and 17 stay: ten letters and the digits 0 to 6. The caret must
    // stay behind the last one kept.
    EXPECT_EQ(editor->combo_NameSheilta->currentText(), QStringLiteral("abcdefghij0123456"));
    EXPECT_EQ(editor->combo_NameSheilta->lineEdit()->cursorPosition(), 17);
    QTest::keyClicks(editor->txt_long_NameSheilta, QStringLiteral("x").repeated(60));
    EXPECT_EQ(editor->txt_long_NameSheilta->text(), QStringLiteral("x").repeated(47));

    editor->new_sheilta();
    EXPECT_TRUE(editor->sw_empty_details());
    editor->Set_flex_sadot_text(QStringLiteral("   "), 1, 1);
    editor->Set_flex_criteria_text(QStringLiteral("header"), 0, 2);
    EXPECT_TRUE(editor->sw_empty_details()) << "blanks, and row 0, do not count";
    // One cell with text below row 0, in any one of the three grids filled here, is enough to make
    // the definition count as filled.
    editor->Set_flex_sort_text(QStringLiteral("x"), 2, 2);
    EXPECT_FALSE(editor->sw_empty_details());

    // A row the client could not find changes nothing.
    add("12", "twelve", "user1");
    editor->update_ok_sql(-1, true);
    editor->update_sheilta_name(-1, QStringLiteral("other"));
    EXPECT_EQ(catalogue().TextMatrix(0, 2), QStringLiteral("False"));
    EXPECT_EQ(catalogue().TextMatrix(0, 1), QStringLiteral("twelve"));
    EXPECT_FALSE(editor->toolButton(QStringLiteral("t_run_sh"))->isEnabled());
    // The same call with a real row does take effect, which shows that -1 above was ignored
    // because of the row.
    editor->update_ok_sql(0, true);
    EXPECT_TRUE(editor->toolButton(QStringLiteral("t_run_sh"))->isEnabled());
    EXPECT_TRUE(boxes.isEmpty());
    // A row past the last is a fault of the caller: reported, nothing written.
    editor->update_sheilta_auto(5, u("כ"));
    // Row 5 of a one-row catalogue is handled unlike -1: it brings a message ending in the
    // procedure's name, while -1 passes silently.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral(" Ocx_formula_editor --- update_sheilta_auto")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(catalogue().Rows(), 1);
}

TEST_F(CatalogueHeaderTest, EachHeaderBoxHasItsLabelBelowItAndThePreviewItsTip) {
    bool shown = true;
    editor->setMenuEnterVisable(shown);
    editor->resize(1200, 900);
    editor->show();
    // Positions and visibility are read only once the window is exposed; before that isVisible is
    // false for its children and the layout may not have run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    const struct {
        QWidget* box;
        QLabel* label;
        const char* text;
    } labels[] = {{editor->combo_NoSheilta, editor->lbl_NoSheilta, "מס' שאילתה"},
                  {editor->combo_NameSheilta, editor->lbl_NameSheilta, "שם שאילתה (קצר)"},
                  {editor->combo_user, editor->lbl_user, "משתמש"},
                  {editor->txt_long_NameSheilta, editor->lbl_long_NameSheilta, "שם שאילתה (ארוך)"}};
    const QList<QWidget*> others = {editor->Label3, editor->TxtMenuEnter, editor->combo_type_sh, editor->txt_formula};
    for (const auto& l : labels) {
        ASSERT_TRUE(l.label) << l.text;
        EXPECT_EQ(l.label->text(), u(l.text));
        EXPECT_TRUE(l.label->isVisible()) << l.text;
        // geometry() is relative to the parent widget, so these comparisons mean something only
        // while boxes, labels and neighbours share one parent.
        const QRect box = l.box->geometry(), label = l.label->geometry();
        EXPECT_GE(label.top(), box.bottom()) << l.text << ": below its box";
        EXPECT_GE(label.left(), box.left()) << l.text;
        EXPECT_LE(label.right(), box.right()) << l.text;
        // The whole text fits the label.
        EXPECT_LE(l.label->fontMetrics().horizontalAdvance(l.label->text()), label.width()) << l.text;
        for (QWidget* other : others)
            EXPECT_FALSE(label.intersects(other->geometry())) << l.text << " meets " << other->objectName().toStdString();
        for (const auto& m : labels)
            if (m.label != l.label)
                EXPECT_FALSE(label.intersects(m.label->geometry())) << l.text;
    }
    EXPECT_TRUE(editor->Label3->isVisible());
    EXPECT_EQ(editor->cmd_preview->toolTip(), u("תצוגת פרמטרים בתוצאות ניתוח המידע"));
}

} // namespace
} // namespace veltra::qry::testing
