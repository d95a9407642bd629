/*
 * Checks message boxes along two paths: an answerer function that supplies the result without a
 * window, and a real QMessageBox that a timer operates while msgbox::show blocks. One integer
 * style packs the button set, icon, default button and direction, and the first test checks how it
 * is taken apart. The answerer stays installed between calls, so showAndAct clears it first;
 * otherwise it would answer and the timer would find no box.
 */
#include "input_lock/input_lock.h"
#include "message_box/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace veltra;

namespace {

// Runs act on the real box once it shows. A box still open after 20 tries
// is closed with an impossible code, so a fault fails the test, not hangs it.
int showAndAct(int style, std::function<void(QMessageBox*)> act, const QString& text = "text") {
    msgbox::setAnswerer({});
    int tries = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // This runs in the event loop that show keeps going while it waits. Ticks before the box
        // is up find no modal widget and are not counted.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Each tick that finds a box raises tries, so act runs on the first and done(-99) on the
        // 21st, about 200 ms later at 10 ms a tick.
        if (tries++ == 0)
            act(box);
        else if (tries > 20)
            box->done(-99);
    });
    poll.start(10);
    return msgbox::show(nullptr, text, style);
}

// Gives the Qt button for a result code. No shares the default branch, so an unknown code would
// also come out as No.
QMessageBox::StandardButton standardOf(int result) {
    switch (result) {
    case msgbox::Ok: return QMessageBox::Ok;
    case msgbox::Cancel: return QMessageBox::Cancel;
    case msgbox::Abort: return QMessageBox::Abort;
    case msgbox::Retry: return QMessageBox::Retry;
    case msgbox::Ignore: return QMessageBox::Ignore;
    case msgbox::Yes: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}

TEST(MessageBox, ButtonOrderOfEachStyle) {
    using R = QList<int>;
    const struct {
        int style;
        R results;
    } cases[] = {
        {msgbox::OkOnly, R{msgbox::Ok}},
        {msgbox::OkCancel, R{msgbox::Ok, msgbox::Cancel}},
        {msgbox::AbortRetryIgnore, R{msgbox::Abort, msgbox::Retry, msgbox::Ignore}},
        {msgbox::YesNoCancel, R{msgbox::Yes, msgbox::No, msgbox::Cancel}},
        {msgbox::YesNo, R{msgbox::Yes, msgbox::No}},
        {msgbox::RetryCancel, R{msgbox::Retry, msgbox::Cancel}},
        {msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | msgbox::RightToLeft,
         R{msgbox::Yes, msgbox::No}},
    };
    // The last case adds icon, default button and direction bits to YesNo, and the button list
    // must stay that of plain YesNo.
    for (const auto& c : cases)
        EXPECT_EQ(msgbox::buttonResults(c.style), c.results) << c.style;

    EXPECT_EQ(msgbox::iconOf(msgbox::Critical | msgbox::YesNo), msgbox::Critical);
    // The index counts from 0, so the third button is 2.
    EXPECT_EQ(msgbox::defaultButtonIndex(msgbox::DefaultButton3 | msgbox::YesNoCancel), 2);
    // The number is 524288 + 1048576, two bits that the style sets together.
    EXPECT_TRUE(msgbox::isRightToLeft(1572864));
    EXPECT_FALSE(msgbox::isRightToLeft(msgbox::Critical));
    EXPECT_EQ(int(msgbox::RightToLeft), 1572864);
}

TEST(MessageBox, HookAnswersInsteadOfAPerson) {
    msgbox::Request seen;
    // The hook writes to a local variable by reference, so it has to be removed before the test
    // returns.
    msgbox::setAnswerer([&](const msgbox::Request& r) {
        seen = r;
        return int(msgbox::Retry);
    });
    EXPECT_TRUE(msgbox::hasAnswerer());
    const int style = msgbox::RetryCancel | msgbox::Exclamation | msgbox::RightToLeft;
    EXPECT_EQ(msgbox::show(nullptr, "disk?", style, "Veltra"), msgbox::Retry);
    EXPECT_EQ(seen.text, "disk?");
    EXPECT_EQ(seen.title, "Veltra");
    EXPECT_EQ(seen.style, style);
    EXPECT_EQ(seen.source, "system");

    int result = 0;
    // A box of another kind can ask the same hook and name itself as the source; show reports
    // itself as "system".
    EXPECT_TRUE(msgbox::answerByHook({"own", "", msgbox::YesNo, "frm_msg"}, &result));
    EXPECT_EQ(result, msgbox::Retry);
    EXPECT_EQ(seen.source, "frm_msg");

    msgbox::setAnswerer({});
    EXPECT_FALSE(msgbox::hasAnswerer());
    // Without a hook the call returns false.
    EXPECT_FALSE(msgbox::answerByHook({"own", "", 0, "x"}, &result));
}

TEST(MessageBox, RealBoxGivesTheResultOfTheButtonPressed) {
    // Counts through the button sets as consecutive numbers and presses every button of each set
    // once, with a fresh box for each press.
    for (int set = msgbox::OkOnly; set <= msgbox::RetryCancel; ++set) {
        for (int result : msgbox::buttonResults(set)) {
            QList<QMessageBox::StandardButton> shown;
            const int got = showAndAct(set | msgbox::Information, [&](QMessageBox* box) {
                for (QAbstractButton* b : box->buttons())
                    shown.append(box->standardButton(b));
                box->button(standardOf(result))->click();
            });
            EXPECT_EQ(got, result) << "style " << set;
            EXPECT_EQ(shown.size(), msgbox::buttonResults(set).size()) << "style " << set;
        }
    }
}

TEST(MessageBox, RealBoxDefaultEscapeIconAndDirection) {
    QMessageBox::Icon icon{};
    Qt::LayoutDirection direction{};
    // Enter takes the default button: the second one here.
    EXPECT_EQ(showAndAct(msgbox::YesNoCancel | msgbox::Critical | msgbox::DefaultButton2 |
                             msgbox::RightToLeft,
                         [&](QMessageBox* box) {
                             // Icon and direction are copied here because the box pointer is only
                             // known to be good inside the callback.
                             icon = box->icon();
                             direction = box->layoutDirection();
                             QTest::keyClick(box, Qt::Key_Return);
                         }),
              msgbox::No);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(direction, Qt::RightToLeft);
    // Escape gives Cancel where there is one, and OK on an OK-only box.
    EXPECT_EQ(showAndAct(msgbox::OkCancel, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
              msgbox::Cancel);
    EXPECT_EQ(showAndAct(msgbox::OkOnly, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
              msgbox::Ok);
}

// If the lock also held back the box's input, Return would do nothing and the result would be -99
// instead of Ok.
TEST(MessageBox, BoxShownWhileInputIsLockedCanBeAnswered) {
    input_lock::lock(input_lock::Kind::Keyboard);
    input_lock::lock(input_lock::Kind::Mouse);
    const int got =
        showAndAct(msgbox::OkCancel, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    // The lock must still be on after the box has closed. Both locks are then released, since a
    // lock left on would swallow the typing of later tests in the same process.
    EXPECT_TRUE(input_lock::isLocked(input_lock::Kind::Keyboard));
    input_lock::unlock(input_lock::Kind::Keyboard);
    input_lock::unlock(input_lock::Kind::Mouse);
    EXPECT_EQ(got, msgbox::Ok);
}

} // namespace
