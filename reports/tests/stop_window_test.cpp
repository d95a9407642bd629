// The stop window of a host that does not answer: where it stands, what its
// loading switches off and lets through, that it refuses to be closed, and
// its stop picture's question: No leaves it as it was, Yes ends the client
// at once, starting the next instance first when the station relaunches.

#include "shell_test_support.h"

#include "frm_stop_procees.h"
#include "frm_tikshoret.h"
#include "program_end.h"
#include "session_state.h"

#include "geometry/twips.h"
#include "testing/test_support.h"

#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace veltra {
namespace {

class StopWindow : public testing::ShellTest {
protected:
    QString record;
    int answerGiven = msgbox::No;

    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        sessionState().exe_path = testing::launchRecorderProgram();
        record = folders.path(QStringLiteral("launch"));
        qputenv("VELTRA_LAUNCH_RECORD", record.toLocal8Bit());
        answer = [this](const msgbox::Request&) { return answerGiven; };
    }
    void TearDown() override {
        qunsetenv("VELTRA_LAUNCH_RECORD");
        ShellTest::TearDown();
    }
    // Pressing and releasing the stop picture.
    static void press(frm_stop_procees& stop) { QTest::mousePress(stop.img_stop_p, Qt::LeftButton); }
    static void release(frm_stop_procees& stop) { QTest::mouseRelease(stop.img_stop_p, Qt::LeftButton); }
};

TEST_F(StopWindow, LoadingPlacesItAboveTheStatusBarSwitchesTheWatchdogOffAndLetsTheInputThrough) {
    session->tmr_stop_process.start(60000);
    foundationState().sw_locked = true;
    frm_stop_procees stop(main.get());
    EXPECT_FALSE(session->tmr_stop_process.isActive()) << "the watchdog is off";
    EXPECT_FALSE(foundationState().sw_locked) << "the input lock is released";
    const QPoint origin = main->mapToGlobal(QPoint(0, 0));
    const int barTop = twips::fromPixels(main->StatusBar1->geometry().top());
    const int pictureHeight = twips::fromPixels(stop.img_stop_p->height());
    EXPECT_EQ(stop.x(), origin.x());
    EXPECT_EQ(stop.y() - origin.y(), twips::toPixels(barTop - (pictureHeight - 200)));
    EXPECT_TRUE(stop.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(stop.windowFlags() & Qt::WindowCloseButtonHint) << "no close box";

    stop.show();
    EXPECT_FALSE(stop.close()) << "a close request is refused";
    EXPECT_TRUE(stop.isVisible());
}

TEST_F(StopWindow, NoLeavesTheWindowWithItsNormalLook) {
    frm_stop_procees stop(main.get());
    stop.show();
    press(stop);
    EXPECT_EQ(stop.img_stop_p->property("pressed_look").toInt(), 1);
    answerGiven = msgbox::No;
    release(stop);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].style, 36);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם אתה בטוח שברצונך להפסיק את היישום"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("הודעה"));
    EXPECT_EQ(stop.img_stop_p->property("pressed_look").toInt(), 0);
    EXPECT_FALSE(stop.img_stop_p->isDown());
    EXPECT_TRUE(stop.isVisible());
    EXPECT_FALSE(programEndRequested());
}

TEST_F(StopWindow, YesEndsTheClientAndRelaunchesItFirstWhenTheStationAsks) {
    const struct {
        const char* relaunch;
        bool launched;
    } cases[] = {{"0", false}, {" 1 ", true}}; // the record of a start stays: none first
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relaunch);
        resetProgramEnd();
        sessionState().sw_relaunch = QString::fromLatin1(c.relaunch);
        frm_stop_procees stop(main.get());
        stop.show();
        answerGiven = msgbox::Yes;
        press(stop);
        release(stop);
        EXPECT_TRUE(programEndRequested());
        EXPECT_EQ(testing::waitForLaunchRecord(record, c.launched ? 5000 : 300).has_value(), c.launched);
    }
}

} // namespace
} // namespace veltra
