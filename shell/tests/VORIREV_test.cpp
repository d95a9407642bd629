/*
 * Checks which window the main window reports as active and how the message line's icon steps
 * through its pictures. The timer's handler is called by hand, so each call is exactly one tick
 * and the tests need not wait for real time.
 */
#include "VORIREV.h"
#include "message_line_pictures.h"
#include "testing/test_support.h"
#include "vb/vb_values.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace veltra {
namespace {

// Gives the number of the VbError that f throws, or 0 when it throws nothing; an exception of
// another type passes through and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(VORIREV, TheActiveFormIsTheCurrentChildWindow) {
    VORIREV main;
    EXPECT_EQ(VORIREV::loaded(), &main);
    // With no child window open, asking for the active form is an error and not a null result.
    EXPECT_EQ(errorOf([&] { main.ActiveForm(); }), vb::ObjectNotSet);

    main.show();
    auto* tree = new QWidget;
    tree->setObjectName("Tree");
    auto* screen = new QWidget;
    screen->setObjectName("kelet");
    QMdiSubWindow* treeChild = main.mdi->addSubWindow(tree);
    QMdiSubWindow* screenChild = main.mdi->addSubWindow(screen);
    treeChild->show();
    screenChild->show();
    main.mdi->setActiveSubWindow(screenChild);
    // The answer is the widget inside the child window, not the QMdiSubWindow that wraps it.
    EXPECT_EQ(main.ActiveForm(), screen);
    main.mdi->setActiveSubWindow(treeChild);
    EXPECT_EQ(main.ActiveForm(), tree);
}

TEST(VORIREV, TheIconTurnsOnlyWhileTheMessageLineShows) {
    VORIREV main;
    main.Timer_Status_Msg_Timer();
    EXPECT_EQ(main.status_msg_picture(), QString()) << "a hidden line keeps its icon still";
    main.Status_Msg->show();
    // Nine ticks a cycle: the four pictures forward and back, then the first
    // one held for two ticks.
    QStringList seen;
    for (int i = 0; i < 11; ++i) {
        main.Timer_Status_Msg_Timer();
        seen << main.status_msg_picture();
    }
    EXPECT_EQ(seen, (QStringList{"", "hodaa_1", "hodaa_2", "hodaa_3", "hodaa_4", "hodaa_3", "hodaa_2", "hodaa_1",
                                 "hodaa_1", "hodaa_1", "hodaa_1"}));
    // This is tick 12: "hodaa_2" first came on tick 3, and the cycle of nine brings it back.
    main.Timer_Status_Msg_Timer();
    EXPECT_EQ(main.status_msg_picture(), QStringLiteral("hodaa_2"));
    EXPECT_EQ(main.Status_Msg_icon->pixmap().toImage(), messageLinePicture("hodaa_2").toImage());
    // Hiding the line freezes the step where it is.
    main.Status_Msg->hide();
    main.Timer_Status_Msg_Timer();
    main.Status_Msg->show();
    main.Timer_Status_Msg_Timer();
    // Had the tick on the hidden line counted, "hodaa_4" would show here.
    EXPECT_EQ(main.status_msg_picture(), QStringLiteral("hodaa_3"));
    EXPECT_TRUE(messageLinePicture("hodaa_5").isNull());
}

} // namespace
} // namespace veltra
