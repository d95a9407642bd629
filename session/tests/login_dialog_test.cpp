/*
 * Drives the login form as a user would, with clicks, keys and direct calls, and checks what it
 * shows and what it leaves behind. The fixture prepares a station for clerk7 whose host is a
 * socket listening on this machine, so an accepted login has something to connect to. Results are
 * read in three places: the recorded message boxes, the shared session state and the communication
 * form's host, which stays empty as long as no session has started. Tests that depend on the
 * command line's user put it into the session state first and then load a second dialog, because
 * the name is taken over during Form_Load.
 */
#include "session_start_test_support.h"

#include "VeltraButton.h"
#include "program_icon.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>

using namespace veltra;
using veltra::testing::SessionStartTest;

namespace {

class LoginDialog : public SessionStartTest {
protected:
    // Null until SetUp gets that far: if listening fails, the test body is skipped but TearDown
    // still runs, and deleting null does nothing.
    frm_password* dialog = nullptr;
    // The station's host: a login connects to it.
    QTcpServer host;

    void SetUp() override {
        SessionStartTest::SetUp();
        // No port is named, so the system picks a free one; the station can be written only after
        // this, when serverPort() is known.
        ASSERT_TRUE(host.listen(QHostAddress::LocalHost));
        writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(host.serverPort()),
                                                "[Printers]", "Name=Office Laser"});
        dialog = new frm_password;
        dialog->Form_Load(false);
        dialog->show();
    }

    void TearDown() override {
        delete dialog;
        SessionStartTest::TearDown();
    }

    // Replaces both texts without key events, so the boxes' key handling plays no part.
    void type(const QString& user, const QString& password) {
        dialog->txt_user_name->setText(user);
        dialog->txt_password_name->setText(password);
    }
};

TEST_F(LoginDialog, ChecksTheInputBeforeTheSessionStarts) {
    // Blanks count differently in the two boxes: six blanks as a password are a missing password,
    // while three blanks as a user are a name without a station. The password abc12 fails with
    // five characters, where abc123 with six passes in the next test.
    const struct {
        const char* what;
        QString user;
        QString password;
        QString message;
    } cases[] = {
        {"empty user", "", "abc123", "Must Enter User name and password"},
        {"password of blanks", "clerk7", "      ", "Must Enter User name and password"},
        {"user of blanks", "   ", "abc123", "User Not Defined"},
        {"unknown station", "clerk8", "abc123", "User Not Defined"},
        {"user that climbs out of the folder", "../clerk7", "abc123", "User Not Defined"},
        {"user that closes a section", "clerk]", "abc123", "User Not Defined"},
        {"five characters", "clerk7", "abc12", "Ilegal Password"},
        {"a blank among them", "clerk7", "abc 123", "Ilegal Password"},
        {"not a Latin letter", "clerk7", "abcד123", "Ilegal Password"},
    };
    writeText(folders.program() + "clerk7_details.ini", "[UserDefine]\r\nHost=x\r\n");
    // This station exists, so the refusal of "clerk]" cannot come from a missing one.
    writeStation(QStringLiteral("clerk]"), {"[UserDefine]"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        type(c.user, c.password);
        dialog->CmdLogin_Click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Error Message"));
        // The mask keeps only the icon part of the style, so the buttons do not affect the
        // comparison.
        EXPECT_EQ(boxes[0].style & 0x70, int(msgbox::Critical));
        EXPECT_FALSE(dialog->login_ok);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->txt_user_name->text(), c.user);
        EXPECT_EQ(form->host, QString());
    }
}

TEST_F(LoginDialog, AValidLoginStartsTheSession) {
    type(QStringLiteral("clerk7"), QStringLiteral("abc123"));
    QTest::mouseClick(dialog->LoginLbl, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
    EXPECT_TRUE(dialog->login_ok);
    // The session holds both values at fixed width: clerk7 gets 14 blanks to fill 20 columns,
    // abc123 gets 4 to fill 10.
    EXPECT_EQ(sessionState().login_user, QStringLiteral("clerk7").leftJustified(20));
    EXPECT_EQ(sessionState().login_password, QStringLiteral("abc123    "));
    EXPECT_EQ(form->host, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(LoginDialog, KeysMoveBetweenTheBoxesAndEnterLogsIn) {
    dialog->activateWindow();
    // A widget has the keyboard focus only in the active window, so the hasFocus checks would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->txt_user_name->setFocus();
    type(QStringLiteral("clerk7"), QString());
    QTest::keyClick(dialog->txt_user_name, Qt::Key_Return);
    EXPECT_TRUE(dialog->txt_password_name->hasFocus());
    QTest::keyClick(dialog->txt_password_name, Qt::Key_Up);
    EXPECT_TRUE(dialog->txt_user_name->hasFocus());
    QTest::keyClick(dialog->txt_user_name, Qt::Key_Down);
    EXPECT_TRUE(dialog->txt_password_name->hasFocus());
    // Eleven characters are typed and the last 9 is dropped, as the box takes ten, the width of
    // the session's password.
    QTest::keyClicks(dialog->txt_password_name, QStringLiteral("abc123xyz99"));
    EXPECT_EQ(dialog->txt_password_name->text(), QStringLiteral("abc123xyz9"));
    QTest::keyClick(dialog->txt_password_name, Qt::Key_Return);
    EXPECT_TRUE(dialog->login_ok);
    EXPECT_EQ(form->host, QStringLiteral("127.0.0.1"));
}

// The dialog opens on what is missing: the user name, or the password when
// the command line gave the user.
TEST_F(LoginDialog, OpensOnTheBoxThatIsMissing) {
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given);
        // No user is stated as 20 blanks, not as an empty string.
        sessionState().login_user = given ? QStringLiteral("clerk7").leftJustified(20) : QString(20, QLatin1Char(' '));
        frm_password opened;
        opened.Form_Load(false);
        opened.show();
        opened.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&opened));
        QWidget* expected = given ? static_cast<QWidget*>(opened.txt_password_name) : opened.txt_user_name;
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
}

TEST_F(LoginDialog, CannotBeClosedBeforeALoginButCloseEndsTheProgram) {
    EXPECT_EQ(dialog->txt_user_name->text(), QString());
    // Neither the window's close nor Escape may hide the dialog or request the program's end; only
    // the exit label does.
    dialog->close();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(programEndRequested());
    QTest::mouseClick(dialog->CancelLbl, Qt::LeftButton);
    EXPECT_TRUE(programEndRequested());
    EXPECT_EQ(form->host, QString());
}

// The two flat buttons show their pictures and no caption of their own
// (their labels stand beside them); the dialog carries the program's icon.
TEST_F(LoginDialog, TheFlatButtonsShowTheirPicturesAndTheDialogTheProgramsIcon) {
    for (VeltraButton* button : {dialog->CmdLogin, dialog->cmdExit}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->Caption(), QString());
        EXPECT_EQ(button->text(), QString());
        EXPECT_FALSE(button->icon().isNull());
    }
    // Compares the drawn pixels, so the same picture on both buttons would fail.
    EXPECT_NE(dialog->CmdLogin->icon().pixmap(24).toImage(), dialog->cmdExit->icon().pixmap(24).toImage());
    EXPECT_EQ(dialog->windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
}

// The band above the boxes is no empty band: the dialog as drawn shows the
// program's logo there.
TEST_F(LoginDialog, TheBandAboveTheBoxesShowsTheLogo) {
    const QImage drawn = dialog->grab().toImage();
    const int band = dialog->txt_user_name->y();
    ASSERT_GT(band, 0);
    // The pixel near the corner stands for the background; a band of that colour alone would count
    // 0.
    const QRgb back = drawn.pixel(1, 1);
    int inked = 0;
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inked += drawn.pixel(x, y) != back;
    // At least a quarter of a 40-pixel logo.
    EXPECT_GT(inked, 400);
}

TEST_F(LoginDialog, ShowsTheUserOfTheCommandLineAndTheVersion) {
    sessionState().login_user = QStringLiteral("clerk7").leftJustified(20);
    frm_password second;
    second.Form_Load(false);
    // The 14 filling blanks must be gone from the box.
    EXPECT_EQ(second.txt_user_name->text(), QStringLiteral("clerk7"));
    EXPECT_TRUE(second.lblVersion->text().startsWith(QStringLiteral("Version ")));
    EXPECT_TRUE(second.lbl_company_name->text().endsWith(general().GetMachineUserName() + QStringLiteral("  ")));
}

} // namespace
