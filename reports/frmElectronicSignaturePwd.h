#pragma once
// The signing-password window: OK with an entry makes it the session's
// signing password and stores it sealed in the user's station file, OK with
// blanks only clears it for this run (the stored one stays), Cancel leaves
// everything. While the entry has the focus the keyboard types English.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltra {

class frmElectronicSignaturePwd : public QDialog {
    Q_OBJECT
public:
    explicit frmElectronicSignaturePwd(QWidget* parent = nullptr);
    ~frmElectronicSignaturePwd() override;

    QLabel* lblPwd;
    QLineEdit* txtPwd;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtPwd_GotFocus();
    void txtPwd_LostFocus();

    // The entry switched the keyboard from Hebrew to English.
    bool switchedKeyboard_ = false;
};

} // namespace veltra
