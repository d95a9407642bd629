#pragma once
// The login dialog: asked for when the command line gave no user or no
// password. It checks the input on the spot, without the host (both filled
// in, a station settings file for the user, a password that keeps the
// password rule), and then starts the session for the user.

#include <QDialog>

class QLabel;
class QLineEdit;
class VeltraButton;

namespace veltra {

class frm_password : public QDialog {
    Q_OBJECT
public:
    explicit frm_password(QWidget* parent = nullptr);
    ~frm_password() override;

    // The loaded login dialog, or nullptr.
    static frm_password* loaded();

    // Fills the version, company and user texts; then, when asked, shows the
    // dialog modally until the session start hides it or the program ends.
    void Form_Load(bool showModal = true);

    // Set once the checks have passed; until then the dialog cannot be closed.
    bool login_ok = false;

    QLineEdit* txt_user_name = nullptr;
    QLineEdit* txt_password_name = nullptr;
    QLabel* LoginLbl = nullptr;
    QLabel* CancelLbl = nullptr;
    VeltraButton* CmdLogin = nullptr;
    VeltraButton* cmdExit = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lbl_company_name = nullptr;
    QLabel* BkrndImg = nullptr;
    QLabel* Image1 = nullptr;

    void LoginLbl_Click();
    void CmdLogin_Click() { LoginLbl_Click(); }
    void CancelLbl_Click();
    void cmdExit_Click() { CancelLbl_Click(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void refuse(const QString& text);
    void leaveWhenEnding();

    // The user chose to end the program: the dialog may go.
    bool ending_ = false;
};

} // namespace veltra
