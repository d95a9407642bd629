/*
 * Feeds fault texts to design_frm_buffer_for_takala() at the three stages of the main window:
 * absent, built but not shown, and shown. The outcome goes from nothing, to a box and the end of
 * the program, to a fault window that is loaded and collects the texts. The last tests follow the
 * effects of a collected fault: the session stops sending, and closing the window asks the program
 * to end.
 */
#include "VORIREV.h"
#include "foundation_test_support.h"
#include "frm_buffer.h"
#include "mdl_Maintenance.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>

namespace veltra {
namespace {

using testing::FoundationTest;

class FaultWindowTest : public FoundationTest {
protected:
    // Held by value, so it is built before SetUp() resets the state objects and destroyed after
    // TearDown().
    frm_tikshoret session;

    void SetUp() override {
        FoundationTest::SetUp();
        resetProgramEnd();
        foundationState().g_takalat_menu_caption = QStringLiteral("הצגת תקלה");
    }
    void TearDown() override {
        resetProgramEnd();
        FoundationTest::TearDown();
    }
    // An empty kind is a host fault and sets the session's sw_host_fault; "vb_err" is a program
    // error and leaves it alone.
    static void fill(const QString& text, const char* kind) {
        QString k = QString::fromLatin1(kind);
        design_frm_buffer_for_takala(text, k);
    }
};

TEST_F(FaultWindowTest, WithoutAMainWindowNothingHappens) {
    fill(QStringLiteral("lost"), "");
    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(programEndRequested());
    EXPECT_FALSE(session.sw_host_fault);
}

TEST_F(FaultWindowTest, BeforeTheMainWindowShowsTheFaultGoesToABoxAndTheProgramEnds) {
    VORIREV main;
    fill(QStringLiteral("הקשר עם השרת אבד"), "");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("הקשר עם השרת אבד"));
    // This is 16 + 1572864, the right-to-left style also seen in the fault reporting tests.
    EXPECT_EQ(boxes[0].style, 1572880);
    EXPECT_EQ(boxes[0].title, QStringLiteral("תקלת SERVER "));
    EXPECT_EQ(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(programEndRequested());
}

TEST_F(FaultWindowTest, TheFirstFaultPreparesTheWindowAndLaterOnesAppend) {
    VORIREV main;
    main.show();
    fill(QStringLiteral("first"), "");

    frm_buffer* window = frm_buffer::loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible()) << "loaded, not shown";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("תוכן ההודעה"));
    // isHidden() is asked rather than isVisible(), which would be false for every child while the
    // window itself is not shown.
    for (QWidget* w : {static_cast<QWidget*>(window->cmd_end), static_cast<QWidget*>(window->cmd_print),
                       static_cast<QWidget*>(window->cmd_send_email), static_cast<QWidget*>(window->txt_email),
                       static_cast<QWidget*>(window->lbl_email)})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(main.f_buffer->isVisible());
    EXPECT_TRUE(main.f_buffer->isEnabled());
    EXPECT_EQ(main.Status_Msg_text->text(), QStringLiteral("תקלה, לתצוגת ההודעה בחר בתפריט הצגת תקלה"));
    EXPECT_TRUE(session.sw_host_fault);

    // The second fault only appends: the message line is not set again.
    force_del_hodaa();
    // Cleared by hand so that the check below can tell whether the second fault sets it again.
    session.sw_host_fault = false;
    fill(QStringLiteral("second"), "vb_err");
    EXPECT_EQ(frm_buffer::loaded(), window);
    // Texts are joined as they come, with no separator added, so a caller that wants a line break
    // must bring it.
    EXPECT_EQ(window->r_buffer->toPlainText(), QStringLiteral("firstsecond"));
    EXPECT_EQ(main.Status_Msg_text->text(), QString());
    EXPECT_TRUE(main.Status_Msg->isHidden());
    EXPECT_FALSE(session.sw_host_fault) << "a program error leaves the switch";
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(programEndRequested());
}

TEST_F(FaultWindowTest, AHostFaultStopsLaterSends) {
    QList<ClientRecord> sent;
    bool closed = false;
    session.setRecordWriter(std::make_unique<testing::RecordingWriter>(&sent, &closed));
    VORIREV main;
    main.show();
    // This send goes through before the fault and the same one after it is dropped, which leaves
    // one record.
    session.send_data(QStringLiteral("KEY"), QString(), QString(), QString(), QString());
    fill(QStringLiteral("no window"), "");
    session.send_data(QStringLiteral("KEY"), QString(), QString(), QString(), QString());
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(FaultWindowTest, ClosingTheWindowWhileItHoldsAFaultEndsTheApplication) {
    VORIREV main;
    main.show();
    fill(QStringLiteral("fault"), "");
    frm_buffer* window = frm_buffer::loaded();
    window->show();
    // close() returns false because the window refuses the close event. The request to end is
    // already made by the time it returns, so no event loop has to run before the next check.
    EXPECT_FALSE(window->close()) << "the close is cancelled";
    EXPECT_TRUE(programEndRequested());
}

} // namespace
} // namespace veltra
