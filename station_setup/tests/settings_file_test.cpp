// Saving: the file a save writes, what it keeps of the file it replaces,
// and the saves that write nothing.

#include "station_setup_test_support.h"

#include "profile/file_lock.h"
#include "profile/profile_file.h"
#include "security/security.h"

#include <QAction>
#include <QFile>
#include <QStatusBar>

namespace veltra::testing {
namespace {

using station::menu;

class SettingsFileTest : public SettingsProgramTest {};

TEST_F(SettingsFileTest, ANewNameSavedAsked_WritesEveryKeyInItsOrder) {
    menu* w = start({QStringLiteral("U1")});
    // No file: nothing loaded, the name is asked on saving.
    EXPECT_TRUE(w->txt_user->text().isEmpty());
    EXPECT_EQ(w->windowTitle(), station::title_prefix());
    EXPECT_FALSE(w->f_save->isEnabled());
    type(w->txt_host, QStringLiteral("hostA"));
    EXPECT_FALSE(w->t_save->isEnabled());
    type(w->txt_port, QStringLiteral("7001"));
    EXPECT_TRUE(w->t_save->isEnabled());
    input_answers.push_back(QStringLiteral("U1"));
    w->f_save->trigger();
    ASSERT_EQ(inputs.size(), 1);
    EXPECT_EQ(inputs[0].title, QStringLiteral("שמירה בשם"));
    // As text through the code page, which maps bytes one to one: equal
    // texts are equal bytes, and a difference shows readably.
    EXPECT_EQ(fileText(settingsFile("U1")),
              fileText(sourceDir() + QStringLiteral("/station_setup/tests/data/U1_details.ini")));
    EXPECT_EQ(w->txt_user->text(), QStringLiteral("U1"));
    EXPECT_EQ(w->windowTitle(), station::title_prefix() + settingsFile("U1"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("\n").toStdString();
}

// A file with every key, sections the program does not know, an unknown key
// and a comment.
QStringList fullFile(const QString& password) {
    // (Shortcut6's Key with a value: a blank one is written back as the
    // blank item.)
    QByteArray fixture = readFileBytes(sourceDir() + QStringLiteral("/station_setup/tests/data/U1_details.ini"));
    QStringList lines = codepage::decode(fixture).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const qsizetype pwd = lines.indexOf(QStringLiteral("GatewayPwd="));
    lines[pwd] = QStringLiteral("GatewayPwd=") + password;
    lines.last() = QStringLiteral("Key=+");
    lines.insert(1, QStringLiteral("; written by hand"));
    lines.insert(5, QStringLiteral("Remark=kept"));
    lines << QStringLiteral("[ServiceRequest]") << QStringLiteral("UserName=דנה") << QStringLiteral("Phone=03-555")
          << QStringLiteral("[PrintPage]") << QStringLiteral("PageOffset=275");
    return lines;
}

TEST_F(SettingsFileTest, ASaveChangesOnlyWhatChanged) {
    // A password sealed under another key: it does not decipher here.
    const QString foreign = QStringLiteral("sb1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    writeSettings("U3", fullFile(foreign));
    const QString before = fileText(settingsFile("U3"));
    menu* w = start({QStringLiteral("U3")});
    EXPECT_EQ(w->txt_user->text(), QStringLiteral("U3"));
    EXPECT_TRUE(w->txtGatwayPwd->text().isEmpty());
    type(w->txt_host, QStringLiteral("hostB"));
    w->f_save->trigger();
    QString expected = before;
    expected.replace(QStringLiteral("Host=hostA"), QStringLiteral("Host=hostB"));
    EXPECT_EQ(fileText(settingsFile("U3")), expected);
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("\n").toStdString();
    // Neither the new file's temporary nor the lock stays behind.
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("U3_details.ini")}));

    // Typed anew, the password is sealed under this folder's key.
    type(w->txtGatwayPwd, QStringLiteral("newSecret"));
    w->f_save->trigger();
    const QString stored = profile::readString("Email", "GatewayPwd", QString(), settingsFile("U3"));
    EXPECT_NE(stored, QStringLiteral("newSecret"));
    EXPECT_EQ(security::decrypt(stored, settingsFolder()), QStringLiteral("newSecret"));
}

TEST_F(SettingsFileTest, ASaveThatCannotWriteWritesNothingAndSaysWhy) {
    writeSettings("U4", fullFile(QString()));
    const QByteArray before = readFileBytes(settingsFile("U4"));
    menu* w = start({QStringLiteral("U4")});
    const QString title = w->windowTitle();
    type(w->txt_host, QStringLiteral("hostC"));

    {
        // Another writer holds the file and this save does not wait.
        const profile::FileLock held(settingsFile("U4"));
        ASSERT_TRUE(held.locked());
        w->lock_wait_ms = 0;
        input_answers.push_back(QStringLiteral("U4"));
        w->f_save_as->trigger();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("תפוס"))) << boxes[0].text.toStdString();
    EXPECT_EQ(readFileBytes(settingsFile("U4")), before);

    // A folder the user may not write to.
    boxes.clear();
    w->lock_wait_ms = 10000;
    {
        const Unchangeable folder(settingsFolder());
        if (!folder.held())
            GTEST_SKIP() << "this system lets the test write into any folder";
        input_answers.push_back(QStringLiteral("U5"));
        w->f_save_as->trigger();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("לא ניתן לכתוב"))) << boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(settingsFile("U5")));
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(w->txt_user->text(), QStringLiteral("U4"));
    EXPECT_EQ(readFileBytes(settingsFile("U4")), before);
}

// A file that is there but cannot be read is neither shown as defaults nor
// written over with this program's keys alone (the sections it does not
// know would go): both say which file and why.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNamedAndNeverWritten) {
    writeSettings("U6", fullFile(QString()));
    const QByteArray before = readFileBytes(settingsFile("U6"));
    {
        const Unreadable guard(settingsFile("U6"));
        ASSERT_TRUE(guard.held());
        menu* w = start({QStringLiteral("U6")});
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(settingsFile("U6"))) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("לא ניתן לקרוא"))) << boxes[0].text.toStdString();
        EXPECT_TRUE(w->txt_host->text().isEmpty()) << "nothing was loaded";

        boxes.clear();
        type(w->txt_host, QStringLiteral("hostD"));
        type(w->txt_port, QStringLiteral("7002"));
        input_answers.push_back(QStringLiteral("U6"));
        w->f_save_as->trigger();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(settingsFile("U6"))) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("לא נשמר"))) << boxes[0].text.toStdString();
        EXPECT_EQ(w->windowTitle(), station::title_prefix());
    }
    EXPECT_EQ(readFileBytes(settingsFile("U6")), before);
}

// Leaving with a change not saved asks first, No the default: No leaves it
// unsaved, Cancel stays, Yes saves; a save says on the status line that it
// saved; leaving with nothing changed asks nothing.
TEST_F(SettingsFileTest, LeavingWithAnUnsavedChangeAsksAndASaveSaysSo) {
    writeSettings("U7", fullFile(QString()));
    const QByteArray before = readFileBytes(settingsFile("U7"));
    menu* w = start({QStringLiteral("U7")});
    w->f_exit->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << "nothing changed, nothing asked";

    w = start({QStringLiteral("U7")});
    type(w->txt_host, QStringLiteral("hostE"));
    answers = {msgbox::Cancel};
    w->f_exit->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].style & 0xF, int(msgbox::YesNoCancel));
    EXPECT_TRUE(boxes[0].style & msgbox::DefaultButton2) << "No is the default";
    EXPECT_TRUE(w->isVisible()) << "Cancel stays";
    EXPECT_EQ(readFileBytes(settingsFile("U7")), before);

    answers = {msgbox::No};
    w->f_exit->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(readFileBytes(settingsFile("U7")), before) << "No leaves the file as it was";

    w = start({QStringLiteral("U7")});
    boxes.clear();
    type(w->txt_host, QStringLiteral("hostF"));
    answers = {msgbox::Yes};
    w->f_exit->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(profile::readString("UserDefine", "Host", QString(), settingsFile("U7")), QStringLiteral("hostF"));

    w = start({QStringLiteral("U7")});
    type(w->txt_port, QStringLiteral("7003"));
    w->f_save->trigger();
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(settingsFile("U7")))
        << w->statusBar()->currentMessage().toStdString();
    boxes.clear();
    w->f_exit->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << "saved, nothing asked";
}

TEST_F(SettingsFileTest, NamesThatCannotNameAFileAreRefusedTouchingNoFile) {
    for (const char* name : {"../x", "a/b", "u]1"}) {
        SCOPED_TRACE(name);
        boxes.clear();
        menu* w = start({QString::fromUtf8(name)});
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(name)));
        type(w->txt_host, QStringLiteral("h"));
        type(w->txt_port, QStringLiteral("1"));
        input_answers.push_back(QString::fromUtf8(name));
        w->f_save_as->trigger();
        EXPECT_EQ(boxes.size(), 2);
        EXPECT_TRUE(w->txt_user->text().isEmpty());
    }
    // Opened from a path whose name part is refused.
    writeFileBytes(folders.temp() + QStringLiteral("u]1_details.ini"), "[UserDefine]\r\nHost=evil\r\n");
    boxes.clear();
    dialog_answers.push_back(chosen(folders.temp() + QStringLiteral("u]1_details.ini")));
    window->f_open->trigger();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_NE(window->txt_host->text(), QStringLiteral("evil"));
    EXPECT_FALSE(QDir(folders.program()).exists(QStringLiteral("veltra_ws")));
    EXPECT_FALSE(QFile::exists(folders.program() + QStringLiteral("x_details.ini")));
}

TEST_F(SettingsFileTest, ACharacterTheFileCannotHoldStopsTheSave) {
    menu* w = start({QStringLiteral("U6")});
    type(w->txt_host, QStringLiteral("hostA"));
    type(w->txt_port, QStringLiteral("7001"));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    type(w->txtMailSubject, QStringLiteral("דוח €5 ☺"));
    input_answers.push_back(QStringLiteral("U6"));
    w->f_save->trigger();
    EXPECT_FALSE(QFile::exists(settingsFile("U6")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("☺"))) << boxes[0].text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->txtMailSubject);

    // The code page's own signs are written as they are.
    boxes.clear();
    type(w->txtMailSubject, QStringLiteral("נושא €5"));
    input_answers.push_back(QStringLiteral("U6"));
    w->f_save->trigger();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(readFileBytes(settingsFile("U6")).contains("Subject=\xF0\xE5\xF9\xE0 \x80" "5\r\n"));
}

TEST_F(SettingsFileTest, DeleteAllDeletesEveryUsersSettingsAndKeepsTheKey) {
    for (const char* name : {"a1", "b2", "c3"})
        writeSettings(QString::fromLatin1(name), {"[UserDefine]", "Host=h", "Port=1"});
    // The key of the installation's passwords is no user's settings.
    ASSERT_TRUE(security::encrypt(QStringLiteral("x"), settingsFolder()));
    menu* w = start({QStringLiteral("a1")});
    answers = {msgbox::Ok};
    w->f_del_details->trigger();
    ASSERT_EQ(boxes.size(), 1) << "the question, and nothing left to name";
    EXPECT_EQ(boxes[0].title, QStringLiteral("אזהרה"));
    EXPECT_EQ(boxes[0].style & 0xFF, msgbox::OkCancel | msgbox::Question);
    for (const char* name : {"a1", "b2", "c3"})
        EXPECT_FALSE(QFile::exists(settingsFile(name))) << name;
    EXPECT_TRUE(QFile::exists(security::keyFilePath(settingsFolder())));
    // The window still shows the last file, and Save writes it again.
    EXPECT_EQ(w->txt_host->text(), QStringLiteral("h"));
    w->f_save->trigger();
    EXPECT_TRUE(QFile::exists(settingsFile("a1")));

    // Cancelled, nothing goes.
    boxes.clear();
    answers = {msgbox::Cancel};
    w->f_del_details->trigger();
    EXPECT_TRUE(QFile::exists(settingsFile("a1")));
}

TEST_F(SettingsFileTest, DeleteAllTriesEachFileOnceAndNamesTheOnesLeft) {
    for (const char* name : {"a1", "b2", "c3"})
        writeSettings(QString::fromLatin1(name), {"[UserDefine]", "Host=h", "Port=1"});
    menu* w = start({QStringLiteral("a1")});
    answers = {msgbox::Ok};
    {
        // b2 cannot be deleted: only the system's administrator can keep
        // one file of a folder from it.
        const Unchangeable kept(settingsFile("b2"));
        if (!kept.held() || ::geteuid() != 0)
            GTEST_SKIP() << "one file of a folder cannot be kept from deleting here";
        w->f_del_details->trigger();
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("b2_details.ini")));
    EXPECT_FALSE(boxes[1].text.contains(QStringLiteral("a1_details.ini")));
    EXPECT_FALSE(QFile::exists(settingsFile("a1")));
    EXPECT_FALSE(QFile::exists(settingsFile("c3")));
    EXPECT_TRUE(QFile::exists(settingsFile("b2")));
}

TEST_F(SettingsFileTest, ClearingTheEntriesRecordDeletesOnlyThatFile) {
    writeSettings("a1", {"[UserDefine]", "Host=h"});
    writeFileBytes(settingsFolder() + QStringLiteral("/veltra_enter.Z2U"), "1    000  ");
    menu* w = start();
    w->f_enters->trigger();
    EXPECT_FALSE(QFile::exists(settingsFolder() + QStringLiteral("/veltra_enter.Z2U")));
    EXPECT_TRUE(QFile::exists(settingsFile("a1")));
    w->f_enters->trigger();
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::testing
