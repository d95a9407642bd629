#include "input_lock/input_lock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace veltra;
using input_lock::Kind;

namespace {

// A shown window with a line edit, a button, a plain pad and a Ctrl+S shortcut.
class InputLock : public ::testing::Test {
protected:
    QWidget window;
    QLineEdit* edit = new QLineEdit;
    QPushButton* button = new QPushButton("go");
    QWidget* pad = new QWidget; // takes wheel and context-menu events and does nothing with them
    QShortcut* shortcut = new QShortcut(QKeySequence("Ctrl+S"), &window);

    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        layout->addWidget(pad);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    void TearDown() override {
        input_lock::unlock(Kind::Keyboard);
        input_lock::unlock(Kind::Mouse);
    }
};

TEST_F(InputLock, LockedKeyboardSwallowsKeysAndShortcutsUntilUnlocked) {
    QSignalSpy fired(shortcut, &QShortcut::activated);
    input_lock::lock(Kind::Keyboard);
    EXPECT_TRUE(input_lock::isLocked(Kind::Keyboard));
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(fired.count(), 0);

    input_lock::unlock(Kind::Keyboard);
    EXPECT_FALSE(input_lock::isLocked(Kind::Keyboard));
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(fired.count(), 1);
}

TEST_F(InputLock, LockedMouseSwallowsClicksWheelAndContextMenus) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    int menus = 0, wheels = 0;
    struct Counter : QObject {
        int* menus;
        int* wheels;
        bool eventFilter(QObject*, QEvent* e) override {
            *menus += e->type() == QEvent::ContextMenu;
            *wheels += e->type() == QEvent::Wheel;
            return false;
        }
    } counter;
    counter.menus = &menus;
    counter.wheels = &wheels;
    pad->installEventFilter(&counter);
    auto sendMenuAndWheel = [&] {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), pad->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(pad, &menu);
        QWheelEvent wheel(QPointF(2, 2), edit->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pad, &wheel);
    };

    input_lock::lock(Kind::Mouse);
    QTest::mouseClick(button, Qt::LeftButton);
    sendMenuAndWheel();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(wheels, 0);
    QTest::keyClicks(edit, "k"); // the keyboard is not locked
    EXPECT_EQ(edit->text(), "k");

    input_lock::unlock(Kind::Mouse);
    QTest::mouseClick(button, Qt::LeftButton);
    sendMenuAndWheel();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(wheels, 1);
}

TEST_F(InputLock, SecondLockKeepsTheFirstAndStrayUnlocksDoNothing) {
    input_lock::unlock(Kind::Mouse); // nothing locked: nothing happens
    EXPECT_FALSE(input_lock::isLocked(Kind::Mouse));

    input_lock::lock(Kind::Keyboard);
    input_lock::lock(Kind::Keyboard);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "");
    // One unlock removes the one lock there is: nothing is left swallowing keys.
    input_lock::unlock(Kind::Keyboard);
    QTest::keyClicks(edit, "y");
    EXPECT_EQ(edit->text(), "y");
}

TEST_F(InputLock, SuspensionLetsInputThroughForItsLifetime) {
    input_lock::lock(Kind::Keyboard);
    {
        const input_lock::Suspension open;
        QTest::keyClicks(edit, "a");
    }
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(edit->text(), "a");
    EXPECT_TRUE(input_lock::isLocked(Kind::Keyboard));
}

} // namespace
