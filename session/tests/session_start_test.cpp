/*
 * Checks how a client session starts from its command line: where user and password come from,
 * when the start is refused, and whether a connection is made. Most tests start a simulated host
 * on the local machine, write a station file pointing at its port, call Form_Load with a command
 * line and then look at message boxes, session state and the host's outcome. The host has to run
 * before the station file is written, because the file carries its port. The last two tests need
 * no host and cover the splash picture and the joining of arguments.
 */
#include "session_start_test_support.h"

#include "frmOpenFlash.h"
#include "mdl_main.h"
#include "program_info.h"

#include "host_sim.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <pty.h>
#include <unistd.h>

using namespace veltra;
using veltra::testing::SessionStartTest;
using veltra::testing::readFileBytes;
using veltra::testing::writeFileBytes;

namespace {

// Puts another file in place of the standard input for the life of the
// object.
class StandardInput {
public:
    // Takes ownership of fd: once it is duplicated onto standard input the original descriptor is
    // closed, so callers must not close it again.
    explicit StandardInput(int fd) : saved_(::dup(STDIN_FILENO)) {
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
    }
    ~StandardInput() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }

private:
    // Duplicate of the original standard input, kept open so that the destructor can put it back.
    int saved_;
};

class SessionStart : public SessionStartTest {
protected:
    host_sim::HostSim sim;

    // A host that only waits for the client to connect.
    void listen(const QString& script = QStringLiteral("timeout 5000\naccept\n")) {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(sim.loadScript(script)) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(sim.port()),
                                                "Platform=0", "[Printers]", "Name=Office Laser"});
    }

    QString enterFile() const { return folders.program() + QStringLiteral("veltra_ws/veltra_enter.Z2U"); }
};

TEST_F(SessionStart, UserAndPasswordOnTheLineConnectWithoutTheDialog) {
    listen();
    form->Form_Load(QStringLiteral("/U clerk7 /P abc123"));
    EXPECT_EQ(frm_password::loaded(), nullptr);
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(form->host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(sessionState().path_enter_file, enterFile());
    EXPECT_FALSE(programEndRequested());
}

TEST_F(SessionStart, AMissingPasswordOpensTheDialogWhichStartsTheSession) {
    listen();
    // Queued before Form_Load because that call does not return until the dialog is done; the
    // timer fires once events are processed inside it.
    QTimer::singleShot(0, [] {
        frm_password* dialog = frm_password::loaded();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->txt_user_name->text(), QStringLiteral("clerk7"));
        dialog->txt_password_name->setText(QStringLiteral("abc123"));
        dialog->CmdLogin_Click();
    });
    form->Form_Load(QStringLiteral("/U clerk7 /P"));
    ASSERT_NE(frm_password::loaded(), nullptr);
    // The dialog is hidden but still loaded after a login.
    EXPECT_FALSE(frm_password::loaded()->isVisible());
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    // The password is held padded with blanks to ten characters: six typed and four added.
    EXPECT_EQ(sessionState().login_password, QStringLiteral("abc123    "));
}

TEST_F(SessionStart, AnUnknownUserEndsTheProgramWithoutConnecting) {
    listen(QStringLiteral("timeout 500\naccept\n"));
    form->Form_Load(QStringLiteral("/U ghost /P abc123"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("לא הוגדרה תחנת עבודה עבור המשתמש: ghost"));
    EXPECT_TRUE(programEndRequested());
    EXPECT_FALSE(sim.waitForFinished(2000));
}

TEST_F(SessionStart, ASettingThatDoesNotConvertIsReportedAndNothingConnects) {
    listen(QStringLiteral("timeout 500\naccept\n"));
    // Written after listen() so that this station, with the same port but a FontBold that is not a
    // number, is the one Form_Load reads.
    writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(sim.port()),
                                            "[Printers]", "Name=Office Laser", "[International]", "FontBold=abc"});
    form->Form_Load(QStringLiteral("/U clerk7 /P abc123"));
    EXPECT_TRUE(fileText(foundationState().path_err_log)
                    .contains(QStringLiteral("tipul_open_process שגיאה בקריאת קובץ הגדרת משתמש")));
    EXPECT_FALSE(sim.waitForFinished(2000));
}

TEST_F(SessionStart, AnEntryRunningElsewhereAsksAndNoEndsWithoutConnecting) {
    listen(QStringLiteral("timeout 500\naccept\n"));
    // The count and each entry number take five columns: "1    " is one entry, "120  " is entry
    // 120.
    const QByteArray listed = "1    120  ";
    writeFileBytes(enterFile(), listed);
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    form->Form_Load(QStringLiteral("/E 120 /U clerk7 /P abc123"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם להפעיל כניסה זו בשנית ?  "));
    EXPECT_EQ(msgbox::buttonSet(boxes[0].style), int(msgbox::YesNo));
    EXPECT_TRUE(programEndRequested());
    // Unloading after a refusal must leave the list alone, since 120 still belongs to the other
    // running client.
    form->Form_Unload();
    EXPECT_EQ(readFileBytes(enterFile()), listed);
    EXPECT_FALSE(sim.waitForFinished(2000));
}

TEST_F(SessionStart, AnEntryRunningElsewhereAnsweredYesRunsAgain) {
    listen();
    writeFileBytes(enterFile(), "2    120  130  ");
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    form->Form_Load(QStringLiteral("/E 120 /U clerk7 /P abc123"));
    EXPECT_EQ(boxes.size(), 1);
    // Entry 120 is taken out, the count drops from 2 to 1 and 130 moves up; blanks fill the freed
    // five columns, so the file stays 15 bytes long.
    EXPECT_EQ(readFileBytes(enterFile()), QByteArray("1    130       "));
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
}

TEST_F(SessionStart, APasswordHandedOnStandardInputStandsForP) {
    listen();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The seven bytes include the newline, which must not end up in the password. They fit in the
    // pipe's buffer, so writing before anyone reads does not block.
    ASSERT_EQ(::write(fds[1], "abc123\n", 7), 7);
    ::close(fds[1]);
    {
        // The inner scope restores the real standard input before the expectations run.
        StandardInput in(fds[0]);
        form->Form_Load(QStringLiteral("/U clerk7"));
    }
    EXPECT_EQ(frm_password::loaded(), nullptr);
    EXPECT_EQ(sessionState().login_password, QStringLiteral("abc123    "));
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
}

TEST_F(SessionStart, AClientStartedFromATerminalNeverWaitsForAPassword) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    QElapsedTimer clock;
    // Cancels the password dialog if one opens, as Form_Load would otherwise wait for a user.
    QTimer::singleShot(0, [] {
        if (frm_password* dialog = frm_password::loaded())
            dialog->CancelLbl_Click();
    });
    {
        StandardInput in(slave);
        clock.start();
        // Nothing is written to the terminal and its master side stays open during the load, so a
        // read of standard input would block here instead of seeing end of file. The time limit
        // below would catch that.
        form->Form_Load(QStringLiteral("/U clerk7"));
    }
    ::close(master);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(programEndRequested());
    EXPECT_EQ(form->host, QString());
}

TEST_F(SessionStart, TheSplashPictureIsThatOfThisVersion) {
    GetSplashPicturePath();
    const ProgramVersion v = programVersion();
    const QString expected = folders.program() + QStringLiteral("VeltraPlus%1%2%3.jpg").arg(v.major).arg(v.minor).arg(v.revision);
    EXPECT_EQ(sessionState().g_splash_picture_path, expected);

    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        // Both pictures are written anew on each pass. Ticking the box deletes the current
        // version's picture only; the other one must survive either way.
        writeFileBytes(expected, "not a picture");
        writeFileBytes(folders.program() + "VeltraPlus1000.jpg", "another version");
        frmOpenFlash splash;
        splash.Form_Load();
        splash.Check1->setChecked(ticked);
        splash.Command1_Click();
        EXPECT_EQ(QFile::exists(expected), !ticked);
        EXPECT_TRUE(QFile::exists(folders.program() + "VeltraPlus1000.jpg"));
    }
}

TEST_F(SessionStart, TheCommandLineIsTheArgumentsAfterTheProgram) {
    // The first argument, the program itself, is dropped and the rest are joined with single
    // blanks; with nothing left the result is empty.
    EXPECT_EQ(command_line_of({"VeltraPlus", "/U", "clerk7", "/P", "abc123"}), QStringLiteral("/U clerk7 /P abc123"));
    EXPECT_EQ(command_line_of({"VeltraPlus"}), QString());
}

} // namespace
