#pragma once
// The calendar window: a month calendar that opens on today, and the labels
// of the picked day's Hebrew date and holiday beneath it.

#include <QDialog>

class QCalendarWidget;
class QLabel;

namespace veltra::date_pad {

class frm_calander : public QDialog {
    Q_OBJECT
public:
    frm_calander();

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
};

} // namespace veltra::date_pad
