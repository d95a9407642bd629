// The note box and the whole-field box on a shown screen: the memo command
// opens the note box under the current field; what is typed there shows in
// the whole-field box at once; Enter writes it back unchanged and presses
// Enter in the field, Ctrl+Enter stays in the box, Esc and the loss of the
// focus write nothing back. The whole-field command shows the whole-field
// box under the window's separator and hides it again, the window's height
// and the menu item's check mark following it.

#include "form_field_test_support.h"

#include "VORIREV.h"
#include "control_place.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace veltra {
namespace {

using testing::FieldDef;

class NoteBoxTest : public testing::FormFieldTest {
protected:
    // Two text fields; the second, a Hebrew text, holds the value.
    QList<FieldDef> textFields() {
        QList<FieldDef> fields(2);
        fields[1].type = QStringLiteral("14");
        return fields;
    }
    // The grid view on one record, its second field current.
    void gridOnSecondField(const QString& value) {
        define(textFields());
        records(1);
        flex().setTextMatrix(1, 2, value);
        screen->flex->Select(1, 2);
        settle();
        // The row's entry went to the host; its answer has come.
        if (sessionState().sw_wait_continue)
            hostContinues();
        sent.clear();
        screen->calls.clear();
    }
    QPlainTextEdit* note() { return screen->txtNote; }
    // Typed key by key, Hebrew letters as the keyboard gives them.
    void typeInNote(const QString& text) {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, note(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        settle();
    }
    void pressInNote(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(note(), key, modifiers);
        settle();
    }
};

TEST_F(NoteBoxTest, TypingShowsInTheWholeFieldBoxAndEnterWritesBackAndPressesEnterInTheGrid) {
    gridOnSecondField(QStringLiteral("abc"));
    screen->set_sade_mizkar_or_not();
    ASSERT_TRUE(note()->isVisible());
    ASSERT_TRUE(note()->hasFocus());
    note()->moveCursor(QTextCursor::End);
    // Typed: every keystroke shows in the whole-field box, shown or not.
    ASSERT_TRUE(screen->txt_curr_text->isHidden());
    typeInNote(QStringLiteral(" שלום"));
    EXPECT_EQ(screen->txt_curr_text->text(), QStringLiteral("abc שלום"));

    // Ctrl+Enter stays with the box.
    pressInNote(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(note()->isVisible());
    EXPECT_EQ(flex().TextMatrix(1, 2), "abc");

    note()->setPlainText(QStringLiteral("abc שלום 12"));
    pressInNote(Qt::Key_Return);
    // Written back as typed, no reordering; then Enter in the field's cell.
    EXPECT_EQ(flex().TextMatrix(1, 2), QStringLiteral("abc שלום 12"));
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("flex_KeyUp 13 0"))) << screen->calls.join("; ").toStdString();
    EXPECT_TRUE(note()->isHidden());
    EXPECT_TRUE(note()->toPlainText().isEmpty());
}

TEST_F(NoteBoxTest, EnterInTheFormWritesIntoTheFieldAndTheFieldIsEnteredWithTheHost) {
    form(textFields());
    focus(2);
    screen->set_sade_mizkar_or_not();
    ASSERT_TRUE(note()->isVisible());
    typeInNote(QStringLiteral("דבר"));
    pressInNote(Qt::Key_Return);
    EXPECT_EQ(field(2)->Text(), QStringLiteral("דבר"));
    // The field's Enter: its value to the host.
    ASSERT_FALSE(sentOps().isEmpty());
    EXPECT_EQ(sentOps().last(), QStringLiteral("AFTER|fld_2|2|דבר")) << sentOps().join("; ").toStdString();
    EXPECT_TRUE(note()->isHidden());
}

TEST_F(NoteBoxTest, InCriteriaAndUpdateModeEnterWritesBackAndPressesEnterInTheCurrentField) {
    gridOnSecondField(QString());
    screen->criterion(false);
    if (sessionState().sw_wait_continue)
        hostContinues();
    screen->flex->Select(1, 1);
    screen->flex->Select(1, 2);
    settle();
    screen->set_sade_mizkar_or_not();
    ASSERT_FALSE(note()->isHidden());
    // This fixture's registry leaves the criteria window disabled for
    // keys: the box's key handler is called as its key event calls it.
    note()->setPlainText(QStringLiteral("abc"));
    screen->calls.clear();
    int16_t enter = 13;
    screen->txtNote_KeyDown(enter, 0);
    settle();
    EXPECT_EQ(flex().TextMatrix(1, 2), "abc");
    EXPECT_TRUE(screen->calls.contains(QStringLiteral("flex_KeyUp 13 0"))) << screen->calls.join("; ").toStdString();
    EXPECT_TRUE(note()->isHidden());
}

TEST_F(NoteBoxTest, EscAndTheLossOfTheFocusWriteNothingBack) {
    form(textFields());
    // The record's value, shown in its field.
    flex().setTextMatrix(1, 2, QStringLiteral("kept"));
    screen->disp_tochen_line_rahav();
    focus(2);
    screen->set_sade_mizkar_or_not();
    ASSERT_EQ(note()->toPlainText(), "kept");
    typeInNote(QStringLiteral(" dropped"));
    pressInNote(Qt::Key_Escape);
    EXPECT_TRUE(note()->isHidden());
    EXPECT_TRUE(note()->toPlainText().isEmpty());
    EXPECT_EQ(field(2)->Text(), "kept");
    EXPECT_TRUE(box(2)->hasFocus()) << "the focus is back in the field";

    screen->set_sade_mizkar_or_not();
    typeInNote(QStringLiteral(" lost"));
    box(1)->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_TRUE(note()->isHidden());
    EXPECT_EQ(field(2)->Text(), "kept");
    EXPECT_TRUE(sentOps().filter(QStringLiteral("AFTER|fld_2")).isEmpty()) << sentOps().join("; ").toStdString();
}

TEST_F(NoteBoxTest, TheWholeFieldCommandShowsTheBoxUnderTheSeparatorAndTwiceGivesTheWindowBack) {
    gridOnSecondField(QStringLiteral("abc"));
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    QAction* item = main->commands().item(QStringLiteral("f_whole_sade"));
    ASSERT_NE(item, nullptr);
    const int height = frame->height();
    const int boxHeight = screen->txt_curr_text->height();

    item->trigger();
    settle();
    EXPECT_TRUE(screen->txt_curr_text->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(frame->height(), height + boxHeight);
    EXPECT_EQ(place::top(screen->txt_curr_text), place::top(screen->rec_1) + place::height(screen->rec_1) + 20);

    item->trigger();
    settle();
    EXPECT_TRUE(screen->txt_curr_text->isHidden());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(frame->height(), height);
}

} // namespace
} // namespace veltra
