// The host hears ACTIVATE when the user comes back to the program from
// elsewhere, and only then: when one of the program's own windows (a
// report's preview) goes and a loaded desktop gives the keys back late, the
// application counts itself left and back meanwhile although the user
// never left it; that must not reach the host before what the user does
// next in the screen.

#include "host_screen_test_support.h"

#include <QApplication>
#include <QDialog>

namespace veltra {
namespace {

using testing::numberedRowDialogue;

class ApplicationReturnHost : public testing::HostScreenTest {};

TEST_F(ApplicationReturnHost, AWindowOfTheProgramsThatGoesIsNoReturnOfTheUsers) {
    constexpr int kRecords = 3;
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                        testing::hostOpensNumberedRows(kRecords) +
                        numberedRowDialogue(1, QStringLiteral("fld_1")) +
                        // After the preview: Ctrl+End, the last record's dialogue
                        // and nothing before it.
                        numberedRowDialogue(kRecords, QStringLiteral("fld_2")) +
                        // The user really leaves the program and comes back.
                        QStringLiteral("expect ACTIVATE||||W_ROWS|P_ROWS|%1|zar\n"
                                       "record CONTINUE\nsend\n")
                            .arg(kRecords)))
        << sim.report().toStdString();
    // The application's activation is watched, as in the program.
    Hook();
    ASSERT_TRUE(isHooked());
    kelet* screen = nullptr;
    ASSERT_TRUE(hostDone([&] {
        screen = screenNamed(QStringLiteral("W_ROWS"));
        return screen && sim.received().size() >= 6 && !sessionState().sw_wait_continue;
    })) << sim.report().toStdString();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    // The preview shows over the screen, has the keys, and is closed.
    auto preview = std::make_unique<QDialog>();
    preview->setObjectName(QStringLiteral("frm_preview"));
    preview->show();
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview.get()));
    preview->hide();
    // The desktop gives the keys back late: the application counts itself
    // left, then active again, before the main window has them.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); }, 2000));
    EXPECT_FALSE(sessionState().sw_wait_continue) << "the program sent the host something of its own";

    const qsizetype before = sim.received().size();
    key(*screen->flex, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(received(before + 4)) << sim.report().toStdString();
    EXPECT_EQ(screen->flex->Row(), kRecords);

    // A while later, away in another program and back: the host hears of
    // it, once.
    QTest::qWait(1100);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(received(before + 5)) << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

} // namespace
} // namespace veltra
