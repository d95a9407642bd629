/*
 * Exercises the on-screen keyboard and the tool window that holds it. The window creates the
 * keyboard, follows its height as rows come and go, and on confirmation hands the keyboard's text
 * to the active input screen and unloads itself. The keyboard works on its own copy of the text,
 * given by setText, and the field is not touched on the way. KeyboardTarget stands in for the
 * input screen and records what it is handed.
 */
#include "Iturit_win.h"
#include "frm_iturit_auto.h"
#include "geometry/twips.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace veltra {
namespace {

using testing::MessagePathsTest;

// The input screen takes the confirmed text (what it does with it is its
// own: the input screen's tests).
class KeyboardTarget : public kelet {
public:
    QStringList texts;
    // Overrides the screen's own handling, so the tests see exactly the texts handed over, and how
    // many times.
    void after_iturit_win(const QVariant& w_text) override { texts << w_text.toString(); }
};

class KeyboardWindowTest : public MessagePathsTest {
protected:
    KeyboardTarget* screen = nullptr;
    // An input screen with a field in focus holding a text.
    QLineEdit* screenField(const QString& text) {
        main->show();
        screen = new KeyboardTarget;
        screen->WindowCaptionFrom4gl = QStringLiteral("W_CUSTOMERS");
        QMdiSubWindow* child = main->mdi->addSubWindow(screen);
        child->show();
        // The confirmed text goes to the active child window, so showing the screen is not enough;
        // it has to be made the active one.
        main->mdi->setActiveSubWindow(child);
        auto* field = new QLineEdit(screen);
        field->setObjectName(QStringLiteral("sadot"));
        field->setText(text);
        field->show();
        field->setFocus();
        return field;
    }
};

TEST_F(KeyboardWindowTest, LoadsTheKeyboardByItsIdentifier) {
    frm_iturit_auto window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("איתורית אוטומטית"));
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    EXPECT_EQ(window.size(), twips::toPixels(QSize(6900, 855)));
    Iturit_win* keyboard = window.Iturit_win1();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->objectName(), "Iturit_win1");
    EXPECT_EQ(keyboard->parentWidget(), &window);
    EXPECT_EQ(keyboard->pos(), QPoint(0, 0));
    // The keyboard is wider than its window, 7200 against 6900 twips, and its 875 differs from the
    // window's 855; both sizes pass through the same conversion to pixels.
    EXPECT_EQ(keyboard->size(), twips::toPixels(QSize(7200, 875))) << "the keyboard sets its own height";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(KeyboardWindowTest, TheWindowFollowsTheKeyboardsRows) {
    frm_iturit_auto window;
    window.show();
    Iturit_win* keyboard = window.Iturit_win1();
    struct Step {
        QPushButton* button;
        // Heights are in twips and a row is worth 375: 1275, 1650, 2025. Going down and up again
        // shows that removing a row undoes exactly what adding one did.
        int height;
    } steps[] = {{keyboard->cmd_add(), 1650}, {keyboard->cmd_add(), 2025}, {keyboard->cmd_sub(), 1650},
                 {keyboard->cmd_sub(), 1275}, {keyboard->cmd_add(), 1650}};
    for (const Step& s : steps) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(window.Height(), s.height);
    }
    // A letter key changes nothing of the window.
    QTest::mousePress(keyboard->cmd_letter(0), Qt::LeftButton);
    EXPECT_EQ(window.Height(), 1650);
}

TEST_F(KeyboardWindowTest, ConfirmHandsTheTextToTheInputScreenAndCloses) {
    QLineEdit* field = screenField(QStringLiteral("חיפ"));
    QSignalSpy entered(field, &QLineEdit::returnPressed);
    // Created with new because confirming unloads the window; a smart pointer here would delete it
    // a second time.
    auto* window = new frm_iturit_auto;
    window->Iturit_win1()->setText(field->text());
    window->show();
    Iturit_win* keyboard = window->Iturit_win1();
    int he = -1;
    // The key is looked up by its label, so the test does not depend on the order of the letters
    // on the keyboard.
    for (int i = 0; i < keyboard->cmd_letter_count(); ++i)
        if (keyboard->cmd_letter(i)->text() == QStringLiteral("ה"))
            he = i;
    ASSERT_GE(he, 0);
    // Letter keys act on the press, while the confirm button needs a full click. The letter is
    // added at the end: "חיפ" becomes "חיפה".
    QTest::mousePress(keyboard->cmd_letter(he), Qt::LeftButton);
    QTest::mouseClick(keyboard->cmd_ok(), Qt::LeftButton);

    EXPECT_EQ(screen->texts, QStringList{QStringLiteral("חיפה")});
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_iturit_auto")));
    flushDeletes();
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(KeyboardWindowTest, ConfirmWithoutTypingSendsTheTextUnchanged) {
    QLineEdit* field = screenField(QStringLiteral("abc"));
    QSignalSpy entered(field, &QLineEdit::returnPressed);
    auto* window = new frm_iturit_auto;
    window->Iturit_win1()->setText(field->text());
    // The field changes after the keyboard took its text; "abc" arriving proves that confirming
    // does not read the field again.
    field->setText(QStringLiteral("changed meanwhile"));
    window->Iturit_win1()->cmd_ok_Click();
    EXPECT_EQ(screen->texts, QStringList{QStringLiteral("abc")});
    flushDeletes();
}

TEST_F(KeyboardWindowTest, ClosingTheWindowSendsNothing) {
    QLineEdit* field = screenField(QStringLiteral("abc"));
    QSignalSpy entered(field, &QLineEdit::returnPressed);
    auto window = std::make_unique<frm_iturit_auto>();
    window->Iturit_win1()->setText(QStringLiteral("typed"));
    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    EXPECT_EQ(entered.count(), 0);
}

TEST_F(KeyboardWindowTest, ConfirmingWithoutAnInputScreenIsAProgramError) {
    openWindow(QStringLiteral("Tree"), QStringLiteral("תפריט"));
    auto window = std::make_unique<frm_iturit_auto>();
    window->Iturit_win1()->cmd_ok_Click();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Iturit_win1_ObjectEvent--- frm_iturit_auto")));
    // 438 is Visual Basic's number for an object that does not support the called member: the
    // active window is a Tree, which cannot take the text. The error is reported in a box, and the
    // keyboard window stays loaded.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("438")));
    EXPECT_TRUE(IsLoaded(QStringLiteral("frm_iturit_auto")));
}

} // namespace
} // namespace veltra
