// The Hebrew date of a Gregorian day as the calendar window shows it: the
// day (two characters), the month, the year (five characters) and the
// holiday or memorial day.

#include "mdl_calander.h"

#include <QDate>
#include <gtest/gtest.h>

namespace veltra::date_pad::mdl_calander {
namespace {

// One row pairs an input date with the four texts expected for it, listed in the order of
// get_heb_date's output parameters. The texts are narrow literals, so the test that walks the rows
// turns them into QString with fromUtf8 before comparing.
struct ShownHebrewDate {
    QDate date;
    // The blanks count: a one-letter day is stored with its trailing blank, because get_heb_date
    // returns the text padded to two characters.
    const char* day;
    const char* month;
    // 5785 fills the five characters exactly, while 5860 has four letters and needs a blank after
    // them.
    const char* year;
    const char* holiday;
};

// The rows sit on both sides of the places where the conversion branches. 2025-09-23 is past the
// 162-day limit, so it is counted back from Passover 5786, 191 days later: n starts at -176, and
// adding Adar to Tishrei (29, 30, 29, 30, 29, 30) brings it to 1, which is 1 Tishrei. 1900-01-01
// still lies in 1899 of the Julian calendar, so the first guess is 5659 and the same limit moves
// it on to 5660.
const ShownHebrewDate kShownHebrewDates[] = {
    // Hanukkah over a 30-day Kislev (5785) and a 29-day one (5784).
    {{2024, 12, 25}, "כד", "כסלו", "התשפה", ""},
    {{2024, 12, 26}, "כה", "כסלו", "התשפה", "חנוכה (א)"},
    {{2024, 12, 31}, "ל ", "כסלו", "התשפה", "חנוכה (ו)"},
    {{2025, 1, 1}, "א ", "טבת", "התשפה", "חנוכה (ז)"},
    {{2025, 1, 2}, "ב ", "טבת", "התשפה", "חנוכה (ח)"},
    {{2025, 1, 3}, "ג ", "טבת", "התשפה", ""},
    {{2023, 12, 12}, "כט", "כסלו", "התשפד", "חנוכה (ה)"},
    {{2023, 12, 13}, "א ", "טבת", "התשפד", "חנוכה (ו)"},
    {{2023, 12, 14}, "ב ", "טבת", "התשפד", "חנוכה (ז)"},
    {{2023, 12, 15}, "ג ", "טבת", "התשפד", "חנוכה (ח)"},
    {{2023, 12, 16}, "ד ", "טבת", "התשפד", ""},
    // The turn of the year; 163 days after 15 Nisan 5785 (2025-04-13).
    {{2024, 10, 3}, "א ", "תשרי", "התשפה", "ראש השנה א"},
    {{2024, 10, 4}, "ב ", "תשרי", "התשפה", "ראש השנה ב"},
    {{2024, 10, 2}, "כט", "אלול", "התשפד", ""},
    {{2025, 9, 23}, "א ", "תשרי", "התשפו", "ראש השנה א"},
    // Adar I and Adar II of a leap year, Adar of a common one.
    {{2024, 2, 10}, "א ", "אדר א", "התשפד", ""},
    {{2024, 2, 23}, "יד", "אדר א", "התשפד", ""},
    {{2024, 3, 11}, "א ", "אדר ב", "התשפד", ""},
    {{2024, 3, 24}, "יד", "אדר ב", "התשפד", "פורים"},
    {{2024, 3, 25}, "טו", "אדר ב", "התשפד", "שושן פורים"},
    {{2025, 3, 14}, "יד", "אדר", "התשפה", "פורים"},
    {{2025, 3, 15}, "טו", "אדר", "התשפה", "שושן פורים"},
    // The 30th of the long months from Nisan on, and near the range's end.
    {{2025, 4, 28}, "ל ", "ניסן", "התשפה", ""},
    {{2025, 4, 29}, "א ", "אייר", "התשפה", ""},
    {{2025, 6, 26}, "ל ", "סיוון", "התשפה", ""},
    {{2025, 6, 27}, "א ", "תמוז", "התשפה", ""},
    {{2099, 12, 12}, "ל ", "כסלו", "התתס ", "חנוכה (ו)"},
    {{2100, 2, 28}, "יט", "אדר א", "התתס ", ""},
    {{1900, 1, 1}, "א ", "שבט", "התרס ", ""},
    // The festivals.
    {{2025, 4, 13}, "טו", "ניסן", "התשפה", "פסח"},
    {{2025, 4, 14}, "טז", "ניסן", "התשפה", "חהמ\"פ"},
    {{2025, 4, 18}, "כ ", "ניסן", "התשפה", "חהמ\"פ"},
    {{2025, 4, 19}, "כא", "ניסן", "התשפה", "שביעי של פסח"},
    {{2025, 4, 20}, "כב", "ניסן", "התשפה", ""},
    {{2025, 5, 12}, "יד", "אייר", "התשפה", ""},
    {{2025, 10, 2}, "י ", "תשרי", "התשפו", "יום כיפור"},
    {{2025, 10, 7}, "טו", "תשרי", "התשפו", "סוכות א"},
    {{2025, 10, 8}, "טז", "תשרי", "התשפו", "חהמ\"ס"},
    {{2025, 10, 13}, "כא", "תשרי", "התשפו", "חהמ\"ס"},
    {{2025, 10, 14}, "כב", "תשרי", "התשפו", "סוכות ב"},
    {{2025, 2, 13}, "טו", "שבט", "התשפה", "טו בשבט"},
    {{2025, 6, 2}, "ו ", "סיוון", "התשפה", "שבועות"},
    {{2025, 8, 3}, "ט ", "אב", "התשפה", "ט' באב"},
    // 29 November comes before Hanukkah.
    {{2013, 11, 29}, "כו", "כסלו", "התשעד", "כט בנובמבר"},
    {{2013, 11, 28}, "כה", "כסלו", "התשעד", "חנוכה (א)"},
    // Memorial days as they were kept: Holocaust Remembrance Day off Friday
    // (2021) and off Sunday (2024); Remembrance and Independence Days off
    // Friday (2022), off Saturday (2025), off Monday (2024), on the day
    // itself (2023).
    {{2021, 4, 8}, "כו", "ניסן", "התשפא", "יום השואה"},
    {{2021, 4, 9}, "כז", "ניסן", "התשפא", ""},
    {{2024, 5, 5}, "כז", "ניסן", "התשפד", ""},
    {{2024, 5, 6}, "כח", "ניסן", "התשפד", "יום השואה"},
    {{2025, 4, 24}, "כו", "ניסן", "התשפה", "יום השואה"},
    {{2023, 4, 18}, "כז", "ניסן", "התשפג", "יום השואה"},
    {{2022, 5, 4}, "ג ", "אייר", "התשפב", "יום הזיכרון"},
    {{2022, 5, 5}, "ד ", "אייר", "התשפב", "יום העצמאות"},
    {{2022, 5, 6}, "ה ", "אייר", "התשפב", ""},
    {{2025, 4, 30}, "ב ", "אייר", "התשפה", "יום הזיכרון"},
    {{2025, 5, 1}, "ג ", "אייר", "התשפה", "יום העצמאות"},
    {{2025, 5, 3}, "ה ", "אייר", "התשפה", ""},
    {{2024, 5, 12}, "ד ", "אייר", "התשפד", ""},
    {{2024, 5, 13}, "ה ", "אייר", "התשפד", "יום הזיכרון"},
    {{2024, 5, 14}, "ו ", "אייר", "התשפד", "יום העצמאות"},
    {{2023, 4, 25}, "ד ", "אייר", "התשפג", "יום הזיכרון"},
    {{2023, 4, 26}, "ה ", "אייר", "התשפג", "יום העצמאות"},
};

TEST(HebrewDate, TheDaysTheCalendarShows) {
    for (const ShownHebrewDate& c : kShownHebrewDates) {
        QString day, month, year, holiday;
        get_heb_date(c.date, day, month, year, holiday);
        // Comparing the four texts as one list makes a failure print them together, and EXPECT
        // lets the remaining rows run.
        EXPECT_EQ(QStringList({day, month, year, holiday}),
                  QStringList({QString::fromUtf8(c.day), QString::fromUtf8(c.month), QString::fromUtf8(c.year),
                               QString::fromUtf8(c.holiday)}))
            << c.date.toString(Qt::ISODate).toStdString();
    }
}

// The first two dates lie one day outside either limit; the third is a null date, which is
// invalid.
TEST(HebrewDate, OutsideTheCalendarsYearsEveryTextIsEmpty) {
    for (const QDate date : {QDate(1899, 12, 31), QDate(2101, 1, 1), QDate()}) {
        // The texts start out filled because a new QString is already empty and would pass even if
        // get_heb_date left it untouched.
        QString day = QStringLiteral("x"), month = day, year = day, holiday = day;
        get_heb_date(date, day, month, year, holiday);
        EXPECT_EQ(QStringList({day, month, year, holiday}), QStringList({"", "", "", ""}))
            << date.toString(Qt::ISODate).toStdString();
    }
    // The last day the calendar offers.
    QString day, month, year, holiday;
    // 29 Kislev gives Hanukkah day 29 - 24 = 5, the letter "ה".
    get_heb_date(QDate(2100, 12, 31), day, month, year, holiday);
    EXPECT_EQ(QStringList({day, month, year, holiday}), QStringList({"כט", "כסלו", "התתסא", "חנוכה (ה)"}));
}

TEST(HebrewDate, TheRecordHoldsTheNumbersBesideTheTexts) {
    // This date and 2025-03-14 below both lie 30 days before Passover, so n starts at -15 for each
    // and one month of 29 days makes it 14. Only the year's length, 383 days against 355, decides
    // whether that month is Adar II or Adar.
    const heb_date_rec leap = greg_to_heb_date(QDate(2024, 3, 24));
    EXPECT_EQ(leap.day, 14);
    // The f suffix matters: 6.2 has no exact binary form, so the float code would not equal the
    // double 6.2.
    EXPECT_EQ(leap.month, 6.2f);
    EXPECT_EQ(leap.year, 5784);
    const heb_date_rec common = greg_to_heb_date(QDate(2025, 3, 14));
    EXPECT_EQ(common.month, 6.0f);
    EXPECT_EQ(greg_to_heb_date(QDate(2024, 2, 10)).month, 6.1f);
    // 15 Nisan as a day number.
    EXPECT_EQ(get_pesach_date(5785), QDate(2025, 4, 13).toJulianDay());
    // The two years take different paths through the formula: 5785 has c = 1 but too small a
    // fraction, so 31 March Julian stands, while 5806 has c = 6 and moves from 7 to 8 April
    // Julian, which is 21 April Gregorian.
    EXPECT_EQ(get_pesach_date(5806), QDate(2046, 4, 21).toJulianDay());
}

TEST(HebrewDate, NumbersInHebrewLetters) {
    // These numerals carry no padding, unlike the day and year texts. 5715 and 5716 show that the
    // 15 and 16 spelling also applies at the end of a longer number, and 5000 that a round
    // thousand leaves just its own letter.
    const std::pair<int, const char*> cases[] = {
        {5785, "התשפה"}, {5715, "התשטו"}, {5716, "התשטז"}, {5800, "התת"},  {5860, "התתס"},
        {15, "טו"},      {16, "טז"},      {30, "ל"},      {1, "א"},       {29, "כט"},
        {115, "קטו"},    {999, "תתקצט"}, {450, "תנ"},    {5000, "ה"},    {0, ""},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(heb_number_letters(n), QString::fromUtf8(text)) << n;
}

TEST(HebrewDate, MonthNames) {
    // Codes are matched by exact equality, so 6.3f gives an empty name, not that of the nearest
    // month.
    const std::pair<float, const char*> cases[] = {
        {1, "תשרי"},    {2, "חשוון"}, {3, "כסלו"},  {4, "טבת"},   {5, "שבט"},   {6, "אדר"},  {6.1f, "אדר א"},
        {6.2f, "אדר ב"}, {7, "ניסן"},  {8, "אייר"},  {9, "סיוון"}, {10, "תמוז"}, {11, "אב"}, {12, "אלול"},
        {13, ""},        {0, ""},      {6.3f, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(heb_month_name(code), QString::fromUtf8(name)) << code;
}

} // namespace
} // namespace veltra::date_pad::mdl_calander
