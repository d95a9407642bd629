#pragma once
// The about box over its background picture: the product picture, title
// and version over a separator line, OK, the system-information button,
// and the support mail and web addresses, each opened by a click.

#include <QDialog>
#include <QPixmap>

class QFrame;
class QLabel;
class QPushButton;

namespace veltra::info_sheet {

class frm_about : public QDialog {
    Q_OBJECT
public:
    frm_about();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    // A white and a grey line across the form.
    QFrame* Line1[2];
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    QLabel* lbl_mail;
    QLabel* Image1;
    QLabel* lbl_address;
    QLabel* Image2;

    const QPixmap& backgroundPicture() const { return background_; }

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lbl_mail_Click();
    void lbl_address_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap background_;
};

} // namespace veltra::info_sheet
