// Every day the calendar offers against the Hebrew calendar worked out
// another way: the molad of Tishrei from the 19-year cycle of 235 months,
// the four postponements of the new year, and the months' lengths from the
// year's length. The calendar itself counts from Gauss's date of Passover.

#include "mdl_calander.h"

#include <QDate>
#include <gtest/gtest.h>

#include <array>

namespace veltra::date_pad::mdl_calander {
namespace {

constexpr qint64 kPartsPerHour = 1080;
constexpr qint64 kPartsPerDay = 24 * kPartsPerHour;
// 29 days, 12 hours and 793 parts from one molad to the next.
constexpr qint64 kMonthParts = 29 * kPartsPerDay + 12 * kPartsPerHour + 793;
// The day before 1 Tishrei of the year 1 (a Monday) as a Julian day number.
constexpr qint64 kBeforeTheFirstNewYear = 347997;

bool oracleLeapYear(int year) { return (7 * year + 1) % 19 < 7; }

// Days from the reckoning's day 0 to 1 Tishrei of the year; day 1 is a
// Monday, so a day's weekday is its number mod 7 (1 Monday ... 0 Sunday).
qint64 oracleNewYearDay(int year) {
    const qint64 cycles = (year - 1) / 19;
    const qint64 inCycle = (year - 1) % 19;
    const qint64 months = 235 * cycles + 12 * inCycle + (7 * inCycle + 1) / 19;
    // The first molad: day 1, 5 hours and 204 parts.
    const qint64 molad = kPartsPerDay + 5 * kPartsPerHour + 204 + months * kMonthParts;
    qint64 day = molad / kPartsPerDay;
    const qint64 time = molad % kPartsPerDay;
    const auto weekday = [](qint64 d) { return d % 7; };
    constexpr qint64 monday = 1, tuesday = 2, wednesday = 3, friday = 5, sunday = 0;
    if (time >= 18 * kPartsPerHour) // a molad at noon or later
        ++day;
    else if (weekday(day) == tuesday && time >= 9 * kPartsPerHour + 204 && !oracleLeapYear(year))
        ++day; // and on past Wednesday below
    else if (weekday(day) == monday && time >= 15 * kPartsPerHour + 589 && oracleLeapYear(year - 1))
        ++day;
    if (weekday(day) == sunday || weekday(day) == wednesday || weekday(day) == friday)
        ++day;
    return day;
}

qint64 oracleNewYear(int year) { return kBeforeTheFirstNewYear + oracleNewYearDay(year); }

struct OracleMonth {
    float code;
    int days;
};

// The months of the year from Tishrei; returns how many.
int oracleMonths(int year, std::array<OracleMonth, 13>& months) {
    const qint64 length = oracleNewYear(year + 1) - oracleNewYear(year);
    const int cheshvan = length % 10 == 5 ? 30 : 29; // complete: 355 or 385
    const int kislev = length % 10 == 3 ? 29 : 30;   // deficient: 353 or 383
    int n = 0;
    for (const OracleMonth m : {OracleMonth{1, 30}, {2, cheshvan}, {3, kislev}, {4, 29}, {5, 30}})
        months[n++] = m;
    if (oracleLeapYear(year)) {
        months[n++] = {6.1f, 30};
        months[n++] = {6.2f, 29};
    } else {
        months[n++] = {6, 29};
    }
    for (const OracleMonth m : {OracleMonth{7, 30}, {8, 29}, {9, 30}, {10, 29}, {11, 30}, {12, 29}})
        months[n++] = m;
    return n;
}

// The Julian day number of a Hebrew date.
qint64 oracleDay(int year, float month, int day) {
    std::array<OracleMonth, 13> months;
    const int count = oracleMonths(year, months);
    qint64 first = oracleNewYear(year);
    for (int i = 0; i < count && months[i].code != month; ++i)
        first += months[i].days;
    return first + day - 1;
}

TEST(HebrewCalendarOracle, AgreesWithKnownDates) {
    struct Known {
        int year;
        float month;
        int day;
        QDate date;
    };
    const Known known[] = {
        {5700, 1, 1, {1939, 9, 14}},    {5708, 8, 5, {1948, 5, 14}},    {5760, 4, 23, {2000, 1, 1}},
        {5806, 7, 15, {2046, 4, 21}},   {5807, 1, 1, {2046, 10, 1}},    {5861, 1, 1, {2100, 10, 4}},
        {5785, 1, 1, {2024, 10, 3}},    {5785, 7, 15, {2025, 4, 13}},   {5784, 6.2f, 14, {2024, 3, 24}},
        {5784, 6.1f, 1, {2024, 2, 10}}, {5785, 3, 30, {2024, 12, 31}}, {5784, 4, 1, {2023, 12, 13}},
    };
    for (const Known& k : known)
        EXPECT_EQ(QDate::fromJulianDay(oracleDay(k.year, k.month, k.day)), k.date)
            << k.year << ' ' << k.month << ' ' << k.day;
}

// What a Hebrew year's memorial days came to in the sweep.
struct YearsMemorialDays {
    int shoah = 0, zikaron = 0, atzmaut = 0;
    qint64 shoahDay = 0, zikaronDay = 0, atzmautDay = 0;
};

TEST(HebrewCalendarSweep, EveryDayFrom1900To2100) {
    const qint64 first = QDate(1900, 1, 1).toJulianDay();
    const qint64 last = QDate(2100, 12, 31).toJulianDay();
    const QString shoah = QStringLiteral("יום השואה");
    const QString zikaron = QStringLiteral("יום הזיכרון");
    const QString atzmaut = QStringLiteral("יום העצמאות");
    const QString hanukkah = QStringLiteral("חנוכה");
    const QString november29 = QStringLiteral("כט בנובמבר");
    constexpr int firstYear = 5660, lastYear = 5861;
    std::array<YearsMemorialDays, lastYear - firstYear + 1> memorial{};
    // The days that came out wrong, and how; the sweep stops after a few.
    QStringList wrong;
    const auto note = [&wrong](qint64 day, const QString& what) {
        wrong << QDate::fromJulianDay(day).toString(Qt::ISODate) + QLatin1Char(' ') + what;
    };

    std::array<OracleMonth, 13> months;
    qint64 checked = 0;
    for (int year = firstYear; year <= lastYear && wrong.size() < 20; ++year) {
        const int count = oracleMonths(year, months);
        qint64 day = oracleNewYear(year);
        const qint64 kislev25 = day + months[0].days + months[1].days + 24;
        YearsMemorialDays& kept = memorial[year - firstYear];
        for (int m = 0; m < count; ++m) {
            for (int d = 1; d <= months[m].days; ++d, ++day) {
                if (day < first || day > last)
                    continue;
                ++checked;
                const QDate date = QDate::fromJulianDay(day);
                const heb_date_rec rec = greg_to_heb_date(date);
                if (rec.day != d || rec.month != months[m].code || rec.year != year) {
                    note(day, QStringLiteral("gives %1 %2 %3, not %4 %5 %6")
                                  .arg(rec.day)
                                  .arg(rec.month)
                                  .arg(rec.year)
                                  .arg(d)
                                  .arg(months[m].code)
                                  .arg(year));
                    continue;
                }
                // Hanukkah: the eight days from 25 Kislev, numbered, and no
                // other; 29 November names its own day.
                const qint64 ofHanukkah = day - kislev25;
                if (ofHanukkah >= 0 && ofHanukkah < 8) {
                    const QString expected = date.month() == 11 && date.day() == 29
                                                 ? november29
                                                 : hanukkah + QStringLiteral(" (") +
                                                       QChar(char16_t(u'א' + ofHanukkah)) + u')';
                    if (rec.holiday != expected)
                        note(day, QStringLiteral("holiday \"%1\", not \"%2\"").arg(rec.holiday, expected));
                } else if (rec.holiday.startsWith(hanukkah)) {
                    note(day, QStringLiteral("holiday \"%1\"").arg(rec.holiday));
                }
                if (rec.holiday == shoah) {
                    ++kept.shoah;
                    kept.shoahDay = day;
                } else if (rec.holiday == zikaron) {
                    ++kept.zikaron;
                    kept.zikaronDay = day;
                } else if (rec.holiday == atzmaut) {
                    ++kept.atzmaut;
                    kept.atzmautDay = day;
                }
            }
        }
    }
    ASSERT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(checked, last - first + 1);

    // Each year's memorial days, on their weekdays (Qt's numbering).
    const auto weekday = [](qint64 day) { return QDate::fromJulianDay(day).dayOfWeek(); };
    for (int year = firstYear; year <= 5860; ++year) {
        const YearsMemorialDays& kept = memorial[year - firstYear];
        EXPECT_EQ(kept.shoah, 1) << year;
        EXPECT_TRUE(weekday(kept.shoahDay) == Qt::Monday || weekday(kept.shoahDay) == Qt::Tuesday ||
                    weekday(kept.shoahDay) == Qt::Thursday)
            << year;
        const qint64 ofNisan = kept.shoahDay - oracleDay(year, 7, 1) + 1;
        EXPECT_TRUE(ofNisan >= 26 && ofNisan <= 28) << year;
        EXPECT_EQ(kept.zikaron, 1) << year;
        EXPECT_EQ(kept.atzmaut, 1) << year;
        EXPECT_TRUE(weekday(kept.zikaronDay) >= Qt::Monday && weekday(kept.zikaronDay) <= Qt::Wednesday) << year;
        EXPECT_EQ(kept.atzmautDay, kept.zikaronDay + 1) << year;
        const qint64 ofIyar = kept.atzmautDay - oracleDay(year, 8, 1) + 1;
        EXPECT_TRUE(ofIyar >= 3 && ofIyar <= 6) << year;
    }
}

} // namespace
} // namespace veltra::date_pad::mdl_calander
