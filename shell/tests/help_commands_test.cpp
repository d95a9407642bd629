// The help menu: the web pages at the installation's addresses (the entry's
// run parameter percent-encoded), the local help and its fallback folder,
// the release notes, the about box with the program's version, the
// help-desk form opened on the kind of problem that fits what is open, and
// an entry's help code taken from the menu tree.

#include "tree_test_support.h"

#include "GetGlobalsModule.h"
#include "directory_user.h"
#include "frmServiceRequests.h"
#include "frm_about.h"
#include "frm_buffer.h"

#include "object_factory/object_factory.h"
#include "office/desktop_opener.h"
#include "profile/profile_file.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace veltra::testing {
namespace {

// The about box as the help menu drives it.
class RecordingAbout : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString num_version MEMBER num_version)
    Q_PROPERTY(QString app_name MEMBER app_name)
public:
    // Exposed as properties, like the invokable method below, so that a caller holding a plain
    // QObject can reach them by name through the meta-object.
    QString num_version;
    QString app_name;
    // Static because the factory makes a new object for every creation and the test never sees it;
    // the list outlives the object, and SetUp has to clear it between tests.
    static inline QStringList shown;
    Q_INVOKABLE void show_frm_about() { shown << num_version + QLatin1Char('|') + app_name; }
};

const QString kHelpBase = QStringLiteral("https://help.example.test/veltra");

// Web addresses are written to the installation's settings and the desktop opener is replaced by a
// recorder, so a command's result is the address it asked to open and no browser starts.
class HelpCommandsTest : public TreeTest {
protected:
    QList<QUrl> opened;

    void SetUp() override {
        TreeTest::SetUp();
        QDir().mkpath(station_settings_folder());
        profile::writeString(QStringLiteral("WebAddresses"), QStringLiteral("WebHelp"), kHelpBase,
                             installation_settings_path());
        profile::writeString(QStringLiteral("WebAddresses"), QStringLiteral("Documentation"),
                             QStringLiteral("https://docs.example.test/files"), installation_settings_path());
        profile::writeString(QStringLiteral("WebAddresses"), QStringLiteral("Support"),
                             QStringLiteral("https://support.example.test/contact"), installation_settings_path());
        // Returning true reports the address as opened, so the commands follow their success path.
        desktop::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        RecordingAbout::shown.clear();
    }
    void TearDown() override {
        // The opener holds this fixture's pointer and must be taken out before the fixture goes.
        desktop::setOpener({});
        // A test may have left RecordingAbout registered under this name, and the factory is not
        // part of the fixture.
        ObjectFactory::unregisterClass(QStringLiteral("InfoSheet.tipul_open_frm"));
        // The help-desk form is not modal and is still open when its tests end, so it is deleted
        // here, before the base class takes down the rest.
        if (frmServiceRequests* form = frmServiceRequests::loaded())
            delete form;
        TreeTest::TearDown();
    }
    // Compares the encoded form, because QUrl's readable form may turn escapes such as %20 back
    // into characters. Gives an empty string while nothing has been opened.
    QString lastOpened() const { return opened.isEmpty() ? QString() : QString::fromLatin1(opened.last().toEncoded()); }
    static void writeFile(const QString& path) {
        // Missing parent folders are made first, as QFile does not create them. A failed ASSERT
        // leaves only this helper, not the test that called it, and the single byte written is
        // enough because only the file's presence counts.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
};

TEST_F(HelpCommandsTest, TheWebHelpOpensTheEntrysPageWithItsParameterEncoded) {
    main->show();
    // Entry "000" and an empty entry both open the base page and drop the parameter. For a real
    // entry the parameter is trimmed, so " 12 " gives action=12, and then encoded, so "x#y/z?"
    // gives x%23y%2Fz%3F; left bare, the # would begin a fragment and cut the address there.
    const struct {
        const char* entry;
        const char* parameter;
        QString address;
    } cases[] = {
        {"000", "12", kHelpBase},
        {"", "12", kHelpBase},
        {"123", " 12 ", kHelpBase + QStringLiteral("/DochFormats.aspx?action=12")},
        {"123", "a b&c", kHelpBase + QStringLiteral("/DochFormats.aspx?action=a%20b%26c")},
        {"123", "x#y/z?", kHelpBase + QStringLiteral("/DochFormats.aspx?action=x%23y%2Fz%3F")},
    };
    for (const auto& c : cases) {
        // Entry and parameter are read at the moment of the click, so both are set before the
        // trigger.
        sessionState().curr_knisa = QString::fromLatin1(c.entry);
        sessionState().run_program_parm = QString::fromLatin1(c.parameter);
        item("f_web_help")->trigger();
        EXPECT_EQ(lastOpened(), c.address) << c.entry << " '" << c.parameter << "'";
    }
    // These two open their own configured addresses as they stand, although the last case's entry
    // and parameter are still set.
    item("f_download_help_files")->trigger();
    EXPECT_EQ(lastOpened(), QStringLiteral("https://docs.example.test/files"));
    item("f_GoToTovrelWeb")->trigger();
    EXPECT_EQ(lastOpened(), QStringLiteral("https://support.example.test/contact"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HelpCommandsTest, TheLocalHelpBesideTheProgramElseInTheHelpFolder) {
    main->show();
    const QString relative = QStringLiteral("Veltra_Help/help_files/Z2U.htm");
    const QString station = folders.temp() + QStringLiteral("station_help/");
    stationSettings().g_help_path = station;

    // None installed: message 11.
    item("f_help_tecnic")->trigger();
    // Asserted, since the next lines read boxes[0].
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("לא הותקנו קבצי עזרה"));
    // Right-to-left adds 1572864 to the style: 64 + 1572864 = 1572928.
    EXPECT_EQ(boxes[0].style, foundationState().sw_rtl ? 1572928 : 64);
    EXPECT_TRUE(opened.isEmpty());

    writeFile(station + relative);
    item("f_help_tecnic")->trigger();
    // value(0) gives an empty address if nothing was opened, so a failure is reported instead of
    // ending the run.
    EXPECT_EQ(opened.value(0), QUrl::fromLocalFile(station + relative));

    // Beside the program it wins, whatever the station says.
    writeFile(folders.program() + relative);
    stationSettings().g_help_path = QStringLiteral("/no/such/folder");
    item("f_help_tecnic")->trigger();
    EXPECT_EQ(opened.value(1), QUrl::fromLocalFile(folders.program() + relative));
    // Still the one box from the first trigger: neither of the later two complained.
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(HelpCommandsTest, TheReleaseNotesBesideTheProgram) {
    main->show();
    writeFile(folders.program() + QStringLiteral("ReadMe.pdf"));
    item("f_Improv")->trigger();
    EXPECT_EQ(opened.value(0), QUrl::fromLocalFile(folders.program() + QStringLiteral("ReadMe.pdf")));
}

TEST_F(HelpCommandsTest, TheAboutBoxShowsTheProgramsVersion) {
    main->show();
    // A station without the about box.
    ObjectFactory::unregisterClass(QStringLiteral("InfoSheet.tipul_open_frm"));
    // With no class under the name there is nothing to create; the command reports it in the
    // status text and opens no box.
    item("f_about")->trigger();
    EXPECT_TRUE(RecordingAbout::shown.isEmpty()) << "no about box installed: nothing shown";
    EXPECT_EQ(main->Status_Msg_text->text(), QStringLiteral("התוכנה לא מותקנת, הפעולה הופסקה - INFOCARD"));

    ObjectFactory::registerClass(QStringLiteral("InfoSheet.tipul_open_frm"), [] { return new RecordingAbout; });
    item("f_about")->trigger();
    // The client's version is 1.0.0.
    EXPECT_EQ(RecordingAbout::shown, QStringList{QStringLiteral("Version 1.0.0|Veltra Plus")});
}

TEST_F(HelpCommandsTest, TheAboutBoxOfTheProgramShowsItsNameAndVersion) {
    main->show();
    QStringList seen;
    // Registered before the trigger, because a modal dialog holds up the trigger until it is
    // closed. The callback reads the texts while the box is open and then closes it through its
    // own OK button.
    onNextModalDialog([&](QDialog* shown) {
        if (auto* box = qobject_cast<info_sheet::frm_about*>(shown)) {
            seen << box->windowTitle() << box->lblTitle->text() << box->lblVersion->text();
            QTest::mouseClick(box->cmdOK, Qt::LeftButton);
        }
        // Reached with the dialog still visible when OK did not close it or when it is some other
        // dialog; closing it here lets the trigger return, so the test fails and does not hang.
        if (shown->isVisible()) {
            ADD_FAILURE() << "the box stayed open";
            shown->done(0);
        }
    });
    item("f_about")->trigger();
    // The client's version is 1.0.0.
    EXPECT_EQ(seen, (QStringList{"About veltra Plus", "Veltra Plus", "Version 1.0.0"}));
    // An empty status text shows that the box came up and the "not installed" path was not taken.
    EXPECT_TRUE(main->Status_Msg_text->text().isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(errorRecords().isEmpty());
}

TEST_F(HelpCommandsTest, TheHelpDeskFormOnTheMenuTree) {
    loadTree();
    // With "000" current on the tree the form opens on kind 0 and leaves the entry field empty.
    sessionState().curr_knisa = QStringLiteral("000");
    item("MenuServiceRequest")->trigger();
    frmServiceRequests* form = frmServiceRequests::loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->cmbSug->currentData().toInt(), 0);
    EXPECT_TRUE(form->txtKnisa->text().isEmpty());
}

TEST_F(HelpCommandsTest, TheHelpDeskFormOnAnInputScreen) {
    loadTree();
    // The tree is hidden so that the input screen is what the command finds; the kind becomes 2
    // and the entry's code is filled in.
    tree->hide();
    sessionState().curr_knisa = QStringLiteral("123");
    openScreen(yesRecord(1));
    item("MenuServiceRequest")->trigger();
    frmServiceRequests* form = frmServiceRequests::loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cmbSug->currentData().toInt(), 2);
    EXPECT_EQ(form->txtKnisa->text(), QStringLiteral("123"));
}

TEST_F(HelpCommandsTest, AnEntrysHelpCodeComesFromTheTreesCurrentCell) {
    loadTree();
    openScreen(yesRecord(1));
    // Differs from the code in the tree's row, so a result of 121 can only have come from the
    // current cell.
    sessionState().curr_knisa = QStringLiteral("999");
    tree->flex_tree->setRow(2); // entry 121
    tree->flex_tree->setCol(0);
    item("f_help_knisa")->trigger();
    EXPECT_EQ(sessionState().g_help_kod_knisa, QStringLiteral("121"));
    // No help page of that code is installed: message 29.
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("121")));

    // The general help sets the code to "0", although the tree's current row is still 121.
    item("f_help_veltra")->trigger();
    EXPECT_EQ(sessionState().g_help_kod_knisa, QStringLiteral("0"));
}

TEST_F(HelpCommandsTest, TheFaultWindowIsShownBesideTheMainWindow) {
    main->show();
    // The item starts disabled, and Qt ignores a trigger on an action that was explicitly
    // disabled.
    item("f_buffer")->setEnabled(true);
    item("f_buffer")->trigger();
    frm_buffer* fault = frm_buffer::loaded();
    ASSERT_NE(fault, nullptr);
    EXPECT_TRUE(fault->isVisible());
    EXPECT_FALSE(fault->isModal());
    // As a child of the main window it is destroyed together with it.
    EXPECT_EQ(fault->parentWidget(), main.get()) << "it goes with the main window";
}

} // namespace
} // namespace veltra::testing

#include "help_commands_test.moc"
