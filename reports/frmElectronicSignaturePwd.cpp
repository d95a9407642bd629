#include "frmElectronicSignaturePwd.h"

#include "GetGlobalsModule.h"
#include "LanguageModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"

#include "keyboard/keyboard_layout.h"
#include "security/security.h"
#include "vb/vb_values.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPalette>
#include <QPushButton>

namespace veltra {
namespace {

// The window's background: a soft light-blue wash behind the entry.
QBrush signingPwdBackground() {
    QLinearGradient wash(0, 0, 0, 140);
    wash.setColorAt(0, QColor(0xe3, 0xee, 0xfa));
    wash.setColorAt(1, QColor(0xc6, 0xd9, 0xf0));
    return QBrush(wash);
}

} // namespace

frmElectronicSignaturePwd::frmElectronicSignaturePwd(QWidget* parent)
    : QDialog(parent), lblPwd(new QLabel(QStringLiteral("סיסמא:"), this)), txtPwd(new QLineEdit(this)),
      cmdOk(new QPushButton(QStringLiteral("אישור"), this)), cmdCancel(new QPushButton(QStringLiteral("ביטול"), this)) {
    setObjectName(QStringLiteral("frmElectronicSignaturePwd"));
    setWindowTitle(QStringLiteral("סיסמא לחתימה אלקטרונית"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(QFont(QStringLiteral("Arial")));
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, signingPwdBackground());
    setPalette(palette);
    setAutoFillBackground(true);
    loadedForms().load(this);

    lblPwd->setObjectName(QStringLiteral("lblPwd"));
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    txtPwd->setToolTip(QStringLiteral("סיסמא לחתימה אלקטרונית"));
    lblPwd->setBuddy(txtPwd);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOk, &QPushButton::clicked, this, &frmElectronicSignaturePwd::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmElectronicSignaturePwd::cmdCancel_Click);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblPwd, 0, 0);
    layout->addWidget(txtPwd, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 1, 0, 1, 2);

    // Loading the window starts with the keyboard as the user left it.
    switchedKeyboard_ = false;
    txtPwd->installEventFilter(this);
}

frmElectronicSignaturePwd::~frmElectronicSignaturePwd() { loadedForms().unload(this); }

bool frmElectronicSignaturePwd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPwd) {
        if (event->type() == QEvent::FocusIn)
            txtPwd_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            txtPwd_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// Passwords are typed in English: a Hebrew keyboard is switched while the
// entry has the focus, and back when it loses it.
void frmElectronicSignaturePwd::txtPwd_GotFocus() {
    guarded(QStringLiteral("txtPwd_GotFocus---frmElectronicSignaturePwd"), [this] {
        if (keyboard::activeLayout() != keyboard::kHebrewLayout)
            return;
        SetKeyboardLanguage(1);
        switchedKeyboard_ = true;
    }, false);
}

void frmElectronicSignaturePwd::txtPwd_LostFocus() {
    guarded(QStringLiteral("txtPwd_LostFocus---frmElectronicSignaturePwd"), [this] {
        if (!switchedKeyboard_)
            return;
        SetKeyboardLanguage(0);
        switchedKeyboard_ = false;
    }, false);
}

void frmElectronicSignaturePwd::cmdOk_Click() {
    guarded(QStringLiteral("cmdOk_Click---frmElectronicSignaturePwd"), [this] {
        const QString password = txtPwd->text();
        StationSettings& s = stationSettings();
        if (vb::Trim(password).isEmpty()) {
            // Cleared for this run only: the stored password comes back when
            // the settings are next read.
            s.g_sign_pdf_password.clear();
            return;
        }
        s.g_sign_pdf_password = password;
        // The station file keeps the password sealed, never in the clear:
        // when it cannot be sealed it is kept for this run only.
        const QString file = station_settings_path(sessionState().login_user);
        const auto sealed = security::encrypt(password, station_settings_folder());
        if (sealed && !file.isEmpty())
            general().WriteToIniFile(QStringLiteral("Pdf"), QStringLiteral("SignPdfPassword"), *sealed, file);
        else
            write_to_err_doc(0, QStringLiteral("SignPdfPassword could not be sealed at frmElectronicSignaturePwd"));
    }, false);
    accept();
}

void frmElectronicSignaturePwd::cmdCancel_Click() { reject(); }

} // namespace veltra
