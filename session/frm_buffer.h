#pragma once
// The fault window: the fault texts of the run, one after the other, with
// print, mail to support and close-the-application buttons. Its buttons,
// the address box and its label show once the first fault is put into it;
// while they show, closing the window ends the application.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace veltra {

class frm_buffer : public QDialog {
    Q_OBJECT
public:
    explicit frm_buffer(QWidget* parent = nullptr);
    ~frm_buffer() override;

    // The loaded fault window, or nullptr.
    static frm_buffer* loaded();

    QTextEdit* r_buffer;
    QPushButton* cmd_end;
    QPushButton* cmd_print;
    QPushButton* cmd_send_email;
    QLineEdit* txt_email;
    QLabel* lbl_email;

    // The last record that arrived from the host.
    QString last_data_arrival;

    void cmd_end_Click();
    // The fault printed on the printer the user chooses, after the report
    // header; the window's own text stays as it was.
    void cmd_print_Click();
    // The fault with the report header written to takala_by_email.txt in
    // the temporary folder and mailed to the support mailbox with the logs.
    void cmd_send_email_Click();

    // The report header: user, time, entry, session values, version, the
    // last record from the host and the active input screen's record; nine
    // lines, each ended by CR LF.
    QString get_r_bffer_text() const;
    // What is printed and mailed: the header, "The Erorr: " and the faults.
    QString reportDocument() const;

    // The support mailbox: an installation setting (section "Support", key
    // "Mailbox" of installation.ini), none built in.
    static QString supportMailbox();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

} // namespace veltra
