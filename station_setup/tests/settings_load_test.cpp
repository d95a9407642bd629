// Start-up, the command line and loading a file into the window.

#include "station_setup_test_support.h"

#include "profile/profile_file.h"
#include "security/security.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTabBar>

namespace veltra::testing {
namespace {

using station::menu;

class SettingsLoadTest : public SettingsProgramTest {};

TEST_F(SettingsLoadTest, TheCommandLineNamesTheFileAndItsFolder) {
    const QString other = folders.temp() + QStringLiteral("install/veltra_WS");
    const QString lower = folders.temp() + QStringLiteral("second/veltra_ws");
    QDir().mkpath(other);
    QDir().mkpath(lower);
    const struct {
        const char* what;
        QStringList arguments;
        QString folder;
    } cases[] = {
        {"no base folder", {"n1"}, settingsFolder()},
        {"a folder ending in veltra_WS: its parent", {"n1", other}, folders.temp() + "install/veltra_ws"},
        {"a folder ending in veltra_ws: below it", {"n1", lower}, lower + "/veltra_ws"},
        {"a folder that does not exist: the program's", {"n1", folders.temp() + "none"}, settingsFolder()},
        {"a name with blanks around", {"  n1 "}, settingsFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(c.folder + "/n1_details.ini", "[UserDefine]\r\nHost=" + QByteArray(c.what) + "\r\n");
        menu* w = start(c.arguments);
        EXPECT_EQ(w->get_settings_folder(), c.folder);
        EXPECT_EQ(w->txt_host->text(), QString::fromUtf8(c.what));
        EXPECT_EQ(w->txt_user->text(), QStringLiteral("n1"));
        EXPECT_EQ(w->windowTitle(), station::title_prefix() + c.folder + "/n1_details.ini");
        QFile::remove(c.folder + "/n1_details.ini");
    }
    // A base folder with a blank in its name is one argument.
    const QString spaced = folders.temp() + QStringLiteral("my base");
    QDir().mkpath(spaced);
    writeFileBytes(spaced + "/veltra_ws/n2_details.ini", "[UserDefine]\r\nHost=spaced\r\n");
    EXPECT_EQ(start({"n2", spaced})->txt_host->text(), QStringLiteral("spaced"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("\n").toStdString();
}

TEST_F(SettingsLoadTest, WithoutArgumentsTheWindowShowsTheStartUpValues) {
    menu* w = start();
    EXPECT_EQ(w->windowTitle(), station::title_prefix());
    EXPECT_EQ(w->opt_db->held, 1);
    EXPECT_TRUE(w->SSTab1->isTabVisible(8));
    EXPECT_EQ(w->opt_excel_des->held, 1);
    EXPECT_EQ(w->opt_font_grid->held, 1);
    EXPECT_FALSE(w->opt_stretch->button(0)->isEnabled());
    EXPECT_EQ(w->FastFindBy->currentText(), QStringLiteral("מפתח/תאור"));
    EXPECT_EQ(w->cmbSignTypes->currentText(), QStringLiteral("No"));
    EXPECT_TRUE(w->opt_font_grid->isHidden());
    EXPECT_FALSE(w->opt_SendKey->isHidden());
    EXPECT_EQ(w->SSTab1->count(), 10);
}

TEST_F(SettingsLoadTest, ValuesAndTheirReadingRules) {
    const struct {
        const char* what;
        QStringList lines;
        std::function<QString(menu*)> shown;
        QString expected;
    } cases[] = {
        {"only host and port: Informix",
         {},
         [](menu* w) {
             return QString::number(w->opt_db->held) + QString::number(w->SSTab1->isTabVisible(8)) +
                    QString::number(w->opt_excel_des->held) + QString::number(w->opt_SendKey->held) +
                    QString::number(w->opt_SendLeftKey->held);
         },
         "00011"},
        {"no WsUrl: from the trimmed host",
         {},
         [](menu* w) { return w->FastFindWsUrl->text(); },
         "http://hostA:91/service.asmx"},
        {"GatewayPort letters", {"[Email]", "GatewayPort=abc"}, [](menu* w) { return w->txt_ServerPort->text(); }, "25"},
        {"GatewayPort empty", {"[Email]", "GatewayPort="}, [](menu* w) { return w->txt_ServerPort->text(); }, "25"},
        {"continuous distribution shows 30",
         {"[Email]", "DistributionOption=0", "DistributeStandbyTime=90"},
         [](menu* w) { return w->txtStandbyTime->text(); },
         "30"},
        {"distribution with pauses",
         {"[Email]", "DistributionOption=1", "DistributeStandbyTime=90", "NumberOfPagesToDistribute=4"},
         [](menu* w) { return w->txtStandbyTime->text() + "/" + w->txtNumberOfPages->text() +
                              QString::number(!w->txtStandbyTime->isHidden()); },
         "90/41"},
        {"ComNum 7", {"[ComExit]", "ComNum=7"}, [](menu* w) { return w->combo_modem_com->currentText(); }, "COM7"},
        {"300 characters", {"[Email]", "MyMail=" + QString(300, 'm')}, [](menu* w) { return QString::number(w->txt_my_email->text().size()); }, "254"},
        {"SignPdfType 2 keeps the list", {"[Pdf]", "SignPdfType=2"}, [](menu* w) { return w->cmbSignTypes->currentText(); }, "No"},
        {"SignPdfType 1", {"[Pdf]", "SignPdfType=1"}, [](menu* w) { return w->cmbSignTypes->currentText(); }, "ComSign"},
        {"stored FindBy and count",
         {"[UserDefine]", "Platform=1", "[FastFind]", "FindBy=eteur", "NumRecordsToGetFromIturit=55"},
         [](menu* w) { return w->FastFindBy->currentText() + "/" + w->txtNumRecordsFromIturit->text(); },
         "תאור אנגלי/55"},
        {"English shows the font lists",
         {"[International]", "Language=English", "FontName=Arial", "FontSize=12"},
         [](menu* w) { return w->cmbLanguage->currentText() + QString::number(!w->cmbFontSize->isHidden()) +
                              w->cmbFontSize->currentText(); },
         "אנגלית112"},
        {"Word transfer 1 asks nothing", {"[General]", "MoveDocToWord=1"}, [](menu* w) { return QString::number(w->opt_MoveDocToWord->held); }, "1"},
        {"a picture that cannot be shown is dropped",
         {"[Design]", "MenuBkrnd=/no/such/picture.jpg"},
         [](menu* w) { return "[" + w->menu_bkrnd_path + "]"; },
         "[]"},
        {"blank Key shows the blank item", {"[Shortcut6]", "Key="}, [](menu* w) { return "[" + w->cmbSc->currentText() + "]"; }, "[ ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        writeSettings("v1", QStringList{"[UserDefine]", "Host=hostA", "Port=7001"} + c.lines);
        menu* w = start({QStringLiteral("v1")});
        EXPECT_EQ(c.shown(w), c.expected);
        EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("\n").toStdString();
    }
}

TEST_F(SettingsLoadTest, AValueItsControlCannotTakeIsNamedAndTheRestLoads) {
    const struct {
        const char* line;
        const char* section;
        const char* key;
        std::function<QString(menu*)> shown;
        QString expected;
    } cases[] = {
        {"WinStyle=9", "Shortcut1", "WinStyle", [](menu* w) { return QString::number(w->cmbWinStyle[0]->currentIndex()); }, "5"},
        {"Platform=4", "UserDefine", "Platform", [](menu* w) { return QString::number(w->opt_db->held); }, "0"},
        {"Background=abc", "Design", "Background", [](menu* w) { return QString::number(w->opt_excel_show->held); }, "0"},
        {"Key=x", "Shortcut6", "Key", [](menu* w) { return "[" + w->cmbSc->currentText() + "]"; }, "[ ]"},
        {"DisplayNegativeNumbers=red", "Design", "DisplayNegativeNumbers", [](menu* w) { return QString::number(w->display_negative_numbers); }, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        boxes.clear();
        QStringList lines{QStringLiteral("[") + c.section + "]", QString::fromLatin1(c.line)};
        if (QString::fromLatin1(c.section) != QLatin1String("UserDefine"))
            lines << "[UserDefine]";
        writeSettings("e1", lines + QStringList{"Host=hostA", "Port=7001", "[Shortcut5]", "ExeBatchFile=/bin/later.bat",
                                                "[FastFind]", "NumRecordsToGetFromIturit=77"});
        menu* w = start({QStringLiteral("e1")});
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains(QString::fromLatin1(c.key))) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].style & 0x70, msgbox::Critical);
        EXPECT_EQ(c.shown(w), c.expected);
        // The keys after it loaded all the same.
        EXPECT_EQ(w->txtBatchExe[4]->text(), QStringLiteral("/bin/later.bat"));
        EXPECT_EQ(w->txtNumRecordsFromIturit->text(), QStringLiteral("77"));
        EXPECT_EQ(w->txt_user->text(), QStringLiteral("e1"));
    }
}

TEST_F(SettingsLoadTest, OpeningAFileElsewhereSavesIntoTheSettingsFolder) {
    const QString elsewhere = folders.temp() + QStringLiteral("other/z9_details.ini");
    writeFileBytes(elsewhere, "[UserDefine]\r\nHost=far\r\nPort=1\r\n");
    menu* w = start();
    dialog_answers.push_back(chosen(elsewhere));
    w->f_open->trigger();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].filter, QStringLiteral("*_details.ini|*_details.ini"));
    EXPECT_EQ(dialogs[0].initialPath, settingsFolder());
    EXPECT_EQ(w->txt_host->text(), QStringLiteral("far"));
    EXPECT_EQ(w->txt_user->text(), QStringLiteral("z9"));
    w->f_save->trigger();
    EXPECT_TRUE(QFile::exists(settingsFile("z9")));
    EXPECT_EQ(readFileBytes(elsewhere), QByteArray("[UserDefine]\r\nHost=far\r\nPort=1\r\n"));

    // Cancelled, nothing changes.
    w->f_open->trigger();
    EXPECT_EQ(w->txt_host->text(), QStringLiteral("far"));
}

TEST_F(SettingsLoadTest, SaveAsWritesTheTrimmedNameAndShowsTheAnswer) {
    menu* w = start();
    type(w->txt_host, QStringLiteral("h"));
    type(w->txt_port, QStringLiteral("1"));
    input_answers.push_back(QStringLiteral("  k7  "));
    w->t_save_as->trigger();
    EXPECT_TRUE(QFile::exists(settingsFile("k7")));
    EXPECT_EQ(w->txt_user->text(), QStringLiteral("  k7  "));
    // An empty answer saves nothing.
    input_answers.push_back(QString());
    w->t_save_as->trigger();
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(SettingsLoadTest, TabZeroReadsFromTheRight) {
    writeSettings("s1", {"[UserDefine]", "Host=hostA", "Port=7001"});
    menu* w = start({QStringLiteral("s1")});
    QApplication::processEvents();
    const QString folder = QString::fromLocal8Bit(qgetenv("VELTRA_BUILD_DIR")) + QStringLiteral("/artifacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/veltra_ws_tab0.png")));
    QTabBar* bar = w->SSTab1->tabBar();
    EXPECT_EQ(bar->tabText(0), QStringLiteral("הגדרת משתמש"));
    // Every tab but the database's (shown only for a database choice) is
    // shown, each to the left of tab 0.
    EXPECT_FALSE(w->SSTab1->isTabVisible(8));
    for (int i = 1; i < bar->count(); ++i) {
        if (i == 8)
            continue;
        EXPECT_TRUE(w->SSTab1->isTabVisible(i)) << i;
        EXPECT_GT(bar->tabRect(0).left(), bar->tabRect(i).left()) << i;
    }
    EXPECT_TRUE(w->windowTitle().endsWith(settingsFile("s1")));
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
}

} // namespace
} // namespace veltra::testing

namespace veltra::testing {
namespace {

// A file opened from another folder holds its password sealed under that
// folder's key: it is opened with that key, and saved into the settings
// folder sealed under this folder's, so that the program and the client
// both read it back.
TEST_F(SettingsLoadTest, ASealedPasswordFromAnotherFolderIsSavedUnderThisFoldersKey) {
    const QString otherFolder = folders.temp() + QStringLiteral("other");
    const std::optional<QString> sealed = security::encrypt(QStringLiteral("s3cret"), otherFolder);
    ASSERT_TRUE(sealed.has_value());
    ASSERT_FALSE(security::decrypt(*sealed, settingsFolder()).has_value()) << "the two folders' keys differ";
    const QString elsewhere = otherFolder + QStringLiteral("/z8_details.ini");
    writeFileBytes(elsewhere, codepage::encode(QStringLiteral("[UserDefine]\r\nHost=far\r\nPort=1\r\n[Email]\r\nGatewayPwd=") +
                                               *sealed + QStringLiteral("\r\n")));
    station::menu* w = start();
    dialog_answers.push_back(chosen(elsewhere));
    w->f_open->trigger();
    EXPECT_EQ(w->txtGatwayPwd->text(), QStringLiteral("s3cret"));
    w->f_save->trigger();
    const QString stored = profile::readString("Email", "GatewayPwd", QString(), settingsFile("z8"));
    EXPECT_NE(stored, QStringLiteral("s3cret")) << "never in the clear";
    EXPECT_EQ(security::decrypt(stored, settingsFolder()), QStringLiteral("s3cret"));

    // Opened again from the settings folder, the program reads it.
    start({QStringLiteral("z8")});
    EXPECT_EQ(window->txtGatwayPwd->text(), QStringLiteral("s3cret"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("\n").toStdString();
}

} // namespace
} // namespace veltra::testing
