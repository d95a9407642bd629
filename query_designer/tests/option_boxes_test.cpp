// The option boxes while the user types in them: the number of copies'
// limit and arrows, the numeric keys, the help numbers, and a confirmed
// menu entry emptying the query lists.

#include "catalogue_test_support.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace veltra::qry::testing {
namespace {

// Sends real key and focus events to the option boxes of a started designer and checks the texts,
// messages and signals that result. Three signals are recorded in lists: the help number on focus,
// the help number on F1 and the confirmed menu entry. The connections are made after the start, so
// a signal raised during the start is not recorded. Tests that reuse a list across cases clear it
// first.
class OptionBoxesTest : public CatalogueTest {
protected:
    QList<qint32> updated, popped;
    QStringList entries;
    void SetUp() override {
        CatalogueTest::SetUp();
        startWithEvents();
        // The help number is read inside the handler, so the designer must set it before it raises
        // the signal.
        QObject::connect(editor.get(), &FormulaEditor::UpdHelpIdx, [this] { updated << editor->help_idx(); });
        QObject::connect(editor.get(), &FormulaEditor::PopUpHelp, [this] { popped << editor->help_idx(); });
        QObject::connect(editor.get(), &FormulaEditor::AfterEnterChange, [this](QString& text) { entries << text; });
    }
    // The event is sent directly to the box, so the test does not depend on the window being
    // active.
    static void focusIn(QWidget* box) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
    }
};

TEST_F(OptionBoxesTest, TheNumberOfCopiesStopsAt32767WithOneMessage) {
    QTest::keyClicks(editor->txt_num_copys, QStringLiteral("4000"));
    EXPECT_TRUE(boxes.isEmpty());
    // The fifth digit would make 40000, which is over the limit: one message appears and the box
    // is set to 32767.
    QTest::keyClicks(editor->txt_num_copys, QStringLiteral("0"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u("המספר צריך להיות בין 1 ל 32767"));
    // The mask keeps only the icon bits, so the box's other flags do not matter.
    EXPECT_EQ(boxes[0].style & 0x70, int(msgbox::Critical));
    EXPECT_EQ(editor->txt_num_copys->text(), QStringLiteral("32767"));

    // The arrows, by the up-down control's own keys.
    struct Step {
        const char* before;
        Qt::Key key;
        const char* after;
    } const steps[] = {{"", Qt::Key_Up, "1"},       {"32767", Qt::Key_Up, "32767"}, {"41", Qt::Key_Up, "42"},
                       {"1", Qt::Key_Down, "0"},    {"0", Qt::Key_Down, "0"},       {"", Qt::Key_Down, ""},
                       {"7", Qt::Key_Down, "6"}};
    for (const Step& s : steps) {
        editor->txt_num_copys->setText(QString::fromLatin1(s.before));
        // The key goes to the arrow control, not to the box. An empty box counts up to 1 but stays
        // empty on the way down.
        QTest::keyClick(editor->UpDown_num_copys, s.key);
        EXPECT_EQ(editor->txt_num_copys->text(), QString::fromLatin1(s.after)) << s.before;
    }
    // Still only the message from typing, since the arrows stop at 32767 silently.
    EXPECT_EQ(boxes.size(), 1);

    // Letters never reach the numeric boxes.
    editor->txt_font_size->clear();
    QTest::keyClicks(editor->txt_font_size, QStringLiteral("1a2"));
    EXPECT_EQ(editor->txt_font_size->text(), QStringLiteral("12"));
    editor->txt_num_copys->clear();
    QTest::keyClicks(editor->txt_num_copys, QStringLiteral("x3"));
    EXPECT_EQ(editor->txt_num_copys->text(), QStringLiteral("3"));
}

TEST_F(OptionBoxesTest, FocusAndF1PublishTheBoxesHelpNumbers) {
    struct Box {
        QWidget* box;
        qint32 help;
    } const cases[] = {{editor->txt_num_copys, 600},
                       {editor->txt_total_sum_back_color, 200},
                       {editor->txt_total_sum_fore_color, 200},
                       {editor->txt_long_NameSheilta, 920}};
    for (const Box& c : cases) {
        updated.clear();
        popped.clear();
        QTest::keyClick(c.box, Qt::Key_F1);
        EXPECT_EQ(popped, QList<qint32>{c.help}) << c.box->objectName().toStdString();
        EXPECT_TRUE(updated.isEmpty());
        // F2 comes before the checks on both lists, so a signal raised by it would make one of
        // them too long.
        QTest::keyClick(c.box, Qt::Key_F2);
        focusIn(c.box);
        EXPECT_EQ(updated, QList<qint32>{c.help});
        EXPECT_EQ(popped.size(), 1) << "other keys raise nothing";
    }
}

TEST_F(OptionBoxesTest, EnterInTheMenuEntryEmptiesTheListsAndTheCatalogueEvenWithTheSameText) {
    QString entry = QStringLiteral("77");
    editor->setOPE_MenuEnter(entry);
    // Two queries are loaded so that the counts of 0 further down prove an emptying.
    add("12", "twelve", "user1");
    add("13", "thirteen", "user1");
    lists();
    ASSERT_EQ(editor->combo_NoSheilta->count(), 2);
    QTest::keyClick(editor->TxtMenuEnter, Qt::Key_A);
    EXPECT_TRUE(entries.isEmpty()) << "only Enter acts";
    // Typing the letter changed the box, so the entry is put back and Enter confirms the value
    // already set. The setter raises no signal itself: exactly one entry is recorded below.
    editor->setOPE_MenuEnter(entry);
    QTest::keyClick(editor->TxtMenuEnter, Qt::Key_Return);
    EXPECT_EQ(entries, QStringList{"77"});
    EXPECT_EQ(editor->StatusForRead(), QStringLiteral("EnterChanged"));
    for (QComboBox* list : {editor->combo_user, editor->combo_NoSheilta, editor->combo_NameSheilta})
        EXPECT_EQ(list->count(), 0);
    // The details grid is not left without rows: it keeps a single blank one.
    ASSERT_EQ(editor->flex_sheilta_details->Rows(), 1);
    EXPECT_EQ(editor->flex_sheilta_details->TextMatrix(0, 0), QString());
    EXPECT_EQ(editor->flex_sheilta_details->TextMatrix(0, 3), QString());
}

} // namespace
} // namespace veltra::qry::testing
