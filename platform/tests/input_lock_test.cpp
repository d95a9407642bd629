/*
 * Checks that keyboard and mouse input can be locked, let through for a while and watched by
 * hooks. Each test sends synthetic events to a small window and looks at what gets through: the
 * line edit's text, the signals fired, the events counted or the records a hook handler kept.
 * Locks and hooks are set by free functions and so outlast a test's own objects; the fixtures
 * therefore take them away again after each test. The hook tests build on the same window and add
 * a handler that journals its calls.
 */
#include "input_lock/input_lock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QCursor>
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
        // Focus and shortcuts need an active window, so a test that cannot get one fails here and
        // not later with misleading results.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    // Some tests end with a lock still held, which would swallow the input of the next one.
    // Unlocking a kind that is not locked does nothing.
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
    // The same input as before now works, which shows that the lock alone held it back. Ctrl+S
    // fires the shortcut and adds no text.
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
        // Returning false lets the event go on to the pad. While the mouse is locked the event has
        // to be stopped before the pad's own filters run, or the counts would not stay at 0.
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
        // Input passes only until the closing brace: 'a' arrives and 'b' does not, with no new
        // call of lock in between.
        const input_lock::Suspension open;
        QTest::keyClicks(edit, "a");
    }
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(edit->text(), "a");
    EXPECT_TRUE(input_lock::isLocked(Kind::Keyboard));
}

} // namespace

namespace {

using input_lock::HookRecord;

// A hook handler that keeps what it is handed.
struct Journal : input_lock::IWindowsHook {
    // Both lists grow by one in the same call, so records[i] and types[i] belong together.
    QList<HookRecord> records;
    QList<int32_t> types;
    bool consume = false;
    int32_t IWindowsHook_HookProc(int32_t eType, int32_t, int32_t, const HookRecord& lParam, bool& bConsume) override {
        types.append(eType);
        records.append(lParam);
        bConsume = consume;
        return 0;
    }
    // For a key the low byte of paramL is the virtual key and the bits above it hold the scan
    // code: 0x1E41 for A gives 0x41, 'A', here and 0x1E when shifted right by 8.
    QList<std::pair<uint32_t, int>> keys() const {
        QList<std::pair<uint32_t, int>> out;
        for (const HookRecord& r : records)
            out.append({r.message, int(r.paramL & 0xFF)});
        return out;
    }
};

class InputHooks : public InputLock {
protected:
    Journal journal;
    void TearDown() override {
        // The hooks were installed with the address of journal, a member of this fixture, so they
        // have to go before it is destroyed. Both kinds are removed although a test installs just
        // one.
        input_lock::RemoveHook(&journal, input_lock::kJournalRecord);
        input_lock::RemoveHook(&journal, input_lock::kGetMessage);
        InputLock::TearDown();
    }
};

TEST_F(InputHooks, JournalSeesEachKeyOnceWithItsMessageAndVirtualKey) {
    input_lock::InstallHook(&journal, input_lock::kJournalRecord);
    input_lock::InstallHook(&journal, input_lock::kJournalRecord); // once is enough
    // A key sent to the window is handled by more than one object on its way, and so is one the
    // line edit ignores. Each press must still give a single record, while the two clicks of 'b'
    // must not be taken for one.
    QWindow* w = window.windowHandle();
    QTest::keyClick(w, 'a');                            // window, then the line edit
    QTest::keyClick(w, Qt::Key_F5);                     // unused by the line edit: goes up to its parent
    QTest::keyClick(edit, 'b');                         // straight to the widget
    QTest::keyClick(edit, 'b');                         // the same key again is a new event
    EXPECT_EQ(edit->text(), "abb");
    // With Alt held a key is a system key, and so is Alt; with Ctrl too
    // (AltGr) the other keys are not.
    QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier | Qt::ControlModifier);
    // The four plain clicks give 8 records, Alt+X 4 and Ctrl+Alt+X 6, 18 in all, because QTest
    // also presses and releases the modifiers around the key: Ctrl (17), then Alt (18), and back
    // in reverse order.
    const QList<std::pair<uint32_t, int>> expected = {
        {0x100, 'A'}, {0x101, 'A'}, {0x100, 116}, {0x101, 116}, {0x100, 'B'}, {0x101, 'B'}, {0x100, 'B'},
        {0x101, 'B'}, {0x104, 18},  {0x104, 'X'}, {0x105, 'X'}, {0x105, 18},  {0x100, 17},  {0x104, 18},
        {0x100, 'X'}, {0x101, 'X'}, {0x105, 18},  {0x101, 17}};
    EXPECT_EQ(journal.keys(), expected);
    EXPECT_EQ(journal.records[0].paramL >> 8, 0x1Eu); // the scan code of A
    EXPECT_TRUE(std::all_of(journal.types.begin(), journal.types.end(), [](int32_t t) { return t == 0; }));

    input_lock::RemoveHook(&journal, input_lock::kJournalRecord);
    QTest::keyClick(edit, 'c');
    // The count stays at 18: one removal ends the hook although it was installed twice.
    EXPECT_EQ(journal.records.size(), expected.size());
}

TEST_F(InputHooks, JournalSeesInputEvenWhileLockedAndMayConsumeIt) {
    input_lock::InstallHook(&journal, input_lock::kJournalRecord);
    input_lock::lock(Kind::Keyboard);
    input_lock::lock(Kind::Mouse);
    QTest::keyClick(edit, 'q');
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<uint32_t> messages = {0x100, 0x101, 0x201, 0x202};
    QList<uint32_t> seen;
    for (const HookRecord& r : journal.records)
        seen.append(r.message);
    // A lock does not hide input from the hook: press and release of both the key and the button
    // are recorded.
    EXPECT_EQ(seen, messages);
    // Both locks go first, so that only the hook's answer can keep 'r' out of the line edit.
    input_lock::unlock(Kind::Keyboard);
    input_lock::unlock(Kind::Mouse);

    journal.consume = true;
    QTest::keyClick(edit, 'r');
    EXPECT_EQ(edit->text(), "");
}

TEST_F(InputHooks, GetMessageHookIsToldWhenTheClientLosesTheInput) {
    input_lock::InstallHook(&journal, input_lock::kGetMessage);
    QTest::keyClick(edit, 'a'); // keys are not its business
    EXPECT_TRUE(journal.records.isEmpty());
    // What the window system says when another program takes the input.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    // sendEvent delivers at once, so the record is there without running the event loop.
    QCoreApplication::sendEvent(qApp, &inactive);
    ASSERT_EQ(journal.records.size(), 1);
    EXPECT_EQ(journal.records[0].message, input_lock::kCancelJournal);
    EXPECT_EQ(journal.types[0], input_lock::kGetMessage);
}

TEST_F(InputLock, AMouseLockShowsTheWaitCursorAndTakesItAlong) {
    // Here -1 means that no override cursor is set, when Qt returns a null pointer.
    auto cursor = [] { return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1; };
    ASSERT_EQ(cursor(), -1);
    input_lock::lock(Kind::Keyboard);
    EXPECT_EQ(cursor(), -1); // the keyboard alone shows nothing
    input_lock::lock(Kind::Mouse);
    // Qt keeps override cursors on a stack, so a second lock must not push another one: the single
    // unlock at the end has to bring back -1.
    input_lock::lock(Kind::Mouse);
    EXPECT_EQ(cursor(), Qt::WaitCursor);
    {
        const input_lock::Suspension box;
        EXPECT_EQ(cursor(), -1);
    }
    EXPECT_EQ(cursor(), Qt::WaitCursor);
    input_lock::unlock(Kind::Mouse);
    EXPECT_EQ(cursor(), -1); // one unlock ends the one lock, cursor and all
}

} // namespace
