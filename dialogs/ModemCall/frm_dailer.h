#pragma once
// The dialler's window, right to left: the number to dial under its label,
// the Dial and Cancel buttons with their captions drawn over the window's
// background picture, and the status line. Dial sends the modem a dial
// command that leaves it in command mode and waits, on the event loop, for
// its "OK", for the port to lose both modem lines, or for Cancel; then the
// user is told to pick up the handset and the modem hangs up.

#include <QDialog>
#include <QPixmap>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;
class QSerialPort;

namespace veltra::modem_call {

class frm_dailer : public QDialog {
    Q_OBJECT
public:
    frm_dailer();
    ~frm_dailer() override;

    QLabel* lbl_dialto;
    QLineEdit* txt_number;
    QPushButton* DialButton;
    QPushButton* CancelButton;
    QLabel* lbl_status;
    // The hidden surface the button captions are drawn on.
    QLabel* picHidden;
    QSerialPort* MSComm1;

    // The window's background picture.
    const QPixmap& backgroundPicture() const { return background_; }
    // Whether a dial waits for the modem.
    bool dialling() const { return dialling_; }

    void DialButton_Click();
    void CancelButton_Click();
    void sw_enabled_dialing();

    // Closing the window during a dial hangs the modem up first.
    void done(int result) override;

private:
    enum class Outcome { Answered, Missing, Cancelled };

    void init_button_captions();
    void draw_button_caption(QPushButton* button, const QString& text);
    // Opens the port and sends the dial command; false when no wait began.
    bool Dial(const QString& number);
    void takeReply();
    void checkModemLines();
    void endDial(Outcome outcome);
    void endDialButton();

    QPixmap background_;
    QTimer linesTimer_;
    QByteArray reply_;
    bool dialling_ = false;
    QString savedStatus_;
};

} // namespace veltra::modem_call
