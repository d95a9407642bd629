/*
 * Checks the window that shows a host message and turns the user's button into an answer sent back
 * to the host. A NoticePane inside frm_msg raises a "comm" event with a button value and two
 * texts, and the window translates it, sends one message and hides. Some tests call the handlers
 * directly, others click or press keys on the real buttons. The base fixture records what is sent.
 */
#include "NoticePane.h"
#include "frm_msg.h"
#include "frm_print_menu.h"
#include "geometry/twips.h"
#include "message_paths_test_support.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace veltra {
namespace {

using testing::MessagePathsTest;

// Builds a fixed-width field: short texts are filled with blanks and, because of the last
// argument, longer ones are cut to n characters.
QString column(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

class HostMessageWindowTest : public MessagePathsTest {
protected:
    void SetUp() override {
        MessagePathsTest::SetUp();
        window = std::make_unique<frm_msg>();
    }
    void TearDown() override {
        // The window is destroyed while the base fixture's surroundings still exist, and only then
        // are those taken down.
        window.reset();
        MessagePathsTest::TearDown();
    }
    std::unique_ptr<frm_msg> window;
};

TEST_F(HostMessageWindowTest, LoadsTheMessageBoxControlByItsIdentifier) {
    NoticePane* pane = window->NoticePane1();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->objectName(), "NoticePane1");
    EXPECT_EQ(pane->parentWidget(), window.get());
    EXPECT_EQ(pane->geometry(), twips::toPixels(0, 0, 5040, 1515));
    EXPECT_FALSE(pane->isHidden());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("הודעה"));
    EXPECT_EQ(window->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(window->size(), twips::toPixels(QSize(5025, 1530)));

    // A second window is built because the direction is checked on a window created after the
    // switch is set.
    foundationState().sw_rtl = true;
    frm_msg rtl;
    EXPECT_EQ(rtl.layoutDirection(), Qt::RightToLeft);

    // Unloading the window takes the control with it.
    QPointer<NoticePane> control = pane;
    // The QPointer turns null when its object is destroyed, which shows that the pane belongs to
    // the window.
    window.reset();
    EXPECT_TRUE(control.isNull());
}

TEST_F(HostMessageWindowTest, OffersNoCloseCommand) {
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Closing through the window handle takes the path of a request from the window system, which
    // missing title bar buttons alone would not stop.
    window->windowHandle()->close();
    EXPECT_TRUE(window->isVisible()) << "the window system cannot close it";
}

TEST_F(HostMessageWindowTest, ButtonValuesBecomeAnswers) {
    // The answer follows the button value alone in these cases: 2 gives "ל" with or without extra
    // texts, and 7 does the same. A value outside the known ones, such as 42, becomes "OK".
    struct Case {
        int op;
        const char* obj;
        const char* data;
        const char* word;
    } cases[] = {
        {1, "", "", "OK"},     {2, "", "", "ל"},      {2, "SH", "   ", "ל"}, {2, "XX", "12", "ל"},
        {3, "", "", "ESC"},    {4, "", "", "RETRY"},  {5, "", "", "IGNORE"}, {6, "", "", "כ"},
        {7, "SH", "12", "ל"},  {42, "", "", "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        sent.clear();
        window->show();
        window->NoticePane1_comm(c.op, QString::fromLatin1(c.obj), QString::fromLatin1(c.data));
        ASSERT_EQ(sent.size(), 1) << "sent forced, \"OK\" included";
        EXPECT_EQ(sent[0].op, QString::fromUtf8(c.word));
        EXPECT_FALSE(window->isVisible()) << "the window hides after the answer";
    }
}

// The event must be named "comm" and carry all three arguments. Another name, or a single
// argument, is ignored without sending anything.
TEST_F(HostMessageWindowTest, OnlyTheCommEventIsHandled) {
    window->NoticePane1_ObjectEvent(QStringLiteral("click"), {1, QString(), QString()});
    window->NoticePane1_ObjectEvent(QStringLiteral("comm"), {1});
    EXPECT_TRUE(sent.isEmpty());
    window->NoticePane1_ObjectEvent(QStringLiteral("comm"), {6, QString(), QString()});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("כ"));
}

TEST_F(HostMessageWindowTest, ADetailsButtonRunsTheMessagesQuery) {
    main->show();
    openScreen(QStringLiteral("W_ORDERS"));
    auto print = std::make_unique<frm_print_menu>();
    print->show();
    // The print menu is disabled beforehand so that its being enabled again can be seen.
    print->setEnabled(false);

    NoticePane* pane = window->NoticePane1();
    pane->setCmdValOne(6);
    pane->setCmdValTwo(7);
    pane->setCmdValThree(2);
    pane->setCmdCaptionOne(QStringLiteral("כן"));
    pane->setCmdCaptionTwo(QStringLiteral("לא"));
    // The number in brackets at the start of the text identifies the message. It returns in the
    // query header at position 40, eight characters wide, while the current screen's name opens
    // the data.
    pane->msg_box(QStringLiteral("[1234]Text  "), 291);
    window->show();
    // Buttons count from zero, so index 2 is the third one, whose value was set to 2 above. Here
    // it starts a query instead of answering "ל".
    QTest::mouseClick(pane->cmd_butt(2), Qt::LeftButton);

    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, "SHEILTA");
    EXPECT_EQ(sent[0].obj, "RETRIEVE");
    EXPECT_EQ(sent[0].header.left(20), column(QStringLiteral("פרטי הודעה"), 20));
    EXPECT_EQ(sent[0].header.mid(40, 8), column("1234", 8));
    EXPECT_EQ(sent[0].data.left(20), column("W_ORDERS", 20));
    EXPECT_TRUE(print->isEnabled()) << "the shown print menu is enabled again";
    EXPECT_FALSE(window->isVisible());
}

// Pressing Enter must send nothing yet; the answer leaves on release. The second button has the
// focus and the value 2, so the answer is "ל".
TEST_F(HostMessageWindowTest, EnterActsOnTheButtonAsItComesUp) {
    NoticePane* pane = window->NoticePane1();
    pane->setCmdValOne(1);
    pane->setCmdValTwo(2);
    pane->msg_box(QStringLiteral("Continue?"), 1 + 256);
    window->show();
    window->activateWindow();
    // Qt reports a focus widget only for an active window, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QPushButton* focused = pane->cmd_butt(1);
    ASSERT_EQ(QApplication::focusWidget(), focused);

    QTest::keyPress(focused, Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    QTest::keyRelease(focused, Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, QStringLiteral("ל"));
}

} // namespace
} // namespace veltra
