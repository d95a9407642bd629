#pragma once
// Mdl_tipul_date: a date typed as the default of a date parameter, checked
// and put into the parameter's format ("DD/MM/YYYY", "DD/MM/YY", "MM/YYYY",
// "DD/MM"). Day and month are always two digits; one- and two-digit years
// fall in 1930 to 2029.

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>

class QWidget;

namespace veltra::qry {

// The typed text in the format; the text without its slashes when the date
// cannot exist (check_date has said why); the Boolean false when the text
// has not the shape of a date. date comes back as the working text.
QVariant tipul_date(QWidget* owner, QString& date, const QString& format);

// A text without slashes, day first: true when the date exists, else one of
// the three date messages and false.
bool check_date(QWidget* owner, const QString& date);

// The last day of the date's month.
QDate MonthEnd(QWidget* owner, const QDate& date);

bool IsLeapYear(QWidget* owner, int16_t year);

} // namespace veltra::qry
