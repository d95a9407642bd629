// The copy window over its shadow: the source entry's queries offered by
// user, the target proposed and checked, the confirmation's checks in their
// order, and the end of a copy the host accepts.

#include "catalogue_test_support.h"

#include "shell/designer_messages.h"

#include "richtext/rich_text_box.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace veltra::qry::testing {
namespace {

// Plays both the user and the host of the copy window. The fixture opens the window on a header
// that holds one query, 12 of user1, and its handlers supply the source queries of an entry and
// log what the window raises. A test types, picks or clicks, then compares the logs, the message
// boxes and the designer's state. The handlers run inside the key press or click that raises them,
// so results can be read as soon as it returns.
class CopyWindowTest : public CatalogueTest {
protected:
    // One query as the host sends it, kept as literals. The status is text: "True" becomes true,
    // anything else false.
    struct Offered {
        const char *user, *number, *name, *status;
        int generator;
        const char* automatic;
        int type;
        const char* longName;
    };
    // The queries the host sends for each entry.
    QMap<QString, QList<Offered>> entries{
        {QStringLiteral("120"),
         {{"zeev", "55", "source", "True", 7, "כ ", 1, "source long"},
          {"avi", "12", "taken", "False", 3, "ל", 2, "taken long"},
          {"avi", "1234567", "seven", "False", -1, "ל", 0, "seven long"}}},
        {QStringLiteral("130"), {{"dina", "66", "other", "False", -1, "ל", 0, "other long"}}},
    };
    // What the window raised, in order. A list still empty after an action shows that a check
    // stopped it before the host was told.
    QStringList entriesAsked, targetsAsked;
    QList<QStringList> copies;

    void SetUp() override {
        CatalogueTest::SetUp();
        startWithEvents();
        editor->resize(1000, 700);
        editor->show();
        QString entry = QStringLiteral("77");
        editor->setNo_knisa(entry);
        add("12", "twelve", "user1");
        lists();
        // The host's side of the window.
        QObject::connect(editor.get(), &FormulaEditor::AfterNumknisa, [this](QString& entry) {
            entriesAsked << entry;
            for (const Offered& o : entries.value(entry)) {
                // Names are sent padded with blanks to 20 characters, so the tests also show that
                // "source" comes back from the window without its padding.
                QVariant number = QString::fromUtf8(o.number), name = QString::fromUtf8(o.name).leftJustified(20);
                bool status = QLatin1String(o.status) == QLatin1String("True");
                QString user = QString::fromUtf8(o.user), automatic = QString::fromUtf8(o.automatic),
                        longName = QString::fromUtf8(o.longName);
                int generator = o.generator, type = o.type;
                editor->add_num_sheilta_to_copy(number, name, status, user, generator, automatic, type, longName);
            }
            editor->refresh_list_user_and_sheilta_2_copy();
        });
        QObject::connect(editor.get(), &FormulaEditor::AfterNumSheiltaCopy,
                         [this](QString& number) { targetsAsked << number; });
        QObject::connect(editor.get(), &FormulaEditor::IshurHataka,
                         [this](QString& no, QString& name, QString& user, QString& entry, QString& target) {
                             copies << QStringList{no, name, user, entry, target};
                             // The host accepts by emptying the designer first and closing the
                             // window last; after this order the tests find the target in the
                             // header as a new query.
                             editor->new_sheilta();
                             QString empty;
                             editor->setText(empty);
                             editor->close_hataka_win();
                         });
        editor->clear_hataka_win();
        editor->tipul_fram_hataka(true);
    }
    // The old text goes without key events; the new text and Return arrive as real keys, so the
    // field's own Return handling runs. The field must be a QLineEdit, since the cast gives null
    // for another widget.
    void enter(QWidget* field, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QStringList messages() const {
        QStringList out;
        for (const msgbox::Request& r : boxes)
            out << r.text;
        return out;
    }
};

TEST_F(CopyWindowTest, TheSourceEntryFillsTheListsAndProposesTheTarget) {
    ASSERT_TRUE(editor->fram_modal_win->isVisible());
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("HATAKA"));
    EXPECT_TRUE(editor->frm_shadow->isVisible());
    EXPECT_TRUE(editor->cmd_ok->isVisible());
    EXPECT_FALSE(editor->combo_NoSheilta->isEnabled());

    enter(editor->txt_knisa, QStringLiteral("   "));
    EXPECT_EQ(messages(), QStringList{u("יש לבחור מספר כניסה")});
    // The mask keeps the other style flags out, so the icon alone is compared.
    EXPECT_EQ(boxes[0].style & 0x70, int(msgbox::Critical));
    EXPECT_TRUE(entriesAsked.isEmpty());

    boxes.clear();
    // The blanks are dropped before the event is raised; the map of entries would find nothing
    // under " 120 ".
    enter(editor->txt_knisa, QStringLiteral(" 120 "));
    EXPECT_EQ(entriesAsked, QStringList{"120"});
    // Users come sorted and without repeats: avi has two queries and is sent after zeev.
    EXPECT_EQ(items(editor->combo_user_to_copy), (QStringList{"avi", "zeev"}));
    EXPECT_EQ(editor->combo_user_to_copy->currentIndex(), -1) << "no source user chosen";
    EXPECT_EQ(editor->combo_sheilta_to_copy->count(), 0);
    EXPECT_EQ(editor->combo_user_copy->currentText(), QStringLiteral("user1"));

    // Another entry's query: its number and name are proposed, only its
    // name when the header lists the number.
    pick(editor->combo_user_to_copy, 0);
    // The number takes ten characters and the name twenty. 1234567 is cut to its first five
    // characters before it is padded.
    EXPECT_EQ(items(editor->combo_sheilta_to_copy),
              (QStringList{QStringLiteral("12        taken").leftJustified(30),
                           QStringLiteral("12345     seven").leftJustified(30)}));
    pick(editor->combo_sheilta_to_copy, 1);
    EXPECT_EQ(editor->txt_num_sheilta_to_copy->text(), QStringLiteral("12345"));
    EXPECT_EQ(editor->txt_teur_sheilta_to_copy->text(), QStringLiteral("seven"));
    pick(editor->combo_sheilta_to_copy, 0);
    EXPECT_EQ(editor->txt_num_sheilta_to_copy->text(), QString());
    EXPECT_EQ(editor->txt_teur_sheilta_to_copy->text(), QStringLiteral("taken"));

    // A second entry replaces the first one's queries.
    enter(editor->txt_knisa, QStringLiteral("130"));
    EXPECT_EQ(editor->flex_sheilta_2_copy->Rows(), 1);
    EXPECT_EQ(items(editor->combo_user_to_copy), QStringList{"dina"});
    EXPECT_EQ(editor->txt_teur_sheilta_to_copy->text(), QString());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CopyWindowTest, AUsedTargetNumberAsksAndNoRaisesNothing) {
    enter(editor->txt_knisa, QStringLiteral("120"));
    enter(editor->txt_num_sheilta_to_copy, QStringLiteral("   "));
    EXPECT_EQ(messages(), QStringList{u("יש להקיש מספר שאילתה")});
    boxes.clear();
    // The answers are used in turn: No for the first try with 12, Yes for the second.
    answers = {msgbox::No, msgbox::Yes};
    enter(editor->txt_num_sheilta_to_copy, QStringLiteral("12"));
    EXPECT_EQ(messages(), QStringList{u("קיימת כבר שאילתה כזו למשתמש, האם להחליפה")});
    EXPECT_EQ(boxes[0].style, msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | msgbox::RightToLeft)
        << "No is the default: replacing loses the stored query";
    EXPECT_TRUE(targetsAsked.isEmpty());
    enter(editor->txt_num_sheilta_to_copy, QStringLiteral("12"));
    EXPECT_EQ(targetsAsked, QStringList{"12"});
    // Another user has no query 12.
    editor->combo_user_copy->setEditText(QStringLiteral("zeev"));
    boxes.clear();
    // A number counts as used together with its user: 12 belongs to user1, so for zeev it passes
    // without a question.
    enter(editor->txt_num_sheilta_to_copy, QStringLiteral("12"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(targetsAsked.size(), 2);
}

TEST_F(CopyWindowTest, OkChecksInOrderThenRaisesTheCopyAndTheAcceptedCopyBecomesTheHeader) {
    // The boxes are cleared before the click, so messages() then holds what this one confirmation
    // showed.
    const auto ok = [&] {
        boxes.clear();
        QTest::mouseClick(editor->cmd_ok, Qt::LeftButton);
    };
    ok();
    EXPECT_EQ(messages(), QStringList{designerMessageText(6)});
    // Set without Return, so the host is not asked and the lists stay empty: the confirmation
    // passes the entry and stops at the missing source query.
    editor->txt_knisa->setText(QStringLiteral(" 120 "));
    ok();
    EXPECT_EQ(messages(), QStringList{designerMessageText(5)});
    enter(editor->txt_knisa, QStringLiteral(" 120 "));
    pick(editor->combo_user_to_copy, 1);
    pick(editor->combo_sheilta_to_copy, 0);
    // The pick proposes 55 as the target, as the header has no such number, so the field must be
    // emptied to reach its check.
    editor->txt_num_sheilta_to_copy->clear();
    ok();
    EXPECT_EQ(messages(), QStringList{designerMessageText(4)});
    editor->txt_num_sheilta_to_copy->setText(QStringLiteral(" 12 "));
    editor->txt_teur_sheilta_to_copy->clear();
    answers = {msgbox::No};
    ok();
    EXPECT_EQ(messages(), QStringList{u("קיימת כבר שאילתה כזו למשתמש, האם להחליפה")}) << "before the name";
    // Yes lets the same confirmation go on to the empty name, hence two messages from one click.
    answers = {msgbox::Yes};
    ok();
    EXPECT_EQ(messages(), (QStringList{u("קיימת כבר שאילתה כזו למשתמש, האם להחליפה"), designerMessageText(3)}));
    EXPECT_TRUE(copies.isEmpty());
    EXPECT_FALSE(editor->state().sw_copy_not_saved);

    editor->txt_teur_sheilta_to_copy->setText(QStringLiteral(" copied "));
    ok();
    ASSERT_EQ(copies.size(), 1);
    // Four values describe the source and the last is the target. Entry and target go out trimmed,
    // though both were put in with blanks around them.
    EXPECT_EQ(copies[0], (QStringList{"55", "source", "zeev", "120", "12"}));
    EXPECT_TRUE(editor->state().sw_copy_not_saved);
    // The host ended the copy: the target is the header's new query.
    EXPECT_FALSE(editor->fram_modal_win->isVisible());
    EXPECT_FALSE(editor->frm_shadow->isVisible());
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("REGULAR"));
    EXPECT_EQ(editor->flex_sheilta_2_copy->Rows(), 0);
    // The header takes the target as it stands in the field, blanks included, unlike the event.
    EXPECT_EQ(editor->combo_NoSheilta->currentText(), QStringLiteral(" 12 "));
    EXPECT_EQ(editor->combo_NameSheilta->currentText(), QStringLiteral(" copied "));
    EXPECT_EQ(editor->state().sw_UpAdd, QStringLiteral("ADD"));
    // Then the source's generator, type and checked state.
    EXPECT_EQ(editor->num_duv(), QStringLiteral("7"));
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 1);
    EXPECT_TRUE(editor->toolButton(QStringLiteral("t_run_sh"))->isEnabled());
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql_2"));
    // The image stays t_make_sql_2 until this call, which takes account of the source's automatic
    // value even with a blank after it.
    editor->refresh_after_copy();
    EXPECT_EQ(editor->toolImage(QStringLiteral("t_make_sql")), QStringLiteral("t_make_sql")) << "\"כ \" trimmed";

    // Another user while the copy is unsaved: No puts the copy's user back.
    boxes.clear();
    answers = {msgbox::No};
    type(editor->combo_user, QStringLiteral("other"));
    EXPECT_EQ(messages(), QStringList{u("השאילתה שהועתקה לא נשמרה, האם להמשיך ?")});
    EXPECT_EQ(editor->combo_user->currentText(), QStringLiteral("user1"));
    EXPECT_TRUE(editor->state().sw_copy_not_saved);
    EXPECT_EQ(userEvents, 1) << "only the lists' first filling";

    // With unsaved changes and the copy unsaved, choosing a query asks the
    // first question only; Yes drops the copy too.
    editor->set_txt_sql(QStringLiteral("SELECT changed"));
    boxes.clear();
    answers = {msgbox::Yes};
    pick(editor->combo_NoSheilta, 0);
    EXPECT_EQ(messages(), QStringList{u("התבצעו שינויים שטרם נשמרו, האם לטעון שאילתה בכל זאת ")});
    EXPECT_FALSE(editor->state().sw_copy_not_saved);
}

TEST_F(CopyWindowTest, TheCloseBoxClosesThenTellsTheHostAndCancelOnlyCloses) {
    int closes = 0;
    bool closedFirst = false;
    QObject::connect(editor.get(), &FormulaEditor::CloseCopySheilta, [&] {
        ++closes;
        // Read inside the handler, because after the call either order would look the same.
        closedFirst = !editor->fram_modal_win->isVisible() && editor->StatusForRead() == QLatin1String("REGULAR");
    });
    editor->img_close_Click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(editor->combo_NoSheilta->isEnabled());

    // A second opening with the count already at 1: Cancel must close the window and leave the
    // count there.
    editor->clear_hataka_win();
    editor->tipul_fram_hataka(true);
    QTest::mouseClick(editor->cmd_cancel, Qt::LeftButton);
    EXPECT_FALSE(editor->fram_modal_win->isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(copies.isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
