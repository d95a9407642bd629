#pragma once
// The help-desk request window, shown modelessly by the main window: the
// kind of problem (general, in a report, in an input screen) and the menu
// entry it concerns. The requester's details, the description and sending
// the request come with the window's own work; until then it offers the
// kind and the entry and closes.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace veltra {

class frmServiceRequests : public QDialog {
    Q_OBJECT
public:
    explicit frmServiceRequests(QWidget* parent = nullptr);
    ~frmServiceRequests() override;

    static frmServiceRequests* loaded();

    // The kinds of problem, items 0 general, 1 in a report, 2 in an input
    // screen.
    QComboBox* cmbSug;
    // The menu entry code the request concerns.
    QLineEdit* txtKnisa;
    QPushButton* cmdCancel;

    // Selects kind "0", "1" or "2"; for "1" and "2" the entry code goes into
    // txtKnisa. Any other kind changes nothing.
    void ShowControlsAtStart(QString& kind, QString& entry_code);

protected:
    void done(int result) override;
};

} // namespace veltra
