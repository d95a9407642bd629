// Escape on the demo's order screen against the demo's own host answers
// (tools/host_sim/demo/look_around.answers), over loopback: the exit
// command sends CLOSE_PROG, the host closes its window and ends the entry,
// and the user is back at the menu tree the run kept, with the print menu
// window a report preview left gone, so that Exit there asks before it ends
// the program.

#include "host_screen_test_support.h"

#include "frm_print_menu.h"
#include "loaded_forms.h"

namespace veltra {
namespace {

using testing::FieldDef;

class EscapeEndsEntryHost : public testing::HostScreenTest {};

TEST_F(EscapeEndsEntryHost, EscapeClosesTheScreenAndBringsBackTheMenuWhereExitAsks) {
    const QString demo = qEnvironmentVariable("VELTRA_SOURCE_DIR") + "/tools/host_sim/demo/";
    ASSERT_TRUE(sim.loadAnswersFile(demo + "look_around.answers")) << sim.scriptError().toStdString();
    // The menu tree the run kept, out of sight while the entry runs.
    QWidget* tree = openTree();
    loadedForms().load(tree);
    tree->hide();
    FieldDef number, amount;
    number.type = QStringLiteral("5");
    amount.type = QStringLiteral("5");
    // The demo's screen; then the host waits for the end of the run.
    ASSERT_TRUE(connect(QStringLiteral("timeout 0\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                        testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QStringLiteral("orders"),
                                                 {number, amount}, {{QStringLiteral("1001"), QStringLiteral("10")}},
                                                 {QStringLiteral("ord_no"), QStringLiteral("amount")}) +
                        QStringLiteral("expect CLOSE_MENU\n")))
        << sim.report().toStdString();
    kelet* screen = nullptr;
    ASSERT_TRUE(openedScreen(QStringLiteral("W_ORDERS"), 3, screen));
    // A report preview of the entry left its print menu window loaded.
    frm_print_menu::get();
    ASSERT_NE(frm_print_menu::loaded(), nullptr);

    clickCell(*screen->flex, 1, 2);
    type(*screen->flex, QStringLiteral("5"));
    // Escape goes down in the cell's editor, which it closes, and comes up
    // in the grid, as the X server gives it.
    QTest::sendKeyEvent(QTest::Press, keyTarget(*screen->flex), Qt::Key_Escape, QStringLiteral("\x1b"),
                        Qt::NoModifier);
    ASSERT_FALSE(screen->flex->isEditing());
    QTest::sendKeyEvent(QTest::Release, screen->flex, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
    ASSERT_TRUE(hostDone([&] { return screenNamed(QStringLiteral("W_ORDERS")) == nullptr && tree->isVisible(); }))
        << "the menu tree is back: " << sim.report().toStdString();
    EXPECT_EQ(frm_print_menu::loaded(), nullptr) << "the entry's print menu went with it";
    EXPECT_TRUE(sim.received().contains(QByteArray("CLOSE_PROG~823~W_ORDERS~12~orders~14~1~7~zar")))
        << sim.report().toStdString();

    // Exit at the menu asks; No keeps the program.
    boxes.clear();
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    main->f_exit_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם לצאת מהיישום ?"));
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    main->f_exit_Click();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

} // namespace
} // namespace veltra
