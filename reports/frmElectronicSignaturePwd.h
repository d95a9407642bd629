#pragma once
// The signing-password window: OK with an entry makes it the session's
// signing password and stores it sealed in the user's station file, OK with
// an empty entry clears it, Cancel leaves it.

#include <QDialog>

class QLineEdit;

namespace veltra {

class frmElectronicSignaturePwd : public QDialog {
    Q_OBJECT
public:
    explicit frmElectronicSignaturePwd(QWidget* parent = nullptr);
    ~frmElectronicSignaturePwd() override;

    QLineEdit* txtPassword;

protected:
    void accept() override;
};

} // namespace veltra
