/*
 * Takes a user name and password, checks them locally and, when they pass, stores them in the
 * session and hands the user to the communication form. The login button, its label and Enter in
 * the password box all lead to the same check. Form_Load fills the texts and may run the dialog's
 * modal loop. Two flags, one for a passed login and one for the program's end, decide whether the
 * dialog may close.
 */
#include "frm_password.h"

#include "GetGlobalsModule.h"
#include "LanguageModule.h"
#include "MsgBoxModule.h"
#include "StackModule.h"
#include "VeltraButton.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "image_list.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_end.h"
#include "program_icon.h"
#include "program_info.h"
#include "session_state.h"
#include "toolbar_pictures.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <memory>

namespace veltra {
namespace {

frm_password* g_loaded = nullptr;
const QString kModule = QStringLiteral("--- frm_password");

void pictureOnly(VeltraButton* button, const QString& picture) {
    // The picture list is built at the first call and kept for the rest of the run, so both
    // buttons share one set.
    static const std::unique_ptr<ImageList> pictures = makeMainToolbarImages();
    button->setCaption(QString());
    button->setIcon(pictures->picture(picture));
    button->setIconSize(pictures->imageSize());
}

} // namespace

frm_password::frm_password(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_password"));
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());
    resize(420, 260);

    BkrndImg = new QLabel(this);
    BkrndImg->setObjectName(QStringLiteral("BkrndImg"));
    BkrndImg->setScaledContents(true);
    // Lowered beneath its siblings, the background cannot cover the controls; those created later
    // are stacked above it anyway.
    BkrndImg->lower();
    // The logo heads the dialog, above the boxes.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(programIcon().pixmap(40));

    auto* userCaption = new QLabel(QStringLiteral("User Name"), this);
    userCaption->setGeometry(30, 60, 110, 24);
    txt_user_name = new QLineEdit(this);
    txt_user_name->setObjectName(QStringLiteral("txt_user_name"));
    txt_user_name->setGeometry(150, 60, 220, 24);
    auto* passwordCaption = new QLabel(QStringLiteral("Password"), this);
    passwordCaption->setGeometry(30, 100, 110, 24);
    txt_password_name = new QLineEdit(this);
    txt_password_name->setObjectName(QStringLiteral("txt_password_name"));
    txt_password_name->setEchoMode(QLineEdit::Password);
    // Ten characters is also the width at which the session stores the password, so nothing typed
    // here is cut off later.
    txt_password_name->setMaxLength(10);
    txt_password_name->setGeometry(150, 100, 220, 24);
    setTabOrder(txt_user_name, txt_password_name);

    CmdLogin = new VeltraButton(this);
    CmdLogin->setObjectName(QStringLiteral("CmdLogin"));
    CmdLogin->setGeometry(150, 145, 30, 30);
    // Without this the dialog could pick the button as its default and press it on an Enter that
    // no control has consumed.
    CmdLogin->setAutoDefault(false);
    // The flat buttons show their pictures; their labels stand beside them.
    pictureOnly(CmdLogin, QStringLiteral("t_ishur"));
    LoginLbl = new QLabel(QStringLiteral("Login"), this);
    LoginLbl->setObjectName(QStringLiteral("LoginLbl"));
    LoginLbl->setGeometry(185, 150, 60, 20);
    cmdExit = new VeltraButton(this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(260, 145, 30, 30);
    cmdExit->setAutoDefault(false);
    pictureOnly(cmdExit, QStringLiteral("t_exit"));
    CancelLbl = new QLabel(QStringLiteral("Close"), this);
    CancelLbl->setObjectName(QStringLiteral("CancelLbl"));
    CancelLbl->setGeometry(295, 150, 60, 20);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(30, 200, 160, 20);
    lbl_company_name = new QLabel(this);
    lbl_company_name->setObjectName(QStringLiteral("lbl_company_name"));
    lbl_company_name->setGeometry(30, 225, 360, 20);

    // A QLabel has no click signal, so the filter catches the mouse release on the two labels. On
    // the two boxes it catches the keys and the arrival of the focus.
    for (QWidget* w : {static_cast<QWidget*>(txt_user_name), static_cast<QWidget*>(txt_password_name),
                       static_cast<QWidget*>(LoginLbl), static_cast<QWidget*>(CancelLbl)})
        w->installEventFilter(this);
    connect(CmdLogin, &VeltraButton::Click, this, [this](int) {
        guarded(QStringLiteral("CmdLogin_Click") + kModule, [this] { CmdLogin_Click(); });
    });
    connect(cmdExit, &VeltraButton::Click, this, [this](int) {
        guarded(QStringLiteral("cmdExit_Click") + kModule, [this] { cmdExit_Click(); });
    });
    g_loaded = this;
}

frm_password::~frm_password() {
    // Only the instance that is still registered clears the pointer; a newer dialog stays
    // reachable through loaded().
    if (g_loaded == this)
        g_loaded = nullptr;
}

frm_password* frm_password::loaded() { return g_loaded; }

void frm_password::Form_Load(bool showModal) {
    const ProgramVersion v = programVersion();
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    lbl_company_name->setText(QStringLiteral("  ") + programCompanyName() + QStringLiteral(" -   ") +
                              general().GetMachineUserName() + QStringLiteral("  "));
    // The session keeps the user padded with blanks to 20 places. Without the trim, a blank user
    // would look filled in and the focus would go to the password box.
    txt_user_name->setText(vb::RTrim(sessionState().login_user));
    // A user given on the command line lacks only the password: the dialog
    // opens on it.
    (txt_user_name->text().isEmpty() ? txt_user_name : txt_password_name)->setFocus();
    // The window flag below is set before exec because changing flags on a visible window makes Qt
    // hide it.
    if (!showModal)
        return;
    // While input is locked around host requests, the login stays above
    // every other window.
    if (foundationState().g_lock_input_mode == 1)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    exec();
}

void frm_password::refuse(const QString& text) {
    // Input is unlocked before the message, since a lock still in force could keep the user from
    // answering it. The dialog then stays open for another try.
    unlocked_mouse_and_key_board();
    MsgBox(text, msgbox::Critical, QStringLiteral("Error Message"));
}

void frm_password::LoginLbl_Click() {
    const QString user = txt_user_name->text();
    const QString password = txt_password_name->text();
    // The checks run in order and the first failure ends the login, so the session fields are
    // untouched until all three have passed.
    if (vb::Trim(password).isEmpty() || user.isEmpty()) {
        refuse(QStringLiteral("Must Enter User name and password"));
        return;
    }
    const QString path = station_settings_path(user);
    // Both an empty path and a path that is not an existing regular file, such as a folder, count
    // as an unknown user.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        refuse(QStringLiteral("User Not Defined"));
        return;
    }
    // An empty result from check_password means that the password was refused.
    if (general().check_password(password).isEmpty()) {
        refuse(QStringLiteral("Ilegal Password"));
        return;
    }
    SessionState& session = sessionState();
    // Fixed widths: "user1" is stored with 15 blanks after it, and a name of 25 characters is cut
    // to its first 20. The password is fitted to 10 places in the same way.
    session.login_user = user.left(20).leftJustified(20);
    session.login_password = password.left(10).leftJustified(10);
    // Set before the session start, so that a close or reject of the dialog during that start is
    // let through.
    login_ok = true;
    // The user goes on as typed, without the padding. With no communication form loaded, the login
    // is recorded but no session is opened here.
    if (frm_tikshoret* form = frm_tikshoret::loaded())
        form->tipul_open_process(user);
    // The session start may itself have asked for the program's end, and the modal loop must then
    // be left too.
    leaveWhenEnding();
}

void frm_password::CancelLbl_Click() {
    // If end_project returns without an end having been requested, the dialog stays open.
    end_project();
    leaveWhenEnding();
}

// The program's end leaves the application's loop; the dialog's own modal
// loop is left here, so that the start-up can see the end and return.
void frm_password::leaveWhenEnding() {
    if (!programEndRequested())
        return;
    // Raised before done(), so that a close event or reject on the way out is not held back.
    ending_ = true;
    done(QDialog::Rejected);
}

bool frm_password::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // Returning true consumes the event, so the label does not handle the release a second
        // time.
        if (watched == LoginLbl) {
            guarded(QStringLiteral("LoginLbl_Click") + kModule, [this] { LoginLbl_Click(); });
            return true;
        }
        if (watched == CancelLbl) {
            guarded(QStringLiteral("CancelLbl_Click") + kModule, [this] { CancelLbl_Click(); });
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key and the keypad's as two different keys; both count.
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txt_password_name && enter) {
            guarded(QStringLiteral("txt_password_name_KeyDown") + kModule, [this] { LoginLbl_Click(); });
            return true;
        }
        if (watched == txt_password_name && key == Qt::Key_Up) {
            txt_user_name->setFocus();
            return true;
        }
        if (watched == txt_user_name && (enter || key == Qt::Key_Down)) {
            txt_password_name->setFocus();
            return true;
        }
    }
    // This event is not consumed: it goes on to the base class, so the box still takes the focus.
    // Selecting the text lets a preset name be typed over.
    if (event->type() == QEvent::FocusIn && watched == txt_user_name) {
        guarded(QStringLiteral("txt_user_name_GotFocus") + kModule, [this] {
            int32_t english = 1;
            SetKeyboardLanguage(english);
            txt_user_name->selectAll();
        });
    }
    return QDialog::eventFilter(watched, event);
}

void frm_password::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open while neither flag is set.
    if (!login_ok && !ending_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frm_password::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    BkrndImg->setGeometry(0, 0, width(), height());
    // The logo stays at the right edge: at a width of 420 it starts at 330 and ends at 410. It
    // ends at height 50, above the user row at 60.
    Image1->setGeometry(width() - 90, 10, 80, 40);
}

void frm_password::reject() {
    // Escape reaches a QDialog through reject() rather than a close event, so the same condition
    // has to be tested here as well.
    if (login_ok || ending_)
        QDialog::reject();
}

} // namespace veltra
