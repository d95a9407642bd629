/*
 * Turns a typed date into the text a parameter's format asks for. tipul_date strips the slashes,
 * rejects wrong shapes silently, and on most paths lets check_date test the digits and tell the
 * user what is wrong. It then puts slashes back at fixed positions, reads the result day first and
 * has formatDate write it out. MonthEnd and IsLeapYear supply the calendar facts check_date needs.
 */
#include "grids/mdl_tipul_date.h"

#include "shell/mdl_general.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

namespace veltra::qry {
namespace {

// The date boxes carry the library's own name as their title.
void showDateMessage(QWidget* owner, const char* text) {
    msgbox::show(owner, QString::fromUtf8(text), msgbox::Critical | msgbox::OkOnly, QStringLiteral("QryComposer"));
}

// One- and two-digit years in 1930 to 2029, longer ones as written.
int windowedYear(QStringView digits) {
    // The number of digits decides, not the value: "29" gives 2029 and "30" gives 1930, but "0029"
    // stays year 29.
    const int year = int(vb::Val(digits));
    if (digits.size() <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// Day, month and year texts as a date; invalid when any is not a plain
// number or the date does not exist.
QDate readDayMonthYear(QStringView day, QStringView month, QStringView year) {
    for (QStringView part : {day, month, year}) {
        // An empty part, as in "05//2024", or a non-digit, as in "5a", rejects the date before any
        // number is read.
        if (part.isEmpty())
            return QDate();
        for (QChar ch : part)
            if (!ch.isDigit())
                return QDate();
    }
    const int y = windowedYear(year);
    if (y < vb::kFirstYear || y > vb::kLastYear)
        return QDate();
    // QDate itself refuses days that do not exist, such as 31 April, by coming back invalid.
    return QDate(y, int(vb::Val(month)), int(vb::Val(day)));
}

// "dd/mm/yyyy" text (slashes between the three parts) read day first.
QDate readSlashedDate(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    return readDayMonthYear(parts[0], parts[1], parts[2]);
}

// The remainder matters for years: 2024 becomes "24", while day 5 becomes "05".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); }

// The format's DD, MM, YYYY and YY, in either case, with its own
// separators.
QString formatDate(const QDate& date, const QString& format) {
    const QString picture = format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format;
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        const QString rest = picture.mid(i, 4).toUpper();
        // The four-letter year must be tested before the two-letter one, or YYYY would match YY
        // twice and 2024 would come out as "2424".
        if (rest.startsWith(QLatin1String("YYYY"))) {
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(QLatin1String("YY"))) {
            out += twoDigits(date.year());
            i += 2;
        } else if (rest.startsWith(QLatin1String("DD"))) {
            out += twoDigits(date.day());
            i += 2;
        } else if (rest.startsWith(QLatin1String("MM"))) {
            out += twoDigits(date.month());
            i += 2;
        } else {
            // Whatever is not a known group is copied as it stands, so a single D or M stays a
            // letter.
            out += picture[i];
            ++i;
        }
    }
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

} // namespace

QVariant tipul_date(QWidget* owner, QString& date, const QString& format) {
    return trap_designer(owner, QStringLiteral("tipul_date--- mdl_tipul_date"), QVariant(), [&]() -> QVariant {
        // Works on a copy: date is written only at the end, so the early false results leave the
        // caller's text with its slashes.
        QString text = date;
        text.remove(QLatin1Char('/'));
        const qsizetype length = vb::Trim(text).size();
        const QString mask = format.toUpper();
        const bool monthFirst = mask.startsWith(QLatin1String("MM"));
        // Positions count from 1: in "050324", number(1) is 5 and number(3) is 3.
        const auto number = [&](qsizetype start) { return vb::Val(vb::Mid(text, start, 2)); };
        // Shape checks: a failure is the value false, with no message.
        if (!vb::IsNumeric(text) || (!monthFirst && length <= 4) || length >= 9)
            return QVariant(false);
        // A bad month such as "051324" ends here without a message; a bad day such as "310424"
        // passes on to check_date, which shows one.
        if (mask.startsWith(QLatin1String("DD")) && (number(3) < 1 || number(3) > 12))
            return QVariant(false);
        const bool yearAfterMonth = vb::Mid(mask, 4, 1) == QLatin1String("Y");
        if (monthFirst && yearAfterMonth && length < 8 && (number(1) < 1 || number(1) > 12))
            return QVariant(false);

        bool format_it = false;
        if (monthFirst) {
            if (vb::Trim(mask) == QLatin1String("MM") || (mask == QLatin1String("MM/YYYY") && length == 8)) {
                // Eight digits: the first pair is a day.
                text = vb::Mid(text, 1, 2) + QLatin1Char('/') + vb::Mid(text, 3, 2) + QLatin1Char('/') + vb::Mid(text, 5);
                format_it = true;
            } else if (yearAfterMonth) {
                // A month and year lack a day, so the first is supplied to make a full date:
                // "032024" becomes "01/03/2024", which MM/YYYY writes as "03/2024".
                text = QStringLiteral("01/") + vb::Mid(text, 1, 2) + QLatin1Char('/') + vb::Mid(text, 3);
                format_it = true;
            } else if (check_date(owner, text)) {
                text = vb::Mid(text, 3, 2) + QLatin1Char('/') + vb::Mid(text, 1, 2) + QLatin1Char('/') + vb::Mid(text, 5);
                format_it = true;
            }
        } else if (check_date(owner, text)) {
            text = vb::Mid(text, 1, 2) + QLatin1Char('/') + vb::Mid(text, 3, 2) + QLatin1Char('/') + vb::Mid(text, 5);
            format_it = true;
        }
        // Set only once slashes are in place, since readSlashedDate needs exactly three parts.
        if (format_it) {
            if (const QDate read = readSlashedDate(text); read.isValid())
                text = formatDate(read, format);
        }
        date = text;
        return QVariant(text);
    });
}

bool check_date(QWidget* owner, const QString& date) {
    try {
        const QString year = vb::Mid(date, 5);
        const bool leap = IsLeapYear(owner, int16_t(vb::Val(year)));
        // Tested before the general reading, which would also refuse 29 February in a common year
        // but with the less exact message.
        if (vb::Val(vb::Mid(date, 1, 2)) == 29 && vb::Val(vb::Mid(date, 3, 2)) == 2 && !leap) {
            showDateMessage(owner, "השנה לא מעוברת , אין יום 29");
            return false;
        }
        // The day-first reading only.
        const QDate read = readDayMonthYear(vb::Mid(date, 1, 2), vb::Mid(date, 3, 2), year);
        if (!read.isValid()) {
            showDateMessage(owner, "שגיאה בתאריך, תאריך לא הגיוני");
            return false;
        }
        // If MonthEnd fails, its fallback is an invalid date whose day is 0, so the date is
        // refused.
        if (read.day() > MonthEnd(owner, read).day()) {
            showDateMessage(owner, "יום חורג ממספר הימים בחודש");
            return false;
        }
        return true;
    } catch (const std::exception&) {
        showDateMessage(owner, "שגיאה בתאריך, תאריך לא הגיוני");
        return false;
    }
}

QDate MonthEnd(QWidget* owner, const QDate& date) {
    // Day 0 of the next month is the last day of this one; December asks for month 13, which rolls
    // into January and so gives 31 December.
    return trap_designer(owner, QStringLiteral("MonthEnd--- mdl_tipul_date"), QDate(),
                         [&] { return vb::DateSerial(date.year(), date.month() + 1, 0); });
}

bool IsLeapYear(QWidget* owner, int16_t year) {
    return trap_designer(owner, QStringLiteral("IsLeapYear--- mdl_tipul_date"), false, [&] {
        // Day 0 of March is the last of February: the 29th in 2024, the 28th in 1900.
        return vb::DateSerial(year, 3, 0).day() == 29;
    });
}

} // namespace veltra::qry
