#pragma once
// The help-desk request window, shown modelessly by the main window: the
// requester's name, callback phone and reply address (kept between uses in
// the user's station settings file, section [ServiceRequest]), the kind of
// problem (general, in a report, in an input screen) with the details that
// fit it, and a free description. Sending writes the request as one line of
// a file of its own, mails an HTML summary with that file and the client's
// two logs to the help-desk mailbox, then a confirmation.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace veltra {

class frmServiceRequests : public QDialog {
    Q_OBJECT
public:
    explicit frmServiceRequests(QWidget* parent = nullptr);
    ~frmServiceRequests() override;

    static frmServiceRequests* loaded();

    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblPhone;
    QLineEdit* txtPhone;
    QLabel* lblEmail;
    QLineEdit* txtEmail;
    QLabel* lblSug;
    // The kinds of problem, items 0 general, 1 in a report, 2 in an input
    // screen, each carrying its number; a request always has one.
    QComboBox* cmbSug;
    QLabel* lblKnisa;
    QLineEdit* txtKnisa;
    QLabel* lblNumSet;
    QLineEdit* txtNumSet;
    QLabel* lblTofes;
    QLineEdit* txtTofes;
    QLabel* lblMoked;
    QLineEdit* txtMoked;
    QLabel* lblTeuda;
    QLineEdit* txtTeuda;
    QLabel* lblEntity;
    QLineEdit* txtSugEntity;
    QLineEdit* txtEntity;
    QLabel* lblDetails;
    QPlainTextEdit* txtDetails;
    QPushButton* cmdOpenServiceRequest;
    QPushButton* cmdCancel;

    // The user's station settings file, where the requester's details are
    // kept.
    QString details_ini_path;

    // Selects kind "0", "1" or "2"; for "1" and "2" the entry code goes into
    // txtKnisa. Any other kind changes nothing.
    void ShowControlsAtStart(QString& kind, QString& entry_code);
    // Shows the fields of kind "0", "1" or "2" and hides the others of the
    // kinds; any other value changes nothing.
    void ShowRequestTypeFields(const QString& kind);
    void LoadServiceRequestDetails();
    void SaveServiceRequestDetails();
    // Writes the request file and sends both mails; true only when both
    // were sent.
    bool SendServiceRequest();
    // Writes the request file; its full path, empty when it could not be
    // written.
    QString WriteServiceRequestCsv();
    QString BuildServiceRequestHtml();
    void ShowServiceRequestMessage(const QString& text);

    void cmdOpenServiceRequest_Click();
    void cmdCancel_Click();

    // The number of the chosen kind of problem.
    int kindNumber() const;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
};

} // namespace veltra
