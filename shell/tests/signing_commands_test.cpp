#include "command_test_support.h"

#include "ElectronicSignatureModule.h"
#include "GetGlobalsModule.h"
#include "foundation_state.h"
#include "frmElectronicSignaturePwd.h"
#include "frm_stop_procees.h"

#include "security/security.h"

#include <QDialogButtonBox>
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
        QTimer::singleShot(0, [this, answer] {
            auto* window = qobject_cast<frmElectronicSignaturePwd*>(QApplication::activeModalWidget());
            if (!window)
                return;
            ++windowsShown;
            stopWindowOpenBeside = IsLoaded(QStringLiteral("frm_stop_procees"));
            if (answer)
                window->txtPassword->setText(*answer);
            auto* buttons = window->findChild<QDialogButtonBox*>();
            buttons->button(answer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
    }
    void choose(const char* name) {
        item(name)->trigger();
        QCoreApplication::processEvents(); // an answer no window took is spent
    }
    QString stationFile() const { return station_settings_path(sessionState().login_user); }

    int windowsShown = 0;
    bool stopWindowOpenBeside = false;
};

TEST_F(SigningTest, AStoredPasswordSwitchesOnWithoutAsking) {
    stationSettings().g_sign_pdf_password = QStringLiteral("kept");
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
    QPointer<frm_stop_procees> stop = new frm_stop_procees;
    stop->show();
    answerPassword(QStringLiteral("new1"));
    choose("f_changeSignPdfPwd");
    EXPECT_EQ(windowsShown, 1);
    EXPECT_FALSE(stopWindowOpenBeside);
    EXPECT_EQ(stationSettings().g_sign_pdf_password, QStringLiteral("new1"));
    EXPECT_FALSE(stationSettings().sw_sign_pdf_on) << "nothing else changes";
    delete stop.data();
}

} // namespace
} // namespace veltra::testing
