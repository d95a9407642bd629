#include "mdl_calander.h"

#include "vb/vb_values.h"

#include <QCalendar>

#include <cmath>

namespace veltra::date_pad::mdl_calander {
namespace {

// The months of a Hebrew year from Tishrei, with their names and days.
// Cheshvan's and Kislev's days change with the year's length.
struct HebrewMonth {
    float code;
    const char16_t* name;
    int days;
    enum { EveryYear, CommonYears, LeapYears } years;
};

constexpr HebrewMonth kHebrewMonths[] = {
    {heb_month::Tishrei, u"תשרי", 30, HebrewMonth::EveryYear},
    {heb_month::Cheshvan, u"חשוון", 29, HebrewMonth::EveryYear},
    {heb_month::Kislev, u"כסלו", 30, HebrewMonth::EveryYear},
    {heb_month::Tevet, u"טבת", 29, HebrewMonth::EveryYear},
    {heb_month::Shevat, u"שבט", 30, HebrewMonth::EveryYear},
    {heb_month::Adar, u"אדר", 29, HebrewMonth::CommonYears},
    {heb_month::AdarI, u"אדר א", 30, HebrewMonth::LeapYears},
    {heb_month::AdarII, u"אדר ב", 29, HebrewMonth::LeapYears},
    {heb_month::Nisan, u"ניסן", 30, HebrewMonth::EveryYear},
    {heb_month::Iyar, u"אייר", 29, HebrewMonth::EveryYear},
    {heb_month::Sivan, u"סיוון", 30, HebrewMonth::EveryYear},
    {heb_month::Tammuz, u"תמוז", 29, HebrewMonth::EveryYear},
    {heb_month::Av, u"אב", 30, HebrewMonth::EveryYear},
    {heb_month::Elul, u"אלול", 29, HebrewMonth::EveryYear},
};
constexpr int kNisanIndex = 8;
constexpr int kHebrewMonthCount = int(std::size(kHebrewMonths));

// Cheshvan is long in a complete year (355 or 385 days), Kislev short in a
// deficient one (353 or 383).
int cheshvanDays(qint64 yearLength) { return yearLength == 355 || yearLength == 385 ? 30 : 29; }
int kislevDays(qint64 yearLength) { return yearLength == 353 || yearLength == 383 ? 29 : 30; }

int hebrewMonthDays(const HebrewMonth& month, qint64 yearLength) {
    if (month.code == heb_month::Cheshvan)
        return cheshvanDays(yearLength);
    if (month.code == heb_month::Kislev)
        return kislevDays(yearLength);
    return month.days;
}

bool inYearOfLength(const HebrewMonth& month, qint64 yearLength) {
    const bool leap = yearLength > 360;
    return month.years == HebrewMonth::EveryYear || (month.years == HebrewMonth::LeapYears) == leap;
}

const QCalendar& julianCalendar() {
    static const QCalendar calendar(QCalendar::System::Julian);
    return calendar;
}

} // namespace

QDate firstCalendarDay() { return QDate(1900, 1, 1); }
QDate lastCalendarDay() { return QDate(2100, 12, 31); }

qint64 get_pesach_date(int year) {
    const double y = year;
    const int a = (12 * year + 17) % 19;
    const int b = year % 4;
    const double x = 32.0441 + 1.55424 * a + 0.25 * b - 0.0031779 * y;
    const double whole = std::floor(x);
    const double fraction = x - whole;
    const int c = int(std::fmod(whole + 3 * y + 5 * b + 5, 7));
    // March 32 is 1 April: the day is counted on from 1 March.
    qint64 day = QDate(year - 3760, 3, 1, julianCalendar()).toJulianDay() + qint64(whole) - 1;
    if (c == 2 || c == 4 || c == 6)
        day += 1;
    else if (c == 1 && a > 6 && fraction >= 0.6329)
        day += 2;
    else if (c == 0 && a > 11 && fraction >= 0.8977)
        day += 1;
    return day;
}

heb_date_rec greg_to_heb_date(QDate date) {
    heb_date_rec rec;
    if (!date.isValid())
        return rec;
    // Passover's date is a Julian-calendar date: both are compared as day
    // numbers, so no fixed difference between the calendars is assumed.
    const qint64 day = date.toJulianDay();
    const int julianYear = date.year(julianCalendar());
    int year = julianYear + 3760;
    qint64 pesach = get_pesach_date(year);
    // From 15 Nisan to the end of Elul are 162 days; a day after them is in
    // the next Hebrew year.
    if (day - pesach > 162) {
        year = julianYear + 3761;
        pesach = get_pesach_date(year);
    }
    int n = int(day - pesach) + 15; // 1 Nisan is 1
    float month = heb_month::Nisan;
    int kislev = 30;
    if (n >= 1) {
        // Nisan to Elul never change their length: the day is in the first
        // month it fits.
        int i = kNisanIndex;
        for (; i < kHebrewMonthCount - 1 && n > kHebrewMonths[i].days; ++i)
            n -= kHebrewMonths[i].days;
        month = kHebrewMonths[i].code;
    } else {
        // Tishrei to Adar: back from Nisan month by month, with the year's
        // length from one Passover to the next.
        const qint64 yearLength = pesach - get_pesach_date(year - 1);
        kislev = kislevDays(yearLength);
        for (int i = kNisanIndex - 1; i >= 0 && n < 1; --i) {
            if (!inYearOfLength(kHebrewMonths[i], yearLength))
                continue;
            n += hebrewMonthDays(kHebrewMonths[i], yearLength);
            month = kHebrewMonths[i].code;
        }
    }
    rec.day = n;
    rec.day_text = vb::Fixed(heb_number_letters(n), 2);
    rec.month = month;
    rec.month_name = heb_month_name(month);
    rec.year = year;
    rec.year_text = vb::Fixed(heb_number_letters(year), 5);
    rec.holiday = heb_holiday_name(rec, date, kislev);
    return rec;
}

QString heb_month_name(float month) {
    for (const HebrewMonth& m : kHebrewMonths)
        if (m.code == month)
            return QString::fromUtf16(m.name);
    return {};
}

void get_heb_date(QDate date, QString& day_text, QString& month_name, QString& year_text, QString& holiday) {
    if (!date.isValid() || date < firstCalendarDay() || date > lastCalendarDay()) {
        day_text.clear();
        month_name.clear();
        year_text.clear();
        holiday.clear();
        return;
    }
    const heb_date_rec rec = greg_to_heb_date(date);
    day_text = rec.day_text;
    month_name = rec.month_name;
    year_text = rec.year_text;
    holiday = rec.holiday;
}

} // namespace veltra::date_pad::mdl_calander
