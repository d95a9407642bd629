/*
 * Turns short and relative date entries into full date texts while a fixed clock supplies today.
 * The table tests pass a copy of the typed text by reference, then compare the text left in it
 * and, where there is one, the verdict. Relative entry and bare completion are tried on their own
 * and again through tipul_date, which also applies the picture. Missing months and years come from
 * the clock, so it has to be set before the call. Entries that look like dates but fail the
 * calendar check are the ones that must produce a box.
 */
#include "fixed_clock.h"
#include "foundation_test_support.h"
#include "mdl_Maintenance_dates.h"

using namespace veltra;
using veltra::testing::FixedClock;
using veltra::testing::FoundationTest;

namespace {

class DateEntry : public FoundationTest {
protected:
    // Built before the test body runs, so a test that never calls set works on 14 December 2026.
    // That is why a lone 5 becomes 05122026 in the completion test.
    FixedClock clock{QDate(2026, 12, 14)};
};

// The count of leading signs picks the unit, one for days, two for months and three for years, and
// the sign gives the direction. From 14/12/2026, --2 goes back two months to 14/10/2026. A failing
// entry still loses its signs: ++++1 returns false and leaves 1 in the value.
TEST_F(DateEntry, RelativeDatesCountDaysMonthsOrYearsBySigns) {
    const struct {
        QDate today;
        QString in;
        bool result;
        QString out; // the value afterwards
    } cases[] = {
        {QDate(2026, 12, 14), "+5", true, "19/12/2026"},
        {QDate(2026, 12, 14), "-1", true, "13/12/2026"},
        {QDate(2026, 12, 14), "--2", true, "14/10/2026"},
        {QDate(2026, 12, 14), "+++1", true, "14/12/2027"},
        {QDate(2026, 12, 14), "+-5", true, "19/12/2026"}, // one plus counted, the minus removed
        {QDate(2026, 12, 14), "+2.5", true, "16/12/2026"}, // rounded half to even
        {QDate(2026, 12, 14), "+3.5", true, "18/12/2026"},
        {QDate(2026, 12, 14), "+ 5", true, "19/12/2026"},
        {QDate(2026, 1, 31), "++1", true, "28/02/2026"}, // the month's last day
        {QDate(2024, 1, 31), "++1", true, "29/02/2024"},
        {QDate(2024, 2, 29), "+++1", true, "28/02/2025"},
        {QDate(2026, 12, 14), "5+", false, "5"},   // no leading sign
        {QDate(2026, 12, 14), "++++1", false, "1"}, // four signs name no unit
        {QDate(2026, 12, 14), "+", false, ""},
        {QDate(2026, 12, 14), "+abc", false, "abc"},
        {QDate(2026, 12, 14), "+40000", false, "40000"},  // beyond a 16-bit number
        {QDate(2026, 12, 14), "+++8000", false, "8000"}, // beyond the last year a date can have
    };
    for (const auto& c : cases) {
        clock.set(c.today);
        // The function rewrites its argument, so it gets a copy, and the typed text stays
        // available for the failure output.
        QString value = c.in;
        EXPECT_EQ(tipul_relative_date(value), c.result) << c.in.toStdString();
        EXPECT_EQ(value, c.out) << c.in.toStdString();
    }
    // The rejected rows are silent too: the caller learns of them only through false and the
    // stripped text.
    EXPECT_TRUE(boxes.isEmpty());
}

// Digits are shared out by what can be a day: 135 is 13 May, but 512 is 5 December because 51 is
// no day. A single 0 stands for today, and an empty picture gives the same result as DD/MM/YYYY.
// In a MM/YYYY field the six digits 052026 get day 1, while the eight digits 05122026 are read as
// a full date with its own day.
TEST_F(DateEntry, ShortTextsAreCompletedAndWrittenInThePicture) {
    const struct {
        QDate today;
        QString in;
        QString picture;
        bool result;
        QString out;
    } cases[] = {
        {QDate(2026, 12, 14), "0", "DD/MM/YYYY", true, "14/12/2026"},
        {QDate(2026, 12, 14), "0", "", true, "14/12/2026"},
        {QDate(2026, 12, 14), "0", "DD/MM/YY", true, "14/12/26"},
        {QDate(2026, 12, 14), "5", "DD/MM/YYYY", true, "05/12/2026"},
        {QDate(2026, 11, 10), "31", "DD/MM/YYYY", true, "03/01/2026"}, // no 31 November: day 3, month 1
        {QDate(2026, 12, 14), "31", "DD/MM/YYYY", true, "31/12/2026"},
        {QDate(2026, 12, 14), "512", "DD/MM/YYYY", true, "05/12/2026"},
        {QDate(2026, 12, 14), "135", "DD/MM/YYYY", true, "13/05/2026"},
        {QDate(2026, 12, 14), "1412", "dd/mm/yyyy", true, "14/12/2026"},
        {QDate(2026, 12, 14), "14.12", "DD/MM/YYYY", true, "14/12/2026"},
        {QDate(2026, 12, 14), "14122026", "DD/MM/YYYY", true, "14/12/2026"},
        {QDate(2026, 12, 14), "14/12/2026", "DD/MM/YYYY", true, "14/12/2026"},
        {QDate(2026, 12, 14), "51226", "DD/MM/YYYY", true, "05/12/26"}, // the year keeps its typed digits
        {QDate(2026, 12, 14), "141226", "DD/MM/YY", true, "14/12/26"},
        {QDate(2026, 12, 14), "+3", "DD/MM/YYYY", true, "17/12/2026"},
        {QDate(2026, 12, 14), "--1", "", true, "14/11/2026"},
        {QDate(2026, 12, 14), "052026", "MM/YYYY", true, "01/05/2026"},
        {QDate(2026, 12, 14), "05/2026", "MM/YYYY", true, "01/05/2026"},
        {QDate(2026, 12, 14), "05122026", "MM/YYYY", true, "05/12/2026"},
        {QDate(2026, 12, 14), "122026", "MM/YYYY", true, "01/12/2026"}, // the last month
        {QDate(2026, 12, 14), "01/2026", "MM/YYYY", true, "01/01/2026"},
        // Month first: read as month, day, year; held day first.
        {QDate(2026, 12, 14), "12/31/2026", "MM/DD/YYYY", true, "31/12/2026"},
        {QDate(2026, 12, 14), "05/04/2026", "MM/DD/YYYY", true, "04/05/2026"},
        {QDate(2026, 12, 14), "01/01/2026", "MM/DD/YYYY", true, "01/01/2026"},
        {QDate(2026, 12, 14), "02/29/2024", "MM/DD/YYYY", true, "29/02/2024"},
        {QDate(2026, 12, 14), "12312026", "mm/dd/yyyy", true, "31/12/2026"},
        {QDate(2026, 12, 14), "123126", "MM/DD/YY", true, "31/12/26"},
        // Day first: the first and last day and month, a leap day.
        {QDate(2026, 12, 14), "01/01/2026", "DD/MM/YYYY", true, "01/01/2026"},
        {QDate(2026, 12, 14), "31/12/2026", "DD/MM/YYYY", true, "31/12/2026"},
        {QDate(2026, 12, 14), "29/02/2024", "DD/MM/YYYY", true, "29/02/2024"},
        // Rejected without a message: the caller tells the user.
        {QDate(2026, 12, 14), "132026", "MM/YYYY", false, "132026"},
        {QDate(2026, 12, 14), "1a2", "DD/MM/YYYY", false, "1a2"},
        {QDate(2026, 12, 14), "123456789", "DD/MM/YYYY", false, "123456789"},
        {QDate(2026, 12, 14), "141326", "DD/MM/YY", false, "141326"}, // month 13
        {QDate(2026, 12, 14), "5+", "DD/MM/YYYY", false, "5"},
    };
    for (const auto& c : cases) {
        clock.set(c.today);
        QString value = c.in;
        EXPECT_EQ(tipul_date(value, c.picture), c.result) << c.in.toStdString() << " " << c.picture.toStdString();
        EXPECT_EQ(value, c.out) << c.in.toStdString() << " " << c.picture.toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// The checked column holds the digits after completion and reordering. 3102 gains the clock's year
// and becomes 31022026, and 02/29/2026 in a month-first picture is turned to 29022026.
TEST_F(DateEntry, CalendarErrorsAreShownOnce) {
    const struct {
        QString in;
        QString picture;
        QString checked; // the text the calendar check sees
    } cases[] = {
        {"290225", "DD/MM/YY", "290225"},     // no 29 February in a common year
        {"3102", "DD/MM/YYYY", "31022026"},   // day past the month's end
        {"310426", "", "310426"},
        {"02/29/2026", "MM/DD/YYYY", "29022026"}, // month first: no leap day in 2026
        {"31/12/2026", "MM/DD/YYYY", "12312026"}, // day first in a month-first field: month 31
        {"29022026", "DD/MM/YYYY", "29022026"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a size of 1 below means one box for this entry and not a
        // total.
        boxes.clear();
        QString expected;
        // The expected wording is taken from the calendar check itself, so this test fixes which
        // message the user sees and not its text. The assertion also proves that the checked
        // digits really are refused before they serve as the reference.
        ASSERT_FALSE(general().checkDateWithOutMessage(c.checked, expected));
        QString value = c.in;
        EXPECT_FALSE(tipul_date(value, c.picture)) << c.in.toStdString();
        ASSERT_EQ(boxes.size(), 1) << c.in.toStdString();
        EXPECT_EQ(boxes[0].text, expected);
        EXPECT_EQ(boxes[0].style, int(msgbox::Critical));
    }
    // The counterpart of the first case: with 24 in place of 25 the 29th exists, so the entry
    // passes and gets its separators.
    QString leap = QStringLiteral("290224");
    EXPECT_TRUE(tipul_date(leap, QStringLiteral("DD/MM/YY")));
    EXPECT_EQ(leap, QStringLiteral("29/02/24"));
}

// Completion alone adds no separators to typed digits, but 0 yields today already written with
// them. A blank between digits is dropped, as in 14 12, while seven digits, nine digits or letters
// come back unchanged.
TEST_F(DateEntry, CompletionAloneLeavesLongAndForeignTextsAsTheyAre) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"5", "05122026"},
        {"0", "14/12/2026"},
        {"14 12", "14122026"},
        {"14122026", "14122026"},
        {"1412202", "1412202"},
        {"abc", "abc"},
        {"123456789", "123456789"},
    };
    for (const auto& c : cases) {
        QString value = c.in;
        tipul_date1(value, QStringLiteral("DD/MM/YYYY"));
        EXPECT_EQ(value, c.out) << c.in.toStdString();
    }
}

} // namespace
