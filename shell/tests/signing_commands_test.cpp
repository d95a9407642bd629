/*
 * Drives the commands that switch PDF signing on and off and change its password, then checks the
 * settings in memory, the station file and the marks on the menu. The password window is modal and
 * stops the test's own code, so a test first queues its answer with answerPassword and then runs
 * the command. The queued answer fires inside the window's event loop, types or cancels, and notes
 * what it saw in two fields of the fixture. Reading the settings again with ReadStationSettings
 * shows what came from the file and what lived only in memory.
 */
#include "command_test_support.h"

#include "ElectronicSignatureModule.h"
#include "GetGlobalsModule.h"
#include "foundation_state.h"
#include "frmElectronicSignaturePwd.h"
#include "frm_stop_procees.h"

#include "folders/folders.h"
#include "keyboard/keyboard_layout.h"
#include "security/security.h"
#include "testing/test_support.h"

#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace veltra::testing {
namespace {

class SigningTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        stationSettings().sw_electronic_signature_visible = true;
    }

    // The next password window is answered: the text typed and OK, or
    // Cancel (none). What was open beside it is noted.
    void answerPassword(std::optional<QString> answer) {
        // A zero timer runs at the next turn of the event loop, which is the window's own loop
        // when the command opens one. If none opens, the lambda finds no modal window and returns
        // before counting, so windowsShown stays as it was.
        QTimer::singleShot(0, [this, answer] {
            auto* window = qobject_cast<frmElectronicSignaturePwd*>(QApplication::activeModalWidget());
            if (!window)
                return;
            ++windowsShown;
            stopWindowOpenBeside = IsLoaded(QStringLiteral("frm_stop_procees"));
            if (answer)
                window->txtPwd->setText(*answer);
            (answer ? window->cmdOk : window->cmdCancel)->click();
        });
    }
    void choose(const char* name) {
        item(name)->trigger();
        // The timer has no context object and holds the fixture by plain pointer, so an unused
        // answer must run here, not in a later window or after the fixture is destroyed.
        QCoreApplication::processEvents(); // an answer no window took is spent
    }
    QString stationFile() const { return station_settings_path(sessionState().login_user); }

    int windowsShown = 0;
    bool stopWindowOpenBeside = false;
};

TEST_F(SigningTest, AStoredPasswordSwitchesOnWithoutAsking) {
    stationSettings().g_sign_pdf_password = QStringLiteral("kept");
    // This answer is a trap: a window opened by mistake would take it, raise windowsShown to 1 and
    // be given a different password.
    answerPassword(QStringLiteral("other"));
    choose("f_signThePdf");
    EXPECT_EQ(windowsShown, 0);
    EXPECT_TRUE(stationSettings().sw_sign_pdf_on);
    EXPECT_TRUE(state("f_signThePdf").checked);
    EXPECT_FALSE(state("f_dontSignPdf").checked);
    EXPECT_EQ(state("t_signPdf").picture, QStringLiteral("t_signPdf"));

    // Off keeps the password: on again needs none.
    choose("f_dontSignPdf");
    EXPECT_FALSE(stationSettings().sw_sign_pdf_on);
    EXPECT_TRUE(state("f_dontSignPdf").checked);
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QStringLiteral("kept"));
    answerPassword(QStringLiteral("other"));
    choose("f_signThePdf");
    EXPECT_EQ(windowsShown, 0);
    EXPECT_TRUE(stationSettings().sw_sign_pdf_on);
}

TEST_F(SigningTest, CancellingThePasswordLeavesSigningOff) {
    setElectronicSignaturePicture();
    answerPassword(std::nullopt);
    choose("f_signThePdf");
    EXPECT_EQ(windowsShown, 1);
    EXPECT_FALSE(stationSettings().sw_sign_pdf_on);
    EXPECT_TRUE(state("f_dontSignPdf").checked);
    EXPECT_FALSE(state("f_signThePdf").checked);
    // Passes for a missing file as well as for a file without the entry; the existence test comes
    // first so that a missing file is not read.
    EXPECT_FALSE(QFile::exists(stationFile()) &&
                 !general().ReadFromIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfPassword"), stationFile()).isEmpty());
}

TEST_F(SigningTest, TheSigningButtonAsksAndTheFileKeepsThePasswordSealed) {
    visible_hadpasa(QStringLiteral("כ"), QStringLiteral("prog").leftJustified(20));
    answerPassword(QStringLiteral("signIt22"));
    QTest::mouseClick(button("t_signPdf")->widget(), Qt::LeftButton);
    EXPECT_EQ(windowsShown, 1);
    EXPECT_TRUE(stationSettings().sw_sign_pdf_on);
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QStringLiteral("signIt22"));

    // Both checks on the stored entry are needed: decrypting it with the settings folder must give
    // the typed text, and the raw bytes below must not hold it. The raw search alone would also
    // pass if nothing had been stored.
    const QString stored =
        general().ReadFromIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfPassword"), stationFile());
    EXPECT_EQ(security::decrypt(stored, station_settings_folder()), QStringLiteral("signIt22"));
    QFile file(stationFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("signIt22")) << "never in the clear";
    EXPECT_EQ(general().ReadFromIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfOn"), stationFile()),
              QStringLiteral("True"));

    // The button again switches off.
    QTest::mouseClick(button("t_signPdf")->widget(), Qt::LeftButton);
    EXPECT_FALSE(stationSettings().sw_sign_pdf_on);
    EXPECT_EQ(windowsShown, 1);
}

TEST_F(SigningTest, ChangingThePasswordClosesTheStopWindowFirst) {
    stationSettings().g_sign_pdf_password = QStringLiteral("old");
    // QPointer turns null if closing deletes the window, so the delete at the end suits both a
    // destroyed window and one merely closed.
    QPointer<frm_stop_procees> stop = new frm_stop_procees;
    stop->show();
    answerPassword(QStringLiteral("new1"));
    choose("f_changeSignPdfPwd");
    EXPECT_EQ(windowsShown, 1);
    // The flag starts as false, so it proves something only together with the count of 1 above,
    // which shows that the answer ran and looked.
    EXPECT_FALSE(stopWindowOpenBeside);
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QStringLiteral("new1"));
    EXPECT_FALSE(stationSettings().sw_sign_pdf_on) << "nothing else changes";
    delete stop.data();
}

TEST_F(SigningTest, ABlankAnswerClearsThePasswordForThisRunAndCancelKeepsIt) {
    answerPassword(QStringLiteral("abc"));
    choose("f_changeSignPdfPwd");
    const QString stored =
        general().ReadFromIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfPassword"), stationFile());
    EXPECT_EQ(security::decrypt(stored, station_settings_folder()), QStringLiteral("abc"));
    const QByteArray file = readFileBytes(stationFile());
    EXPECT_FALSE(file.contains("abc")) << "never in the clear";

    answerPassword(QStringLiteral("   "));
    choose("f_changeSignPdfPwd");
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QString());
    EXPECT_EQ(readFileBytes(stationFile()), file) << "blanks are not stored";

    // Differs from both the stored abc and the cleared value, so a cancel that cleared the
    // password or read it back from the file would be noticed.
    stationSettings().g_sign_pdf_password = QStringLiteral("typed");
    answerPassword(std::nullopt);
    choose("f_changeSignPdfPwd");
    EXPECT_EQ(windowsShown, 3);
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QStringLiteral("typed"));
    EXPECT_EQ(readFileBytes(stationFile()), file);

    ASSERT_TRUE(ReadStationSettings(sessionState().login_user));
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QStringLiteral("abc")) << "the stored one comes back";
}

TEST_F(SigningTest, TheChoiceComesBackWhenTheSettingsAreReadAgainWhileTheSignerIsThere) {
    const QString signer = folders::programFolder() + QStringLiteral("SignBridge.exe");
    // A few bytes of plain text are enough here: signing is offered because a file of this name
    // exists.
    writeFileBytes(signer, QByteArray("signer"));
    general().WriteToIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfType"), QStringLiteral("1"), stationFile());
    answerPassword(QStringLiteral("abc"));
    choose("f_signThePdf");
    ASSERT_TRUE(isElectronicSignatureOn());

    StationSettings& s = stationSettings();
    // Memory is wiped first; after the reading the password and the choice can come only from the
    // file, and the visible flag only from finding the signer.
    s.g_sign_pdf_password.clear();
    s.sw_sign_pdf_on = false;
    s.sw_electronic_signature_visible = false;
    ASSERT_TRUE(ReadStationSettings(sessionState().login_user));
    EXPECT_TRUE(s.sw_electronic_signature_visible);
    EXPECT_TRUE(s.sw_sign_pdf_on);
    EXPECT_EQ(s.g_sign_pdf_password, QStringLiteral("abc"));
    EXPECT_TRUE(isElectronicSignatureOn());

    // Without the signing program signing is not offered and is off for the
    // run; the stored choice stays.
    QFile::remove(signer);
    ASSERT_TRUE(ReadStationSettings(sessionState().login_user));
    EXPECT_FALSE(s.sw_electronic_signature_visible);
    EXPECT_FALSE(s.sw_sign_pdf_on);
    EXPECT_FALSE(isElectronicSignatureOn());
    EXPECT_TRUE(QString::fromUtf8(readFileBytes(foundationState().path_err_log))
                    .contains(QStringLiteral("File-> ") + signer +
                              QStringLiteral(" Not Exists !!! at function -> isElectronicSignatureVisible")));
    EXPECT_EQ(general().ReadFromIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfOn"), stationFile()),
              QStringLiteral("True"));
}

TEST_F(SigningTest, ThePasswordIsTypedInEnglishAndTheHebrewKeyboardComesBackAfter) {
    // The English row shows that the earlier layout is remembered: a window that simply switched
    // to Hebrew on leaving would pass the first row and fail the second.
    const struct {
        uint32_t before;
        uint32_t inside;
    } cases[] = {{keyboard::kHebrewLayout, keyboard::kEnglishLayout},
                 {keyboard::kEnglishLayout, keyboard::kEnglishLayout}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        keyboard::activateLayout(c.before);
        uint32_t inside = 0, after = 0;
        QString title;
        // Captures the loop's locals by reference, which holds because choose returns only after
        // this has run.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<frmElectronicSignaturePwd*>(QApplication::activeModalWidget());
            if (!window)
                return;
            title = window->windowTitle();
            // Focus events reach the entry only in the active window, and each processEvents lets
            // them be handled before the layout is read.
            QApplication::setActiveWindow(window);
            window->txtPwd->setFocus();
            QCoreApplication::processEvents();
            inside = keyboard::activeLayout();
            window->cmdOk->setFocus();
            QCoreApplication::processEvents();
            after = keyboard::activeLayout();
            window->cmdCancel->click();
        });
        choose("f_changeSignPdfPwd");
        EXPECT_EQ(title, QStringLiteral("סיסמא לחתימה אלקטרונית"));
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(after, c.before) << "leaving the entry gives the keyboard back as it was";
    }
    keyboard::activateLayout(keyboard::kEnglishLayout);
}

} // namespace
} // namespace veltra::testing
