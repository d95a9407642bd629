#include "frmElectronicSignaturePwd.h"

#include "loaded_forms.h"
#include "station_settings.h"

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
    // Kept for the session only; storing it sealed in the station file
    // belongs to the signing itself.
    stationSettings().g_sign_pdf_password = txtPassword->text();
    QDialog::accept();
}

} // namespace veltra
