/*
 * Feeds command lines to the form's tipul_command and checks what they leave in the session, shell
 * and foundation values, in the form's own fields and in the message boxes. The table test shows
 * how switches are read and combined. The later tests take the switches that reach further: batch
 * steps, the trace, the socket log on disk and the directory sign-on, and last a line too long to
 * read.
 */
#include "session_start_test_support.h"

#include "directory_user.h"
#include "StackModule.h"
#include "mdl_batch_sets.h"
#include "program_end.h"

#include "folders/folders.h"
#include "profile/profile_file.h"
#include "security/security.h"

#include <QAction>
#include <QFile>

using namespace veltra;
using veltra::testing::SessionStartTest;

namespace {

class CommandLine : public SessionStartTest {};

// What a line leaves in the session values, the values not named staying at
// their starting values.
struct Expected {
    QString entry{};
    QString user{};
    QString password{};
    QString keyList{};
    QString link{};
    int criteria = 0;
    QString runParm{};
    QString conc{};
    QString hevra{};
    QString shana{};
    bool batch = false;
    bool batchEmail = false;
    bool keepConnection = false;
    bool msgLog = false;
};

TEST_F(CommandLine, SwitchesTable) {
    // The rows pin the reading rules. Switch letters are case-sensitive, and an unknown one ends
    // the reading: "/U clerk7 /X 1 /E 123" keeps the user but takes no entry. The first /E wins
    // over a second, /K counts only after an entry, and /E takes the next word whatever it is, so
    // "/E /U clerk7" makes "/U" the entry.
    const struct {
        const char* line;
        Expected expected;
    } cases[] = {
        {"/E 123 /U clerk7 /P abc123", {.entry = "123", .user = "clerk7", .password = "abc123"}},
        {"/e 123", {}},
        {"/e 123 /U clerk7", {}},
        {"/U clerk7 /X 1 /E 123", {.user = "clerk7"}},
        {"/E 1 /E 2", {.entry = "1"}},
        {"/M run /E 123", {.entry = "123", .runParm = "run"}},
        {"/E 123 /K 5,6 /P abc123", {.entry = "123", .password = "abc123", .keyList = "5,6"}},
        {"/K 5,6 /E 123", {.entry = "123"}},
        {"/E /U clerk7", {.entry = "/U"}},
        {"/L {a,b}", {.link = "a,b", .criteria = 3}},
        {"/C 10 /H 20 /S 2024", {.conc = "10", .hevra = "20", .shana = "2024"}},
        {"/D 1 /Z true", {.keepConnection = true, .msgLog = true}},
        {"/D 0 /Z x", {}},
        {"/E 12 /B clerk7,7", {.entry = "12", .batch = true}},
        {"/E 12 /B clerk7,7,Email", {.entry = "12", .batch = true, .batchEmail = true}},
        {"/E 12 /B clerk7,7,email", {.entry = "12", .batch = true}},
        {"/B clerk7,7 /E 12 /B clerk7,8", {.entry = "12"}},
        {"/E 12 /B clerk7", {.entry = "12"}},
        {"/E 12 /B ,7", {.entry = "12"}},
        {"/U abcdefghijklmnopqrstuvwxyz /P 0123456789abc", {.user = "abcdefghijklmnopqrst", .password = "0123456789"}},
        {"/U", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The values outlive a row, so without these resets one row's result would pass for the
        // next one's. The three fields below belong to the form and are cleared separately.
        sessionState().reset();
        shellState().reset();
        form->conc.clear();
        form->hevra.clear();
        form->shana.clear();
        form->tipul_command(QString::fromUtf8(c.line));
        const SessionState& s = sessionState();
        const Expected& e = c.expected;
        EXPECT_EQ(s.curr_knisa, e.entry);
        // The login fields have fixed widths: without /U the user is 20 blanks, not an empty
        // string. Longer values are cut, so the 26-letter user keeps a to t and the 13-character
        // password its first 10.
        EXPECT_EQ(s.login_user, e.user.leftJustified(20));
        EXPECT_EQ(s.login_password, e.password.leftJustified(10));
        EXPECT_EQ(s.g_key_list_parms, e.keyList);
        EXPECT_EQ(s.g_link_parms, e.link);
        EXPECT_EQ(s.g_criteria_state, e.criteria);
        EXPECT_EQ(s.run_program_parm, e.runParm);
        EXPECT_EQ(form->conc, e.conc);
        EXPECT_EQ(form->hevra, e.hevra);
        EXPECT_EQ(form->shana, e.shana);
        // Batch needs a user and a number behind an entry: "clerk7" alone and ",7" leave it off,
        // and so does a /B ahead of /E, even with a second /B later. Only the exact spelling
        // "Email" sets the mail flag.
        EXPECT_EQ(s.sw_batch, e.batch);
        EXPECT_EQ(s.sw_batch_email, e.batchEmail);
        EXPECT_EQ(s.sw_keep_connection, e.keepConnection);
        EXPECT_EQ(s.sw_msg_log, e.msgLog);
    }
    // Not even an empty line or a lone "/U" brings up a box.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CommandLine, BatchSwitchFillsTheTwoStepsOfTheSetsWindow) {
    form->tipul_command(QStringLiteral("/E 12 /B clerk7,7,Email"));
    const auto& steps = shellState().arr_batch_steps;
    // Columns of 20, 20, 8 and 10 characters. Unlike the header of sets_header_close_prog, the
    // window name stands first in its column and the view is padded, hence 58 rather than 53.
    const QString header = QStringLiteral("סטים                gcg05               1       rahav     ");
    EXPECT_EQ(header.size(), 58);
    EXPECT_EQ(steps[0].op, QStringLiteral("AFTER"));
    EXPECT_EQ(steps[0].obj, QStringLiteral("user_name"));
    EXPECT_EQ(steps[0].obj_num, QStringLiteral("1"));
    EXPECT_EQ(steps[0].data, QStringLiteral("clerk7"));
    EXPECT_EQ(steps[0].header, header);
    // The switch's value is split at its commas: "clerk7" went to the first step, "7" goes to this
    // one, and "Email" to neither.
    EXPECT_EQ(steps[1].obj, QStringLiteral("set_no"));
    EXPECT_EQ(steps[1].obj_num, QStringLiteral("5"));
    EXPECT_EQ(steps[1].data, QStringLiteral("7"));
    EXPECT_EQ(steps[1].header, header);
    EXPECT_EQ(sessionState().g_batch_step, 0);
}

TEST_F(CommandLine, TraceSwitchStartsTheTraceInItsMode) {
    const struct {
        const char* line;
        // The number given is not always the mode: 3 gives mode 1. A value that is no number, or
        // none at all, still starts the trace, in mode 0.
        int mode;
    } cases[] = {{"/W 3", 1}, {"/W 2", 2}, {"/W x", 0}, {"/W", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        InitStackLog();
        // Cleared for each row, so that the check below proves this line turned the trace on.
        foundationState().sw_stack_log = false;
        form->tipul_command(QString::fromUtf8(c.line));
        EXPECT_TRUE(foundationState().sw_stack_log);
        EXPECT_EQ(foundationState().g_stack_log_mode, c.mode);
        // The XML forms open their file at once; the indented form with its
        // first line.
        EXPECT_EQ(QFile::exists(foundationState().g_stack_file_path), c.mode != 0);
    }
}

TEST_F(CommandLine, SocketLogSwitch) {
    const QString log = foundationState().path_comm_log;
    // An old log is laid down first, because "/F 0" must leave it in place while turning the log
    // on removes it at once.
    writeText(log, QStringLiteral("old log"));
    form->tipul_command(QStringLiteral("/F 0"));
    EXPECT_FALSE(sessionState().sw_log_to_file);
    EXPECT_TRUE(QFile::exists(log));

    form->tipul_command(QStringLiteral("/F true"));
    EXPECT_TRUE(sessionState().sw_log_to_file);
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(VORIREV::get().f_write_file->isChecked());
    EXPECT_FALSE(VORIREV::get().f_no_write_file->isChecked());
}

TEST_F(CommandLine, DirectoryUserWithTheInstallationsSignOnPassword) {
    const QString sealed = *security::encrypt(QStringLiteral("Dir2024x"), station_settings_folder());
    profile::writeString(QStringLiteral("DirectorySignOn"), QStringLiteral("Password"), sealed,
                         installation_settings_path());
    // With /A both values of the line give way: the user comes from folders::userName() and the
    // password from the installation's sealed setting, padded from 8 to 10 characters.
    form->tipul_command(QStringLiteral("/A 1 /U clerk7 /P other99"));
    EXPECT_EQ(sessionState().login_user, folders::userName().left(20).leftJustified(20));
    EXPECT_EQ(sessionState().login_password, QStringLiteral("Dir2024x  "));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CommandLine, DirectoryUserWithoutASignOnPasswordGoesOnAsWithoutIt) {
    const struct {
        const char* what;
        QString stored;
    } cases[] = {
        {"no installation setting", QString()},
        {"a value that does not decipher", QStringLiteral("sb1:AAAA")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // Removes what an earlier row stored, so the first row really runs without a setting.
        profile::deleteSection(QStringLiteral("DirectorySignOn"), installation_settings_path());
        if (!c.stored.isEmpty())
            profile::writeString(QStringLiteral("DirectorySignOn"), QStringLiteral("Password"), c.stored,
                                 installation_settings_path());
        form->tipul_command(QStringLiteral("/A 1 /U clerk7 /P abc123"));
        // A failed directory sign-on is told in one box, and then the line's own /U and /P count.
        EXPECT_EQ(sessionState().login_user, QStringLiteral("clerk7").leftJustified(20));
        EXPECT_EQ(sessionState().login_password, QStringLiteral("abc123").leftJustified(10));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Error getting user from AD"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("Error getting user"));
    }
    // Nothing is reset before this line, so the blanks show that clerk7 from the last row does not
    // linger.
    form->tipul_command(QStringLiteral("/A 1"));
    EXPECT_EQ(sessionState().login_user, QString(20, QLatin1Char(' ')));
}

TEST_F(CommandLine, ALineLongerThanItsPositionsCanCountIsAShortcutError) {
    // The line has 40,008 characters, more than the 32,767 a signed 16-bit number can hold.
    form->tipul_command(QStringLiteral("/E 1 /U ") + QString(40000, QLatin1Char('x')));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("שגיאת פרמטרים בקיצור הדרך")));
    EXPECT_TRUE(programEndRequested());
    // The well-formed "/E 1" in front is not taken either.
    EXPECT_TRUE(sessionState().curr_knisa.isEmpty());
}

} // namespace
