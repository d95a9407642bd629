// Two screens of the host and the user moving between them, over loopback:
// the screen left and the screen entered are told to the host once
// (PASS_WIN), going back before the host answers tells it nothing more, and
// the host's answer brings the focus back into the screen it was told of.

#include "host_screen_test_support.h"

#include "shell_state.h"


namespace veltra {
namespace {

using testing::FieldDef;

class ScreenSwitchHost : public testing::HostScreenTest {
protected:
    // The user brings the screen's window to the front (a click on its
    // title bar): the main window's child windows activate it.
    void bringToFront(kelet* screen) { main->mdi->setActiveSubWindow(frameOf(screen)); }
    bool inFront(kelet* screen) const { return main->mdi->activeSubWindow() == frameOf(screen); }
};

TEST_F(ScreenSwitchHost, MovingToTheOtherScreenTellsTheHostOnceAndItsAnswerBringsTheFocusThere) {
    // A number and a name the host checks, one record in each screen.
    FieldDef number;
    number.type = QStringLiteral("5");
    const QList<FieldDef> fields{number, FieldDef{}};
    const QString rowDialogue = QStringLiteral("expect BEFORE_ROW|fld_1|1||%1|%2|1|zar\n"
                                               "expect ACCEPT|fld_1|1|%3|%1|%2|1|zar\n"
                                               "expect ACCEPT|fld_2|2|dan|%1|%2|1|zar\n"
                                               "expect END_ACCEPT|fld_1|1||%1|%2|1|zar\n");
    const QString answered = QStringLiteral("record CONTINUE\nsend\n");
    const QString script =
        QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
        testing::hostOpensScreen(QStringLiteral("W1"), QStringLiteral("P1"), fields, {{"7", "dan"}}) +
        // The host answers W1's row with its second screen.
        rowDialogue.arg(QStringLiteral("W1"), QStringLiteral("P1"), QStringLiteral("7")) +
        testing::hostOpensScreen(QStringLiteral("W2"), QStringLiteral("P2"), fields, {{"8", "dan"}}) +
        rowDialogue.arg(QStringLiteral("W2"), QStringLiteral("P2"), QStringLiteral("8")) + answered +
        // The user goes from W2 to W1: the window left in DATA, the window
        // entered in the header, its row key and mode blank.
        QStringLiteral("expect PASS_WIN|||W2                  P2|W1|P1\n"
                       // Back to W2 before the host answers: nothing.
                       "quiet 600\n"
                       "record CONTINUE\nsend\n") +
        // The answer: the focus back in W1, whose record is entered anew.
        rowDialogue.arg(QStringLiteral("W1"), QStringLiteral("P1"), QStringLiteral("7")) + answered;
    ASSERT_TRUE(connect(script));

    kelet* w1 = nullptr;
    kelet* w2 = nullptr;
    ASSERT_TRUE(hostDone([&] {
        w1 = screenNamed(QStringLiteral("W1"));
        w2 = screenNamed(QStringLiteral("W2"));
        return w1 && w2 && inFront(w2) && sim.received().size() >= 13;
    })) << sim.report().toStdString();

    bringToFront(w1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= 14; }, 5000)) << sim.report().toStdString();
    EXPECT_TRUE(inFront(w1));
    ASSERT_TRUE(sessionState().sw_wait_continue);

    bringToFront(w2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inFront(w2); }, 5000));

    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(inFront(w1)) << "the host works with the window it was told of";
    EXPECT_TRUE(vb::Trim(shellState().g_active_win_name).isEmpty()) << "the exchange is over";
    EXPECT_TRUE(vb::Trim(shellState().g_deactive_win_name).isEmpty());
}

} // namespace
} // namespace veltra
