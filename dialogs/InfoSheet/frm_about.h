#pragma once
// The about box: the product's title and version over a separator line,
// with the OK button that closes it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace veltra::info_sheet {

class frm_about : public QDialog {
    Q_OBJECT
public:
    frm_about();

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    // A white and a grey line across the form.
    QFrame* Line1[2];
    QPushButton* cmdOK;

    void cmdOK_Click();
};

} // namespace veltra::info_sheet
