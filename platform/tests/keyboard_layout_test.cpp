/*
 * Checks that the layout and the lock-key state read back as they were set, and that toggling a
 * lock key also delivers key events to the widget with the focus. Both tests work on state that
 * outlives them, so the first ends on the English layout and the second toggles Num Lock an even
 * number of times.
 */
#include "keyboard/keyboard_layout.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

TEST(KeyboardLayout, KeepsTheLayoutAskedForLast) {
    keyboard::activateLayout(keyboard::kHebrewLayout);
    EXPECT_EQ(keyboard::activeLayout(), 0x040D040Du);
    keyboard::activateLayout(keyboard::kEnglishLayout);
    EXPECT_EQ(keyboard::activeLayout(), 0x04090409u);
}

TEST(KeyboardLayout, LockKeyTogglesAndReachesTheFocusedWidget) {
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    QList<std::pair<QEvent::Type, int>> seen;
    struct Recorder : QObject {
        QList<std::pair<QEvent::Type, int>>* seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
                seen->append({e->type(), static_cast<QKeyEvent*>(e)->key()});
            // False lets the event go on to the edit after it is recorded, so the empty text
            // checked at the end shows that the edit types nothing for the key.
            return false;
        }
    } recorder;
    recorder.seen = &seen;
    edit.installEventFilter(&recorder);

    const bool before = keyboard::isToggled(keyboard::kNumLock);
    keyboard::toggleLockKey(keyboard::kNumLock);
    EXPECT_NE(keyboard::isToggled(keyboard::kNumLock), before);
    keyboard::toggleLockKey(keyboard::kNumLock);
    EXPECT_EQ(keyboard::isToggled(keyboard::kNumLock), before);
    EXPECT_FALSE(keyboard::isToggled(keyboard::kCapsLock));

    const QList<std::pair<QEvent::Type, int>> expected = {
        {QEvent::KeyPress, Qt::Key_NumLock}, {QEvent::KeyRelease, Qt::Key_NumLock},
        {QEvent::KeyPress, Qt::Key_NumLock}, {QEvent::KeyRelease, Qt::Key_NumLock}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(edit.text(), "");
}

} // namespace
