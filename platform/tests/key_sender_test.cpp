#include "input_lock/input_lock.h"
#include "keyboard/key_sender.h"
#include "keyboard/keyboard_layout.h"
#include "keyboard/virtual_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::keyboard;

namespace {

KeyboardInput down(uint16_t key) { return {.wVk = key}; }
KeyboardInput up(uint16_t key) { return {.wVk = key, .dwFlags = kKeyUp}; }
KeyboardInput unicodeDown(char16_t c) { return {.wScan = uint16_t(c), .dwFlags = kUnicode}; }
KeyboardInput unicodeUp(char16_t c) { return {.wScan = uint16_t(c), .dwFlags = kUnicode | kKeyUp}; }

// A shown, active window with two line edits; the first has the focus.
class KeyTyping : public ::testing::Test {
protected:
    QWidget window;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;

    void SetUp() override {
        activateLayout(kEnglishLayout);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), first);
    }
    void TearDown() override {
        activateLayout(kEnglishLayout);
        if (isToggled(kCapsLock))
            toggleLockKey(kCapsLock);
    }
};

TEST_F(KeyTyping, RecordsTypeKeysWithTheirModifiersAndUnicodeCharacters) {
    typeNow({down('A'), up('A'), down(vk::Shift), down('B'), up('B'), down('1'), up('1'), up(vk::Shift),
             down(vk::Space), up(vk::Space), unicodeDown(u'ש'), unicodeUp(u'ש'), down(vk::Numpad0 + 7),
             up(vk::Numpad0 + 7)});
    EXPECT_EQ(first->text(), QString::fromUtf8("aB! ש7"));

    // Ctrl+A selects everything, so the next key replaces it.
    typeNow({down(vk::Control), down('A'), up('A'), up(vk::Control), down('Z'), up('Z')});
    EXPECT_EQ(first->text(), "z");
    // Backspace and the arrows reach the line edit as its keys.
    typeNow({down(vk::Left), up(vk::Left), down('Q'), up('Q'), down(vk::End), up(vk::End), down(vk::Back),
             up(vk::Back)});
    EXPECT_EQ(first->text(), "q");
}

TEST_F(KeyTyping, SentRecordsWaitForTheEventLoopAndFollowTheFocus) {
    QObject::connect(first, &QLineEdit::returnPressed, second, [this] { second->setFocus(); });
    EXPECT_EQ(sendInput({down('X'), up('X'), down(vk::Return), up(vk::Return), down('Y'), up('Y')}), 6u);
    EXPECT_EQ(first->text(), ""); // nothing typed while the caller runs
    QTest::qWait(20);
    EXPECT_EQ(first->text(), "x");
    EXPECT_EQ(second->text(), "y"); // Enter moved the focus, the next key went there
}

TEST_F(KeyTyping, LettersFollowCapsLockAndTheActiveLayout) {
    toggleLockKey(kCapsLock);
    ASSERT_TRUE(isToggled(kCapsLock));
    typeNow({down('A'), up('A'), down(vk::Shift), down('B'), up('B'), up(vk::Shift), down('1'), up('1')});
    EXPECT_EQ(first->text(), "Ab1");
    toggleLockKey(kCapsLock);
    EXPECT_FALSE(isToggled(kCapsLock));

    first->clear();
    activateLayout(kHebrewLayout);
    typeNow({down('T'), up('T'), down(190), up(190), down(vk::Shift), down('T'), up('T'), up(vk::Shift)});
    EXPECT_EQ(first->text(), QString::fromUtf8("אץT"));
}

TEST_F(KeyTyping, PressKeyReachesShortcutsAsAKeyOfTheKeyboardDoes) {
    QShortcut f5(QKeySequence(Qt::Key_F5), &window);
    QSignalSpy fired(&f5, &QShortcut::activated);
    QSignalSpy entered(first, &QLineEdit::returnPressed);
    pressKey(vk::F1 + 4);
    EXPECT_EQ(fired.count(), 1);
    pressKey(vk::Return);
    EXPECT_EQ(entered.count(), 1);
    first->setText("abc");
    pressKey(vk::Home, Qt::ShiftModifier); // selects back to the start
    EXPECT_EQ(first->selectedText(), "abc");
}

TEST_F(KeyTyping, ALockedKeyboardSwallowsTheClientsTypingToo) {
    input_lock::lock(input_lock::Kind::Keyboard);
    typeNow({down('A'), up('A')});
    input_lock::unlock(input_lock::Kind::Keyboard);
    typeNow({down('B'), up('B')});
    EXPECT_EQ(first->text(), "b");
}

// The client types Hebrew itself where the window system does not switch
// its keyboard: the offscreen platform of the tests is such a one.
TEST_F(KeyTyping, TheHebrewLayoutIsMappedOntoTypedLatinKeysWhileActive) {
    ASSERT_FALSE(windowSystemSwitchesLanguage());
    activateLayout(kHebrewLayout);
    for (char c : {'t', 'c', 'd'}) // the way the window system types
        QTest::keyClick(window.windowHandle(), c);
    QTest::keyClicks(first, ",.w");                 // straight to the widget
    QTest::keyClick(first, 'T', Qt::ShiftModifier); // Shift types English
    QTest::keyClick(first, Qt::Key_1);
    EXPECT_EQ(first->text(), QString::fromUtf8("אבגתץ'T1"));
    // Ctrl with a letter stays the key's command: select all, then type.
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(first, "k");
    EXPECT_EQ(first->text(), QString::fromUtf8("ל"));

    activateLayout(kEnglishLayout);
    QTest::keyClicks(second, "tcd");
    EXPECT_EQ(second->text(), "tcd");
}

TEST_F(KeyTyping, CapsLockIsFollowedFromTheKeysTyped) {
    ASSERT_FALSE(isToggled(kCapsLock));
    QTest::keyClick(window.windowHandle(), Qt::Key_CapsLock);
    EXPECT_TRUE(isToggled(kCapsLock));
    // A held key repeating does not toggle it again.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(first, &repeat);
    EXPECT_TRUE(isToggled(kCapsLock));
    QTest::keyClick(first, Qt::Key_CapsLock);
    EXPECT_FALSE(isToggled(kCapsLock));
}

} // namespace
