#pragma once
// The month calendar a date field drops down (programmatic identifier
// "CalendarDrop.MonthView"): a month of days to pick from. It takes the date
// to show as a date or as a day-first date text, and tells of a double click
// on a day (DateDblClick, with that day), a single click (DateClick) and a
// change of the month shown from its top (TopClick). It fits within the
// 2700 × 2370 twips the field keeps for it.

#include <QDate>
#include <QVariant>
#include <QWidget>
#include <cstdint>

class QCalendarWidget;

namespace veltra::vlp {

class MonthView : public QWidget {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);

    QDate DateValue() const;
    // A date, or a text holding a day-first date; anything else changes
    // nothing.
    void setDateValue(const QVariant& value);
    int32_t HWND();

    QCalendarWidget* calendar() const { return calendar_; }

signals:
    void DateDblClick(QDate DateDblClicked);
    void DateClick(QDate DateClicked);
    void TopClick(int Year, int Month);

private:
    QCalendarWidget* calendar_;
};

} // namespace veltra::vlp
