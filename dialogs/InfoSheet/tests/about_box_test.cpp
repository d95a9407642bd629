// The about box's buttons and addresses: System Info starts the program
// the machine's registry store names for it, through the process layer,
// or says there is none; the support addresses are the installation's
// settings, and a click hands them to the desktop opener.

#include "frm_about.h"
#include "mdl_frm_about.h"
#include "tipul_open_frm.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "geometry/twips.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "office/desktop_opener.h"
#include "registry/registry_store.h"
#include "testing/interface_language.h"
#include "testing/test_support.h"
#include "testing/text_room.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veltra::info_sheet {
namespace {

// Gives each test scratch folders and a registry store of its own, and records each message box as
// its style number, a bar and its text.
class AboutBox : public ::testing::Test {
protected:
    testing::ScratchFolders folders;
    QString store;
    QStringList boxes;

    void SetUp() override {
        store = folders.path(QStringLiteral("registry.ini"));
        // Set before anything reads the registry, so that the box looks only into the test's
        // store.
        registry::setStorePath(store);
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes << QString::number(r.style) + QStringLiteral("|") + r.text;
            // Answers in place of the user, so that a message does not hold up the test.
            return int(msgbox::Ok);
        });
        // The factory can create the class by name only after this, and showAbout depends on it.
        register_InfoSheet();
    }
    // Store path, opener and environment variable belong to the whole process; each is put back so
    // that the next test does not inherit it.
    void TearDown() override {
        registry::setStorePath(QString());
        desktop::setOpener({});
        qunsetenv("VELTRA_LAUNCH_RECORD");
    }

    // Encoded with the code page the store is read in, which matters for the Hebrew value in one
    // of the tests.
    void writeStore(const QString& text) { testing::writeFileBytes(store, codepage::encode(text)); }

    // The client's calls, then work in the shown box, which closes it.
    void showAbout(const std::function<void(frm_about*)>& work) {
        const std::unique_ptr<QObject> about(ObjectFactory::create(QStringLiteral("InfoSheet.tipul_open_frm")));
        ASSERT_NE(about, nullptr);
        // Name and version are set before the box is shown, in the order a client would do it; the
        // texts test looks for them in the labels.
        about->setProperty("num_version", QStringLiteral("Version 10.2.93"));
        about->setProperty("app_name", QStringLiteral("Veltra Plus"));
        bool shown = false;
        // Must be arranged before the box is opened, because the call that shows it returns only
        // when the box has closed.
        testing::onNextModalDialog([&](QDialog* dialog) {
            auto* box = qobject_cast<frm_about*>(dialog);
            // Some other dialog is closed at once, so the test fails on shown below and does not
            // hang.
            if (!box) {
                dialog->close();
                return;
            }
            shown = true;
            work(box);
            // Closes the box after the work. Without it the modal call would not return.
            box->cmdOK->click();
        });
        QMetaObject::invokeMethod(about.get(), "show_frm_about");
        // Catches the case where no box came up and the checks inside work did not run at all.
        EXPECT_TRUE(shown);
    }
};

TEST_F(AboutBox, TheSheetsOwnCaptionSizeAndLine) {
    showAbout([](frm_about* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("About veltra Plus"));
        // At 15 twips to the pixel, 5610 / 15 = 374 and 3975 / 15 = 265.
        EXPECT_EQ(box->size(), QSize(374, 265)) << "5610 by 3975 twips";
        // Line1[1] is the grey line, which lies on the design position itself; the white one is a
        // pixel lower. The width is 353 - 16 = 337.
        EXPECT_EQ(box->Line1[1]->geometry(), QRect(16, 160, 337, 1)) << "(240, 2400) to (5295, 2400)";
        // A picture of another size would be repeated or cut off by the window's brush.
        EXPECT_EQ(box->backgroundPicture().size(), box->size());
        EXPECT_FALSE(box->picIcon->pixmap().isNull());
        EXPECT_EQ(box->picIcon->pos(), QPoint(16, 16)) << "top left";
        EXPECT_EQ(box->cmdSysInfo->text(), QStringLiteral("&System Info..."));
    });
}

// The box in each interface language: the program's name, version and
// description, a notice of its own, no design placeholder, every text whole
// in its control, and the English interface without Hebrew.
TEST_F(AboutBox, WholeTextsInBothLanguages) {
    for (const char* name : {"hebrew", "english"}) {
        // Lives for one pass of the loop, so the box of that pass is built and checked in this
        // language.
        const testing::InterfaceLanguage language(QString::fromLatin1(name));
        showAbout([&](frm_about* box) {
            // An empty list means that no text is wider than its control; on failure the
            // comparison prints the ones that are.
            EXPECT_EQ(testing::textsWiderThanTheirRoom(*box), QStringList()) << name;
            EXPECT_EQ(box->lblTitle->text(), QStringLiteral("Veltra Plus"));
            EXPECT_EQ(box->lblVersion->text(), QStringLiteral("Version 10.2.93"));
            // These two labels get their text from the box itself and not from the client, so a
            // design placeholder could remain in them.
            for (const QLabel* label : {box->lblDescription, box->lblDisclaimer})
                EXPECT_FALSE(label->text().contains(QStringLiteral("...")) ||
                             label->text() == QStringLiteral("App Description"))
                    << name << " " << label->text().toStdString();
            // Wrapped for a comparison by content; two plain char pointers would be compared by
            // address.
            if (QLatin1String(name) == QLatin1String("english")) {
                EXPECT_EQ(testing::hebrewCaptions(*box), QStringList());
                EXPECT_EQ(box->lblDescription->text(),
                          QStringLiteral("The desktop client of the Veltra business system: its windows, reports and queries."));
            }
        });
    }
}

TEST_F(AboutBox, SystemInfoStartsTheProgramTheStoreNames) {
    // A program that notes how it was started, so the test can see a real launch from outside.
    const QString recorder = testing::launchRecorderProgram();
    const QString toolsFolder = folders.path(QStringLiteral("msinfo"));
    ASSERT_TRUE(QDir().mkpath(toolsFolder));
    // Copied under the file name that StartSysInfo appends to the folder, so the lookup through
    // the second key finds it.
    ASSERT_TRUE(QFile::copy(recorder, toolsFolder + QStringLiteral("/MSINFO32.EXE")));
    // The leading 0 is the box's style as the fixture records it, the one with just an OK button.
    const QString unavailable = QStringLiteral("0|System Information Is Unavailable At This Time");
    const QString pathKey = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n");
    const QString locationKey = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n");
    const struct {
        const char* what;
        QString store;
        // The cases cover both keys with a program that starts and one that does not, a key
        // without its value, and a store with nothing in it.
        bool starts;
    } cases[] = {
        {"an empty store", QString(), false},
        {"PATH names the program", pathKey + QStringLiteral("PATH=") + recorder + QStringLiteral("\r\n"), true},
        {"PATH names a missing file", pathKey + QStringLiteral("PATH=") + folders.path(QStringLiteral("none")) + QStringLiteral("\r\n"), false},
        {"the key without PATH", pathKey + QStringLiteral("Other=") + recorder + QStringLiteral("\r\n"), false},
        {"the tools folder holds it", locationKey + QStringLiteral("MSINFO=") + toolsFolder + QStringLiteral("\r\n"), true},
        {"the tools folder lacks it", locationKey + QStringLiteral("MSINFO=") + folders.path(QStringLiteral("none")) + QStringLiteral("\r\n"), false},
    };
    int run = 0;
    for (const auto& c : cases) {
        writeStore(c.store);
        boxes.clear();
        // A new file for each case, launch1 to launch6, so that the record of an earlier start
        // cannot be taken for this one.
        const QString record = folders.path(QStringLiteral("launch%1").arg(++run));
        qputenv("VELTRA_LAUNCH_RECORD", record.toLocal8Bit());
        // Compared with the count before the click and not with zero, so that keys opened
        // elsewhere do not matter.
        const int keysOpen = registry::openKeyCount();
        showAbout([&](frm_about* box) { QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton); });
        // Holds for the failing cases too: each key opened on the way must be closed again.
        EXPECT_EQ(registry::openKeyCount(), keysOpen) << c.what;
        if (c.starts) {
            EXPECT_TRUE(boxes.isEmpty()) << c.what;
            // The program runs detached, so its record may appear after the box has closed and has
            // to be waited for.
            const auto started = testing::waitForLaunchRecord(record);
            ASSERT_TRUE(started.has_value()) << c.what;
            EXPECT_EQ(started->arguments, QStringList()) << c.what;
        } else {
            // Exactly one message, also where a key was found but its program could not be
            // started.
            EXPECT_EQ(boxes, QStringList{unavailable}) << c.what;
            // The message alone does not prove that nothing ran, so the record is awaited here as
            // well, with a limit of 300.
            EXPECT_FALSE(testing::waitForLaunchRecord(record, 300).has_value()) << c.what;
        }
    }
}

TEST_F(AboutBox, GetKeyValueReadsAStringValueAndClosesTheKey) {
    writeStore(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltra]\r\nName=שלום\r\n"));
    const int keysOpen = registry::openKeyCount();
    QString text = QStringLiteral("old");
    // Asked for as "name" though stored as "Name": the lookup of a value must not depend on case.
    EXPECT_TRUE(mdl_frm_about::GetKeyValue(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Veltra"),
                                           QStringLiteral("name"), text));
    EXPECT_EQ(text, QStringLiteral("שלום"));
    // Here the key exists and only the value is missing, so the key has been opened and must still
    // be closed.
    EXPECT_FALSE(mdl_frm_about::GetKeyValue(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Veltra"),
                                            QStringLiteral("Missing"), text));
    EXPECT_EQ(text, QString());
    // Filled again, because the call before has emptied it; otherwise the next check could not
    // show that a missing key clears the text as well.
    text = QStringLiteral("old");
    EXPECT_FALSE(mdl_frm_about::GetKeyValue(registry::kLocalMachine, QStringLiteral("SOFTWARE\\Other"),
                                            QStringLiteral("Name"), text));
    EXPECT_EQ(text, QString());
    // One count for all three lookups: the one that succeeds, the missing value and the missing
    // key.
    EXPECT_EQ(registry::openKeyCount(), keysOpen);
}

TEST_F(AboutBox, TheAddressesAreTheInstallationsAndAClickOpensThem) {
    const QString settings = folders.program() + QStringLiteral("veltra_ws/");
    // The folder must exist before the file is written, and both before the box is built, since
    // the labels read the settings in its constructor.
    ASSERT_TRUE(QDir().mkpath(settings));
    testing::writeFileBytes(settings + QStringLiteral("installation.ini"),
                            codepage::encode(QStringLiteral("[Support]\r\nMailbox=support@veltra.co.il\r\n"
                                                            "[WebAddresses]\r\nSupport=https://www.veltra.co.il/support\r\n")));
    // Runs once with an opener that succeeds and once with one that refuses; both passes expect
    // the same requests and no message.
    for (const bool opens : {true, false}) {
        QStringList opened;
        desktop::setOpener([&](const QUrl& url) {
            // Noted before the answer is given, so a refused request is counted too.
            opened << url.toString();
            return opens;
        });
        showAbout([&](frm_about* box) {
            EXPECT_EQ(box->lbl_mail->text(), QStringLiteral("support@veltra.co.il"));
            EXPECT_EQ(box->lbl_mail->toolTip(), QStringLiteral("כתוב לנו"));
            // 0x00008000 has its middle byte set, which is green; the web address's 0x00FF0000 is
            // blue, as the highest colour byte stands for blue.
            EXPECT_EQ(box->lbl_mail->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
            EXPECT_TRUE(box->lbl_mail->font().underline());
            EXPECT_EQ(box->lbl_mail->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(box->lbl_address->text(), QStringLiteral("https://www.veltra.co.il/support"));
            EXPECT_EQ(box->lbl_address->toolTip(), QStringLiteral("דף הבית שלנו"));
            EXPECT_EQ(box->lbl_address->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
            EXPECT_FALSE(box->Image1->pixmap().isNull());
            EXPECT_FALSE(box->Image2->pixmap().isNull());
            // Sent to the labels as real mouse events, so the form's event filter is tested along
            // with the handlers.
            QTest::mouseClick(box->lbl_mail, Qt::LeftButton);
            QTest::mouseClick(box->lbl_address, Qt::LeftButton);
            // Opening an address must not end the dialog; only showAbout's press of OK does that
            // afterwards.
            EXPECT_TRUE(box->isVisible()) << "the box stays";
        });
        // The mail address gains its "mailto:" in the click handler, while the web address is
        // handed on as it stands in the settings.
        EXPECT_EQ(opened, (QStringList{"mailto:support@veltra.co.il", "https://www.veltra.co.il/support"}))
            << (opens ? "opened" : "failing opener");
        EXPECT_TRUE(boxes.isEmpty()) << "a failing opener shows nothing";
    }
}

} // namespace
} // namespace veltra::info_sheet
