#include "z2u_func/date_checks.h"

#include "vb/vb_values.h"

namespace veltra::z2u {
namespace {

QDate dateOrRaise(const QDate& date) {
    if (!date.isValid())
        throw vb::VbError(vb::InvalidProcedureCall);
    return date;
}

// A part of the date text as a whole number: digits only, blanks around
// allowed; raises TypeMismatch otherwise.
int wholeNumber(const QString& part) {
    const QString t = vb::Trim(part);
    bool ok = !t.isEmpty();
    for (QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int n = ok ? t.toInt(&ok) : 0;
    if (!ok)
        throw vb::VbError(vb::TypeMismatch);
    return n;
}

// The day/month/year text read as a date: a month of 1 to 12 and a day of
// 1 to 31; the first of that month is returned, the day past the month's
// end is the caller's to tell.
QDate monthOf(const QString& dayPart, const QString& monthPart, const QString& yearPart) {
    const int day = wholeNumber(dayPart);
    const int month = wholeNumber(monthPart);
    const int year = wholeNumber(yearPart);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        throw vb::VbError(vb::TypeMismatch);
    return dateOrRaise(vb::DateSerial(year, month, 1));
}

} // namespace

QDate monthBegin(const QDate& date) {
    return dateOrRaise(vb::DateSerial(date.year(), date.month(), 1));
}

QDate monthEnd(const QDate& date) {
    return dateOrRaise(vb::DateSerial(date.year(), date.month() + 1, 0));
}

bool isLeapYear(int year) {
    return dateOrRaise(vb::DateSerial(year, 3, 1)).addDays(-1).day() == 29;
}

DateVerdict checkDateText(const QString& text) {
    try {
        const QString dayPart = vb::Mid(text, 1, 2);
        const QString monthPart = vb::Mid(text, 3, 2);
        const QString yearPart = vb::Mid(text, 5);
        const int year = vb::CInt(yearPart);
        // Both parts are compared as numbers, so a part that is none is no date.
        const bool leapDay = vb::CInt(dayPart) == 29 && vb::CInt(monthPart) == 2;
        if (leapDay && !isLeapYear(year))
            return DateVerdict::NoLeapDay;
        const QDate first = monthOf(dayPart, monthPart, yearPart);
        if (monthEnd(first).day() < wholeNumber(dayPart))
            return DateVerdict::DayBeyondMonth;
        return DateVerdict::Valid;
    } catch (const vb::VbError&) {
        return DateVerdict::NotADate;
    }
}

} // namespace veltra::z2u
