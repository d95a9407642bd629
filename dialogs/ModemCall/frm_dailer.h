#pragma once
// The dialler's window, right to left: the number to dial under its label.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace veltra::modem_call {

class frm_dailer : public QDialog {
    Q_OBJECT
public:
    frm_dailer();

    QLabel* lbl_dialto;
    QLineEdit* txt_number;
};

} // namespace veltra::modem_call
