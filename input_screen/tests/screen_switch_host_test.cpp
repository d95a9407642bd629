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

    // The host checks the record the client enters in a screen: a number
    // (the key) and a name.
    static QString rowDialogue(const QString& window, const QString& program, const QString& key) {
        return QStringLiteral("expect BEFORE_ROW|fld_1|1||%1|%2|1|zar\n"
                              "expect ACCEPT|fld_1|1|%3|%1|%2|1|zar\n"
                              "expect ACCEPT|fld_2|2|dan|%1|%2|1|zar\n"
                              "expect END_ACCEPT|fld_1|1||%1|%2|1|zar\n")
            .arg(window, program, key);
    }
    // The host opens W1 (record 7) and, in answer to its row, W2 (record
    // 8); then the given dialogue.
    bool hostOpensTwoScreens(const QString& w1Program, const QString& then) {
        FieldDef number;
        number.type = QStringLiteral("5");
        const QList<FieldDef> fields{number, FieldDef{}};
        const QString script =
            QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
            testing::hostOpensScreen(QStringLiteral("W1"), w1Program, fields, {{"7", "dan"}}) +
            rowDialogue(QStringLiteral("W1"), w1Program, QStringLiteral("7")) +
            testing::hostOpensScreen(QStringLiteral("W2"), QStringLiteral("P2"), fields, {{"8", "dan"}}) +
            rowDialogue(QStringLiteral("W2"), QStringLiteral("P2"), QStringLiteral("8")) + kAnswered + then;
        if (!connect(script))
            return false;
        return hostDone([&] {
            w1 = screenNamed(QStringLiteral("W1"));
            w2 = screenNamed(QStringLiteral("W2"));
            return w1 && w2 && inFront(w2) && sim.received().size() >= 13;
        });
    }
    // The user goes from W2 to W1, and the client tells the host.
    bool userGoesToW1() {
        bringToFront(w1);
        return QTest::qWaitFor([&] { return sim.received().size() >= 14; }, 5000) && inFront(w1);
    }
    // And back to W2 before the host answers.
    bool userGoesBackToW2() {
        bringToFront(w2);
        return QTest::qWaitFor([&] { return inFront(w2); }, 5000);
    }

    static inline const QString kAnswered = QStringLiteral("record CONTINUE\nsend\n");
    kelet* w1 = nullptr;
    kelet* w2 = nullptr;
};

TEST_F(ScreenSwitchHost, MovingToTheOtherScreenTellsTheHostOnceAndItsAnswerBringsTheFocusThere) {
    ASSERT_TRUE(hostOpensTwoScreens(
        QStringLiteral("P1"),
        // The user goes from W2 to W1: the window left in DATA, the window
        // entered in the header, its row key and mode blank.
        QStringLiteral("expect PASS_WIN|||W2                  P2|W1|P1\n"
                       // Back to W2 before the host answers: nothing, or
                       // the row dialogue's records below would not match.
                       "hold\n"
                       "record CONTINUE\nsend\n") +
            // The answer: the focus back in W1, whose record is entered anew.
            rowDialogue(QStringLiteral("W1"), QStringLiteral("P1"), QStringLiteral("7")) + kAnswered))
        << sim.report().toStdString();

    ASSERT_TRUE(userGoesToW1()) << sim.report().toStdString();
    ASSERT_TRUE(sessionState().sw_wait_continue);
    ASSERT_TRUE(userGoesBackToW2());
    sim.proceed();

    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(inFront(w1)) << "the host works with the window it was told of";
    EXPECT_TRUE(vb::Trim(shellState().g_active_win_name).isEmpty()) << "the exchange is over";
    EXPECT_TRUE(vb::Trim(shellState().g_deactive_win_name).isEmpty());
}

TEST_F(ScreenSwitchHost, AnActionHeldWhileTheUserWentToAScreenWithoutAProgramAndBackIsPlayed) {
    // W1 has no program name: entering it names only the window, so the
    // host's answer finds no switch to undo and plays the field it held in
    // the screen the user came back to.
    ASSERT_TRUE(hostOpensTwoScreens(QString(),
                                    QStringLiteral("expect PASS_WIN|||W2                  P2|W1|\n"
                                                   // The user is back in W2; the host puts the
                                                   // focus on W2's second field and lets the
                                                   // client go on.
                                                   "hold\n"
                                                   "record FOCUS_FLD|fld_2||1\n"
                                                   "record CONTINUE\nsend\n"
                                                   "expect OK\n") +
                                    testing::nothingMoreThenAnAcknowledgedMessage()))
        << sim.report().toStdString();

    ASSERT_TRUE(userGoesToW1()) << sim.report().toStdString();
    EXPECT_EQ(shellState().g_active_win_name, QStringLiteral("W1").leftJustified(20));
    EXPECT_EQ(shellState().g_active_prog_name, QString(20, u' '));
    ASSERT_TRUE(sessionState().sw_wait_continue);
    ASSERT_TRUE(userGoesBackToW2());
    sim.proceed();

    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(inFront(w2)) << "the focus stays in the screen the user came back to";
    EXPECT_FALSE(inFront(w1));
    EXPECT_EQ(w2->flex->Col(), 2) << "the held field is played";
}

} // namespace
} // namespace veltra
