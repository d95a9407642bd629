/*
 * Drives the pane through its public interface and checks state, geometry and emitted signals. The
 * Pane fixture supplies captions, the values 6, 7 and 2, a list of received comm signals and a
 * Boxes object that answers error boxes without a user. Most cases never show the pane; the focus
 * and default-button cases must, because those are applied in showEvent.
 */
#include "NoticePane.h"
#include "geometry/twips.h"
#include "message_box/message_box.h"
#include "noticepane_pictures.h"
#include "object_factory/object_factory.h"
#include "register_noticepane.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using veltra::NoticePane;
namespace msgbox = veltra::msgbox;
namespace twips = veltra::twips;

namespace {

const QString kDetails = QString::fromUtf8("פרטים");
const QString kCancel = QString::fromUtf8("ביטול");

// Keeps the boxes the pane shows, answered with OK.
class Boxes {
public:
    Boxes() {
        // Requests are recorded and answered at once, so a test neither blocks on a dialog nor
        // misses an unexpected error.
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            asked.append(r);
            return int(msgbox::Ok);
        });
    }
    // The answerer captured this object, so it must be removed before the object goes away.
    ~Boxes() { msgbox::setAnswerer({}); }
    QList<msgbox::Request> asked;
};

struct Comm {
    int op;
    QString obj;
    QString data;
};

class Pane : public ::testing::Test {
protected:
    Pane() {
        connect();
        pane.setCmdCaptionOne(QString::fromUtf8("כן"));
        pane.setCmdCaptionTwo(QString::fromUtf8("לא"));
        pane.setCmdCaptionThree("three");
        pane.setCmdValOne(6);
        pane.setCmdValTwo(7);
        pane.setCmdValThree(2);
    }
    void connect() {
        QObject::connect(&pane, &NoticePane::comm, [this](int op, const QString& obj, const QString& data) {
            comms.append({op, obj, data});
        });
    }
    // Covers only the buttons of the current message, in index order, not in screen order.
    QList<double> lefts() const {
        QList<double> l;
        for (int i = 0; i < pane.num_buttons(); ++i)
            l << pane.cmd_butt_left(i);
        return l;
    }
    // Covers the loaded buttons, including those a shorter message hid. isVisibleTo tells whether
    // a button would show with the pane, so the pane itself need not be visible.
    QList<bool> shown() const {
        QList<bool> s;
        for (int i = 0; i < pane.cmd_butt_count(); ++i)
            s << pane.cmd_butt(i)->isVisibleTo(&pane);
        return s;
    }
    // Declared before the pane, so it is constructed first and destroyed last, and boxes are
    // caught for the pane's whole life.
    Boxes boxes;
    NoticePane pane;
    QList<Comm> comms;
};

TEST(NoticePaneFactory, IsCreatedByItsIdentifierAsDesigned) {
    // The factory must know the identifier before createAs can find it.
    register_NoticePane();
    std::unique_ptr<NoticePane> p(veltra::ObjectFactory::createAs<NoticePane>("Notice_Pane.NoticePane"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txt_msg()->text(), "Label1");
    EXPECT_EQ(p->cmd_butt_count(), 1);
    // Button 0 exists from construction, but no message has put it to use yet.
    EXPECT_EQ(p->num_buttons(), 0);
    EXPECT_EQ(p->size(), twips::toPixels(QSize(5040, 1515)));
    // The size is fixed, so the request has no effect.
    p->resize(50, 50);
    EXPECT_EQ(p->size(), twips::toPixels(QSize(5040, 1515)));
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(0xD1, 0xD1, 0xD1));
    for (const QString& key : veltra::noticepane::pictureKeys())
        EXPECT_EQ(veltra::noticepane::picture(key).size(), QSize(32, 32)) << key.toStdString();
    EXPECT_EQ(veltra::noticepane::pictureKeys().size(), 9);
}

TEST_F(Pane, BracketedCodeSetsTheModeThreeButtonsAndReportsTheClick) {
    // 291 is 256 + 32 + 3: default on the second button, question icon, three buttons. The
    // trailing blanks go because the prompt has a code.
    pane.msg_box("[1234]Text  ", 291);
    EXPECT_EQ(pane.msg_mode(), "SH");
    EXPECT_EQ(pane.msg_code(), "1234");
    EXPECT_EQ(pane.txt_msg()->text(), "Text");
    EXPECT_EQ(pane.icon_key(), "vbQuestion");
    ASSERT_EQ(pane.num_buttons(), 3);
    EXPECT_EQ(pane.default_button(), 256);
    // The middle button starts at 2520 - 607.5 = 1912.5; its neighbours lie 1215 + 40 = 1255 to
    // either side.
    EXPECT_EQ(lefts(), (QList<double>{657.5, 1912.5, 3167.5}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pane.cmd_butt_top(i), 1080);
    EXPECT_EQ(pane.cmd_butt(0)->text(), QString::fromUtf8("כן"));
    EXPECT_EQ(pane.cmd_butt(1)->text(), QString::fromUtf8("לא"));
    EXPECT_EQ(pane.cmd_butt(2)->text(), kDetails);
    // From left to right 1, 2, 3 on the screen too.
    EXPECT_LT(pane.cmd_butt(0)->x(), pane.cmd_butt(1)->x());
    EXPECT_LT(pane.cmd_butt(1)->x(), pane.cmd_butt(2)->x());

    // Button 2 holds the value 2 and so reports mode and code; button 0 holds 6 and reports empty
    // strings.
    QTest::mouseClick(pane.cmd_butt(2), Qt::LeftButton);
    QTest::mouseClick(pane.cmd_butt(0), Qt::LeftButton);
    ASSERT_EQ(comms.size(), 2);
    EXPECT_EQ(comms[0].op, 2);
    EXPECT_EQ(comms[0].obj, "SH");
    EXPECT_EQ(comms[0].data, "1234");
    EXPECT_EQ(comms[1].op, 6);
    EXPECT_EQ(comms[1].obj, "");
    EXPECT_EQ(comms[1].data, "");
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(Pane, PromptPrefixes) {
    // The rows probe the limits of the prefix: six characters are a code and eight are not, an
    // empty or blank code sets the mode but keeps the cancel caption, and a bracket after a
    // leading blank is plain text.
    struct Case {
        const char* prompt;
        const char* mode;
        const char* code;
        const char* text;
        const char* third;
    } cases[] = {
        {"[1234]Text  ", "SH", "1234", "Text", "פרטים"},
        {"[12345678]Text", "", "", "[12345678]Text", "ביטול"},
        {"[123456]Six", "SH", "123456", "Six", "פרטים"},
        {"[]Text", "SH", "", "Text", "ביטול"},
        {"[ ]Text", "SH", " ", "Text", "ביטול"},
        {"[77] Text", "SH", "77", " Text", "פרטים"},
        {"Plain text  ", "", "", "Plain text  ", "ביטול"},
        {" [55]Late", "", "", " [55]Late", "ביטול"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Style 3 is the set whose third caption depends on the code. One pane serves all rows, so
        // a mode left over from the row before would show.
        pane.msg_box(QString::fromUtf8(c.prompt), 3);
        EXPECT_EQ(pane.msg_mode(), c.mode);
        EXPECT_EQ(pane.msg_code(), c.code);
        EXPECT_EQ(pane.txt_msg()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(pane.cmd_butt(2)->text(), QString::fromUtf8(c.third));
    }
    EXPECT_TRUE(boxes.asked.isEmpty()) << "a later message reuses the buttons without an error";
}

TEST_F(Pane, ALaterPlainMessageLeavesTheDetailsMode) {
    // The code of the first message must not reach the click report of the second, although the
    // button and its value 2 are the same.
    pane.msg_box("[4321]First", 3);
    pane.msg_box("Second", 3);
    EXPECT_EQ(pane.msg_mode(), "");
    EXPECT_EQ(pane.msg_code(), "");
    EXPECT_EQ(pane.cmd_butt(2)->text(), kCancel);
    QTest::mouseClick(pane.cmd_butt(2), Qt::LeftButton);
    ASSERT_EQ(comms.size(), 1);
    EXPECT_EQ(comms[0].op, 2);
    EXPECT_EQ(comms[0].obj, "");
    EXPECT_EQ(comms[0].data, "");
}

TEST_F(Pane, StylesGiveIconButtonsAndDefault) {
    // The rows run on one pane, so order counts: after the first three-button row, the shorter
    // ones also check that surplus buttons are hidden. 4144 and 1048577 are both capped at 837,
    // which is 768 + 64 + 5; 80 is capped at 69 and so gives icon 64 with set 5, two buttons.
    struct Case {
        int style;
        const char* icon; // "" where the icon stays as it was
        int buttons;
        int defaultPart;
        QList<double> lefts;
    } cases[] = {
        {0, "", 1, 0, {1912.5}},
        {36, "vbQuestion", 2, 0, {2560, 1265}},
        {291, "vbQuestion", 3, 256, {657.5, 1912.5, 3167.5}},
        {4144, "vbInformation", 2, 768, {2560, 1265}},
        {16, "vbCritical", 1, 0, {1912.5}},
        {48 + 2, "vbExclamation", 3, 0, {657.5, 1912.5, 3167.5}},
        {80, "vbInformation", 2, 0, {2560, 1265}},  // an icon part above 69 reads as 69
        {512 + 5, "", 2, 512, {2560, 1265}},
        {837, "vbInformation", 2, 768, {2560, 1265}},
        {1048576 + 1, "vbInformation", 2, 768, {2560, 1265}},
        {9, "", 2, 0, {2560, 1265}}, // a button set above 5 reads as 5
    };
    // Carries the expected icon from row to row, since a style without an icon part keeps the
    // previous one.
    QString icon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        pane.msg_box("text", c.style);
        if (*c.icon)
            icon = c.icon;
        EXPECT_EQ(pane.icon_key(), icon);
        EXPECT_EQ(pane.num_buttons(), c.buttons);
        EXPECT_EQ(pane.default_button(), c.defaultPart);
        EXPECT_EQ(lefts(), c.lefts);
        QList<bool> expectShown;
        // The count of loaded buttons does not fall, so after a three-button row later rows still
        // expect three entries, the surplus ones false.
        for (int i = 0; i < pane.cmd_butt_count(); ++i)
            expectShown << (i < c.buttons);
        EXPECT_EQ(shown(), expectShown) << "buttons of an earlier message do not linger";
    }
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(Pane, ButtonsOfAnEarlierMessageTakeTheNewCaptionsAndValues) {
    pane.msg_box("one", 2);
    // The setters only store; the second msg_box below copies the new caption and value onto the
    // existing button.
    pane.setCmdCaptionTwo("again");
    pane.setCmdValTwo(4);
    pane.msg_box("two", 2);
    // Still three, because the second message reuses the buttons instead of adding more.
    EXPECT_EQ(pane.cmd_butt_count(), 3);
    EXPECT_EQ(pane.cmd_butt(1)->text(), "again");
    EXPECT_EQ(pane.cmd_butt(2)->text(), "three");
    EXPECT_EQ(pane.cmd_butt_tag(1), "4");
    QTest::mouseClick(pane.cmd_butt(1), Qt::LeftButton);
    ASSERT_EQ(comms.size(), 1);
    EXPECT_EQ(comms[0].op, 4);
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(Pane, DirectionPlacesTextAndIcon) {
    pane.setMsgIsRightToLeft(false);
    // Style 64 is an icon with set 0, so one button is enough to check the placing.
    pane.msg_box("left to right", 64);
    EXPECT_EQ(pane.txt_msg()->x(), twips::toPixels(120));
    EXPECT_EQ(pane.Image1()->x(), twips::toPixels(4560));
    EXPECT_EQ(pane.txt_msg()->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(pane.txt_msg()->alignment() & Qt::AlignLeft);

    pane.setMsgIsRightToLeft(true);
    pane.msg_box(QString::fromUtf8("מימין לשמאל"), 64);
    EXPECT_EQ(pane.txt_msg()->x(), twips::toPixels(720));
    EXPECT_EQ(pane.Image1()->x(), twips::toPixels(120));
    EXPECT_EQ(pane.txt_msg()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(pane.cmd_butt(0)->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(pane.txt_msg()->alignment() & Qt::AlignRight);
}

TEST_F(Pane, TheDefaultButtonTakesFocusEnterAndEscape) {
    // The default part 256 selects index 1, whose value is 7; that is the number Enter and Esc
    // report below.
    pane.msg_box("[9]Question", 291);
    pane.show();
    pane.activateWindow();
    // Qt reports a focus widget only for an active window, so the focus checks have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    EXPECT_EQ(pane.cancel_button(), 1);
    EXPECT_EQ(QApplication::focusWidget(), pane.cmd_butt(1));
    EXPECT_TRUE(pane.cmd_butt(1)->isDefault());

    // Enter goes down without effect and acts as it comes up.
    QTest::keyPress(pane.cmd_butt(1), Qt::Key_Return);
    // Only the press has been sent so far; the click belongs to the release.
    EXPECT_TRUE(comms.isEmpty());
    QTest::keyRelease(pane.cmd_butt(1), Qt::Key_Return);
    ASSERT_EQ(comms.size(), 1);
    EXPECT_EQ(comms[0].op, 7);

    // Esc acts on the cancel button wherever the focus is.
    pane.cmd_butt(2)->setFocus();
    // The focus is on the button with the value 2, yet 7 is reported: Esc follows the default
    // button, not the focus.
    QTest::keyClick(pane.cmd_butt(2), Qt::Key_Escape);
    ASSERT_EQ(comms.size(), 2);
    EXPECT_EQ(comms[1].op, 7);

    // Enter on the pane itself does nothing.
    QTest::keyClick(&pane, Qt::Key_Enter);
    EXPECT_EQ(comms.size(), 2);
}

TEST_F(Pane, AMissingDefaultButtonLeavesTheFocusOnTheFirst) {
    // 4144 is capped at 837, whose default part 768 means index 3, while set 5 has only two
    // buttons.
    pane.msg_box("no fourth button", 4144);
    pane.show();
    pane.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    EXPECT_EQ(QApplication::focusWidget(), pane.cmd_butt(0));
    // The fallback sets the focus only, so the index keeps its initial -1 and the Esc below has
    // nothing to click.
    EXPECT_EQ(pane.cancel_button(), -1);
    QTest::keyClick(pane.cmd_butt(0), Qt::Key_Escape);
    EXPECT_TRUE(comms.isEmpty());
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST(NoticePaneErrors, AButtonWithoutANumberShowsTheErrorBoxAndRaisesNothing) {
    Boxes boxes;
    NoticePane pane;
    int raised = 0;
    QObject::connect(&pane, &NoticePane::comm, [&] { ++raised; });
    // Button 0 gets text that is no number, while button 1 has an unset value, which becomes an
    // empty tag; both must fail the numeric check.
    pane.setCmdValOne("yes");
    pane.msg_box("values", 1); // button 2 was never given a value
    QTest::mouseClick(pane.cmd_butt(1), Qt::LeftButton);
    QTest::mouseClick(pane.cmd_butt(0), Qt::LeftButton);
    EXPECT_EQ(raised, 0);
    ASSERT_EQ(boxes.asked.size(), 2);
    // Both clicks give the same text: the error is raised and caught within cmd_butt_Click, so the
    // box names that procedure.
    for (const msgbox::Request& r : boxes.asked) {
        EXPECT_EQ(r.text, "cmd_butt_Click---noticepane_ocx Error Num: 13 Description:Type mismatch");
        EXPECT_EQ(r.title, "Vb Error");
        EXPECT_EQ(msgbox::iconOf(r.style), int(msgbox::Critical));
    }
}

} // namespace
