#pragma once
// Dates as users type them (maintenance module): relative dates ("+5" five
// days ahead, "--2" two months back, "+++1" a year ahead), the short forms
// completed with today's month and year, and the check and rewriting of a
// date text in a field's date picture ("DD/MM/YYYY", "DD/MM/YY", "MM/YYYY",
// "MM" or none). Dates are always written day first with "/" between the
// parts, whatever the workstation's regional settings.

#include <QDate>
#include <QString>

namespace veltra {

// Turns a relative date into "DD/MM/YYYY" in place; true when it was one.
// Every "+" and "-" leaves the text even when the answer is false.
bool tipul_relative_date(QString& value);

// Completes a short day-first text in place with today's month and year
// ("5" the fifth of this month, "512" 5 December of this year; "0" today).
void tipul_date1(QString& w_date, const QString& w_format);

// Checks the text against the picture and rewrites it in the picture's
// form; false when it is no date. A calendar error (29 February of a common
// year, a day past the month's end) is shown to the user; every other
// rejection is silent and told by the caller.
bool tipul_date(QString& w_date, const QString& w_format);

// The date text of a date: two-digit day and month, four-digit year.
QString dayFirstText(const QDate& date);

} // namespace veltra
