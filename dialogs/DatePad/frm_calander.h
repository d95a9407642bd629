#pragma once
// The calendar window: a month calendar that opens on today, and the labels
// of the picked day's Hebrew date and holiday beneath it. The labels follow
// the calendar's selected day from the first time the calendar is clicked
// or takes the focus.

#include <QDialog>

class QCalendarWidget;
class QLabel;

namespace veltra::date_pad {

class frm_calander : public QDialog {
    Q_OBJECT
public:
    frm_calander();
    ~frm_calander() override;

    QCalendarWidget* Calendar1;
    QLabel* Label1; // "יום"
    QLabel* Label2; // "חודש"
    QLabel* Label3; // "שנה"
    QLabel* Label4; // "חג"
    QLabel* lbl_day;
    QLabel* lbl_month;
    QLabel* lbl_year;
    QLabel* lbl_holiday;

private:
    void Form_Load();
    // Every change of the selected day: a click, a key, the month arrows.
    void Calendar1_Click();
    // The focus coming to the calendar (or to one of its parts) from
    // elsewhere.
    void Calendar1_GotFocus();
    void tipul_heb_date();

    QMetaObject::Connection focusWatch_;
};

} // namespace veltra::date_pad
