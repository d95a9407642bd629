/*
 * Turns a date as the user types it into a day-first text, filling in missing parts from today's
 * date. The full check completes the text where the picture is day first, tests its digits and
 * month, puts it in day, month, year order and ends with the calendar check; completion can also
 * be run by itself. An entry with plus or minus signs is worked out as a distance from today. The
 * caller's text is changed in place, and may have lost its separators or signs even when the
 * answer is false.
 */
#include "mdl_Maintenance_dates.h"

#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "message_box/message_box.h"
#include "vb/vb_clock.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"
#include "z2u_func/date_checks.h"

#include <QDateTime>

namespace veltra {
namespace {

const QString kDayFirstPicture = QStringLiteral("DD/MM/YYYY");

// The leading run of one sign character.
int countLeading(const QString& text, QChar sign) {
    int n = 0;
    while (n < text.size() && text[n] == sign)
        ++n;
    return n;
}

// A part of an all-digit text as a number (an empty part is 0).
int partValue(const QString& text, qsizetype start, qsizetype length = -1) {
    return int(vb::Val(vb::Mid(text, start, length)));
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Characters 1-2, "/", 3-4, "/", 5 onward.
QString withSlashes(const QString& text) {
    // "05032024" becomes "05/03/2024".
    return vb::Mid(text, 1, 2) + QLatin1Char('/') + vb::Mid(text, 3, 2) + QLatin1Char('/') + vb::Mid(text, 5);
}

// The calendar check of the helper object; its message is shown on failure.
bool calendarAccepts(const QString& text) {
    QString message;
    if (general().checkDateWithOutMessage(text, message))
        return true;
    MsgBox(message, msgbox::Critical);
    return false;
}

void completeDayFirst(QString& text, const QString& picture) {
    // A lone 0 stands for today, written at once in the picture given.
    if (text == QLatin1String("0")) {
        const QString use = vb::Trim(picture).isEmpty() ? kDayFirstPicture : picture;
        text = vb::Format(vb::Now(), use);
        return;
    }
    text.remove(QLatin1Char('/'));
    text.remove(QLatin1Char('.'));
    text.remove(QLatin1Char(' '));

    const bool signed_ = text.contains(QLatin1Char('+')) || text.contains(QLatin1Char('-'));
    // A relative entry comes back as a finished date of ten characters with slashes, so the length
    // test further down leaves it alone.
    if (signed_ ? !tipul_relative_date(text) : !vb::IsNumeric(text))
        return;

    const QDate today = vb::Date();
    qsizetype n = text.size();
    if (n == 3 || n == 5) {
        // Characters 2-3 above 12 cannot be a month: the month has one digit.
        if (partValue(text, 2, 2) > 12)
            text.insert(2, QLatin1Char('0'));
        else
            text.prepend(QLatin1Char('0'));
        ++n;
    }
    // A single digit is a day: 5 becomes "05" and then takes the current month and year below.
    if (n == 1) {
        text.prepend(QLatin1Char('0'));
        n = 2;
    }
    if (n < 2 || n > 8)
        return;
    if (n == 2) {
        const int lastDay = z2u::monthEnd(today).day();
        // In April "31" is above 30 and becomes "0301", 3 January, while "15" becomes "1504".
        if (partValue(text, 1) > lastDay)
            // No such day this month: a one-digit day and a one-digit month.
            text = QLatin1Char('0') + text.left(1) + QLatin1Char('0') + text.mid(1, 1);
        else
            text += twoDigits(today.month());
        n += 2;
    }
    // Six or eight digits already hold a year and pass through unchanged.
    if (n == 4)
        text += QString::number(today.year());
}

bool checkDate(QString& text, const QString& picture) {
    const QString upper = picture.toUpper();
    const QString trimmed = vb::Trim(upper);
    if ((trimmed.isEmpty() || trimmed == kDayFirstPicture || trimmed == QLatin1String("DD/MM/YY")) &&
        !text.isEmpty())
        completeDayFirst(text, trimmed);

    text.remove(QLatin1Char('/'));
    const QString first2 = upper.left(2);
    const bool monthFirst = first2 == QLatin1String("MM");
    const bool dayFirst = first2 == QLatin1String("DD");
    // The fourth character tells MM/YYYY from MM/DD/YYYY, where it is a D.
    const bool yearFourth = upper.size() >= 4 && upper[3] == QLatin1Char('Y');

    if (!vb::IsNumeric(text) || (!monthFirst && text.size() <= 4) || text.size() >= 9)
        return false;
    // The tests up to here refuse without a message; from the calendar check on the user is told
    // why.
    if (dayFirst && (partValue(text, 3, 2) < 1 || partValue(text, 3, 2) > 12))
        return false;
    if (monthFirst && yearFourth && text.size() < 8 && (partValue(text, 1, 2) < 1 || partValue(text, 1, 2) > 12))
        return false;

    if (monthFirst) {
        // Eight digits under MM/YYYY are taken as a full date and just get their slashes.
        if (trimmed == QLatin1String("MM") || (trimmed == QLatin1String("MM/YYYY") && text.size() == 8)) {
            text = withSlashes(text);
            return true;
        }
        // "032024" becomes "01/03/2024".
        if (yearFourth) {
            // A month and year: the first day of that month.
            text = QStringLiteral("01/") + vb::Mid(text, 1, 2) + QLatin1Char('/') + vb::Mid(text, 3);
            return true;
        }
        // A month, a day and a year, read in that order: from here on the
        // text is day first, as the screen holds a date.
        text = vb::Mid(text, 3, 2) + vb::Mid(text, 1, 2) + vb::Mid(text, 5);
    }

    if (!calendarAccepts(text))
        return false;
    // The year keeps the number of digits the user typed.
    const QString typedYear = vb::Trim(vb::Mid(text, 5));
    // DateSerial needs a full date, but its year is cut off again below: "050324" comes out as
    // "05/03/24".
    const QDate date = vb::DateSerial(partValue(text, 5), partValue(text, 3, 2), partValue(text, 1, 2));
    if (!date.isValid())
        throw vb::VbError(vb::Overflow);
    const QString written = dayFirstText(date);
    text = written.left(written.lastIndexOf(QLatin1Char('/')) + 1) + typedYear;
    return true;
}

} // namespace

// Capital MM is the month in Qt's pictures, small mm the minutes. An invalid date gives an empty
// text.
QString dayFirstText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// The number of leading signs picks the unit: "+5" is five days ahead, "++2" two months ahead,
// "---1" a year back.
bool tipul_relative_date(QString& value) {
    try {
        int plus = countLeading(value, QLatin1Char('+'));
        int minus = plus > 0 ? 0 : countLeading(value, QLatin1Char('-'));
        // All signs are removed, but only the leading ones were counted, so "5+" is refused.
        value.remove(QLatin1Char('-'));
        value.remove(QLatin1Char('+'));
        if (!vb::IsNumeric(value))
            return false;
        const int sign = plus > 0 ? 1 : minus > 0 ? -1 : 0;
        const int count = plus > 0 ? plus : minus;
        if (sign == 0)
            return false;
        const int amount = vb::CInt(QStringView(value)) * sign;
        const QDate today = vb::Date();
        QDate date;
        // Qt moves a day the target month lacks to that month's last day: 31 January and one month
        // gives the end of February.
        switch (count) {
        case 1: date = today.addDays(amount); break;
        case 2: date = today.addMonths(amount); break;
        case 3: date = today.addYears(amount); break;
        default: return false; // four signs or more name no unit
        }
        if (!date.isValid() || date.year() < vb::kFirstYear || date.year() > vb::kLastYear)
            return false;
        value = dayFirstText(date);
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

// Completion without a check: the text may still be no date afterwards.
void tipul_date1(QString& w_date, const QString& w_format) {
    guarded(QStringLiteral("tipul_date1--- mdl_Maintenance"),
            [&] { completeDayFirst(w_date, vb::Trim(w_format.toUpper())); });
}

bool tipul_date(QString& w_date, const QString& w_format) {
    // Starts as false, so a check cut short by an exception counts as a refused date.
    bool result = false;
    guarded(QStringLiteral("tipul_date--- mdl_Maintenance"), [&] { result = checkDate(w_date, w_format); });
    return result;
}

} // namespace veltra
