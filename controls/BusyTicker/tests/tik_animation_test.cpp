/*
 * Checks the busy control through its public interface: creation by identifier, frame stepping,
 * timer behaviour, fixed size and captions. Stepping is tested by calling the tick directly, which
 * needs no waiting, while the timer test runs the event loop and measures elapsed time. Two
 * helpers reduce the widget's state to comparable values, the frame on show and the size in twips.
 */
#include "Tik_Animation.h"
#include "geometry/twips.h"
#include "object_factory/object_factory.h"
#include "register_busyticker.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using veltra::Tik_Animation;

namespace {

// Returns the index of the visible frame, or -1 if there is none. The control itself is not shown
// in these tests, so isVisible would be false for its children; isVisibleTo ignores that.
int shownFrame(const Tik_Animation& t) {
    int shown = -1;
    for (int i = 0; i < Tik_Animation::kFrames; ++i) {
        if (t.img_next(i)->isVisibleTo(&t)) {
            EXPECT_EQ(shown, -1) << "two frames shown";
            shown = i;
        }
    }
    return shown;
}

QSize sizeInTwips(const QWidget& w) { return {veltra::twips::fromPixels(w.width()), veltra::twips::fromPixels(w.height())}; }

TEST(Tik_Animation, IsCreatedByItsIdentifierStoppedOnTheFirstFrame) {
    register_BusyTicker();
    std::unique_ptr<Tik_Animation> t(veltra::ObjectFactory::createAs<Tik_Animation>("BusyTicker.Tik_Animation"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->action(), Tik_Animation::w_stop);
    EXPECT_EQ(shownFrame(*t), 0);
    EXPECT_EQ(sizeInTwips(*t), QSize(5400, 3915));
    EXPECT_EQ(t->lbl_text()->text(), QString::fromUtf8(" מתבצעת תקשורת עם השרת"));
    for (int i = 0; i < Tik_Animation::kFrames; ++i)
        EXPECT_FALSE(t->img_next(i)->pixmap().isNull()) << i;
    // The frames are pictures of their own, not one picture seven times.
    EXPECT_NE(t->img_next(0)->pixmap().toImage(), t->img_next(1)->pixmap().toImage());
}

TEST(Tik_Animation, StepsThroughSevenFramesAndResumesWhereItStopped) {
    Tik_Animation t;
    // The first tick shows frame 0 again, because the counter starts at 0 and advances only after
    // the frame is shown.
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 0, 1};
    for (int frame : expected) {
        t.Timer1_Timer();
        EXPECT_EQ(shownFrame(t), frame);
    }
    // No events are processed between this start and the stop, so no tick can fire and frame 1
    // stays.
    t.setAction(Tik_Animation::w_start);
    t.setAction(Tik_Animation::w_stop);
    EXPECT_EQ(t.action(), Tik_Animation::w_stop);
    EXPECT_EQ(shownFrame(t), 1) << "stop freezes the frame last shown";
    t.setAction(Tik_Animation::w_start);
    t.Timer1_Timer();
    EXPECT_EQ(shownFrame(t), 2) << "a new start goes on from the next frame, not from frame 0";
}

TEST(Tik_Animation, ASecondStartKeepsOneCycleOfHundredFiftyMilliseconds) {
    Tik_Animation t;
    t.setAction(Tik_Animation::w_start);
    QTest::qWait(60);
    // Comes 60 ms into the first 150 ms interval, while the timer is still active.
    t.setAction(-1);
    EXPECT_EQ(t.action(), Tik_Animation::w_start);
    EXPECT_EQ(t.Timer1().interval(), 150);

    // A full turn of seven ticks takes at least 7 x 150 ms; a doubled cycle
    // would take half of that.
    const int start = t.frame_counter();
    QElapsedTimer clock;
    clock.start();
    // Measuring from a tick leaves out the part of the interval already spent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.frame_counter() != start; }, 2000));
    const qint64 firstTick = clock.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.frame_counter() == start; }, 5000));
    // The counter returns to its start after seven ticks, six of them after the first: 6 x 150 =
    // 900 ms, less 30 ms of timer tolerance.
    EXPECT_GE(clock.elapsed() - firstTick, 6 * 150 - 30);
    t.setAction(0);
    const int frozen = t.frame_counter();
    // A timer still running would tick at least twice in this time.
    QTest::qWait(400);
    EXPECT_EQ(t.frame_counter(), frozen);
}

TEST(Tik_Animation, KeepsItsSizeAndTextNeverShows) {
    Tik_Animation t;
    const QSize asked[] = {{2985, 2865}, {5400, 100}, {15, 3915}, {9000, 9000}};
    for (QSize s : asked) {
        t.resize(veltra::twips::toPixels(s));
        EXPECT_EQ(sizeInTwips(t), QSize(5400, 3915)) << s.width() << "x" << s.height();
    }

    t.setMyCaption(QString::fromUtf8("אנא המתן"));
    // This text is kept apart from the caption, so the label must still show the caption.
    t.setText("stored");
    EXPECT_EQ(t.Text(), "stored");
    EXPECT_EQ(t.lbl_text()->text(), QString::fromUtf8("אנא המתן"));

    t.setMyCaptionRightToLeft(true);
    EXPECT_EQ(t.lbl_text()->layoutDirection(), Qt::RightToLeft);
    t.setMyCaptionRightToLeft(false);
    EXPECT_EQ(t.lbl_text()->layoutDirection(), Qt::LeftToRight);
}

} // namespace
