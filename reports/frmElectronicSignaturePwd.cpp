#include "frmElectronicSignaturePwd.h"

#include "GetGlobalsModule.h"
#include "loaded_forms.h"
#include "foundation_state.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"

#include "security/security.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veltra {

frmElectronicSignaturePwd::frmElectronicSignaturePwd(QWidget* parent)
    : QDialog(parent), txtPassword(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmElectronicSignaturePwd"));
    setWindowTitle(QStringLiteral("חתימה אלקטרונית"));
    loadedForms().load(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPassword);
    layout->addWidget(buttons);
}

frmElectronicSignaturePwd::~frmElectronicSignaturePwd() { loadedForms().unload(this); }

void frmElectronicSignaturePwd::accept() {
    const QString password = txtPassword->text();
    stationSettings().g_sign_pdf_password = password;
    if (!password.isEmpty()) {
        // The station file keeps the password sealed, never in the clear:
        // when it cannot be sealed it is kept for this session only.
        const QString file = station_settings_path(sessionState().login_user);
        const auto sealed = security::encrypt(password, station_settings_folder());
        if (sealed && !file.isEmpty())
            general().WriteToIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfPassword"), *sealed, file);
        else
            write_to_err_doc(0, QStringLiteral("SignPdfPassword could not be sealed at frmElectronicSignaturePwd"));
    }
    QDialog::accept();
}

} // namespace veltra
