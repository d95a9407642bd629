#include "window_update/window_update.h"

#include "testing/test_support.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

// A window with a label, its paints counted.
class WindowUpdate : public ::testing::Test {
protected:
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("before"));
    veltra::testing::PaintCounter counter;

    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        window.resize(200, 80);
        label->installEventFilter(&counter);
    }
    void TearDown() override { window_update::unlock(); }
};

// The host's answer releases the lock in the middle of its record's
// handling; the window must be drawn by then, with nothing more left to the
// event loop (a request left there may be dropped for a window shown while
// held, which then keeps showing its old picture).
TEST_F(WindowUpdate, ReleasingDrawsTheWindowAtOnceWhetherItWasShownBeforeOrWhileHeld) {
    for (const bool shownWhileHeld : {false, true}) {
        SCOPED_TRACE(shownWhileHeld ? "shown while held" : "shown before");
        window.hide();
        if (!shownWhileHeld) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        ASSERT_TRUE(window_update::lock(&window));
        EXPECT_FALSE(window.updatesEnabled());
        EXPECT_FALSE(window_update::lock(label)) << "one window at a time";
        const int atLock = counter.paints;
        label->setText(QStringLiteral("after"));
        if (shownWhileHeld)
            window.show();
        QTest::qWait(50);
        EXPECT_EQ(counter.paints, atLock) << "nothing is drawn while held";
        const int before = counter.paints;

        window_update::unlock();
        EXPECT_EQ(window_update::lockedWindow(), nullptr);
        EXPECT_TRUE(window.updatesEnabled());
        EXPECT_TRUE(label->updatesEnabled());
        EXPECT_GT(counter.paints, before) << "drawn before the next event is handled";
    }
}

} // namespace
