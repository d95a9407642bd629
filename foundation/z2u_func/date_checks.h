#pragma once
// Checks of a date typed as day, month and year digits without separators
// ("29022024": positions 1-2 the day, 3-4 the month, 5 on the year), and
// the calendar steps they rest on.

#include <QDate>
#include <QString>

namespace veltra::z2u {

enum class DateVerdict {
    Valid,
    NoLeapDay,      // 29 February of a common year
    DayBeyondMonth, // a day past the month's last day
    NotADate,       // anything else that is not a date
};

DateVerdict checkDateText(const QString& text);

// The first and the last day of the date's month.
QDate monthBegin(const QDate& date);
QDate monthEnd(const QDate& date);

// Whether the day before 1 March of the year is the 29th (years 0-99 read
// as the language reads them). Raises InvalidProcedureCall for a year no
// date can have.
bool isLeapYear(int year);

} // namespace veltra::z2u
