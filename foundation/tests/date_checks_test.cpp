/*
 * Checks date texts, month ends and leap years through the fixture's general object. The silent
 * check hands its message back through a reference argument, while check_date shows it in a box.
 * The recorded list boxes therefore tells the two apart, and it also catches the error reports of
 * the calendar members on unusable input. Client texts set on general replace the built-in
 * messages for later calls on the same object.
 */
#include "z2u_test_support.h"

using namespace veltra;
using namespace veltra::z2u::testing;

namespace {

const QString kLeap = QString::fromUtf8("השנה לא מעוברת , אין יום 29");
const QString kDay = QString::fromUtf8("יום חורג ממספר הימים בחודש");
const QString kDate = QString::fromUtf8("שגיאה בתאריך, תאריך לא הגיוני");

class DateChecks : public HelperTest {};

TEST_F(DateChecks, VerdictAndMessageOfEachDateText) {
    const struct {
        const char* text;
        QString message; // empty: a valid date
    } cases[] = {
        {"29022024", ""},    {"01012024", ""},    {"31122024", ""},   {"290224", ""},
        {"29022023", kLeap}, {"290223", kLeap},   {"29021900", kLeap},
        {"29022000", ""},
        {"31042024", kDay},  {"30022024", kDay},  {"31062023", kDay},
        {"15132024", kDate}, {"", kDate},         {"00012024", kDate}, {"32012024", kDate},
        {"01002024", kDate}, {"ab012024", kDate}, {"0101", kDate},    {"0101abcd", kDate},
        {"010199999", kDate},
    };
    // The message starts as a sentinel to show that a valid date leaves the caller's string alone.
    // For 29022024 it must still read untouched, while 29021900 must give kLeap, since 1900
    // divides by 100 but not by 400.
    for (const auto& c : cases) {
        QString message = "untouched";
        const bool valid = general.checkDateWithOutMessage(c.text, message);
        EXPECT_EQ(valid, c.message.isEmpty()) << c.text;
        EXPECT_EQ(message, c.message.isEmpty() ? QString("untouched") : c.message) << c.text;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DateChecks, ClientTextsReplaceTheBuiltInOnesWhenNotEmpty) {
    general.DayErrString(" "); // a blank counts as set
    general.LeapYearErrString("no leap day");
    // A null string leaves the built-in text in force, so the xx check below still expects kDate.
    general.DateErrString(QString());
    QString message;
    EXPECT_FALSE(general.checkDateWithOutMessage("31042024", message));
    EXPECT_EQ(message, " ");
    EXPECT_FALSE(general.checkDateWithOutMessage("29022023", message));
    EXPECT_EQ(message, "no leap day");
    EXPECT_FALSE(general.checkDateWithOutMessage("xx", message));
    EXPECT_EQ(message, kDate);
}

TEST_F(DateChecks, CheckDateShowsItsVerdictLeftToRight) {
    // Right-to-left is switched on so that the exact style compared below means something: the box
    // carries Critical alone, with no flag added for the direction.
    general.RightToLeftValue(true);
    EXPECT_TRUE(general.check_date("01012024"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(general.check_date("29022023"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, kLeap);
    EXPECT_EQ(boxes[0].style, int(msgbox::Critical));
}

TEST_F(DateChecks, MonthEndsAndLeapYears) {
    EXPECT_EQ(general.MonthEnd(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(general.MonthBegin(QDate(2024, 2, 10)), QDate(2024, 2, 1));
    EXPECT_EQ(general.MonthEnd(QDate(2023, 12, 31)), QDate(2023, 12, 31));
    // A text is read day first: this is 10 February, not 2 October.
    EXPECT_EQ(general.MonthEnd(QString("10/02/2023")), QDate(2023, 2, 28));
    EXPECT_EQ(general.MonthBegin(QDateTime(QDate(2024, 5, 20), QTime(8, 0))), QDate(2024, 5, 1));
    const struct {
        int16_t year;
        bool leap;
    } years[] = {{1900, false}, {2000, true}, {2024, true}, {2023, false}, {24, true}, {2100, false}};
    for (const auto& y : years)
        EXPECT_EQ(general.IsLeapYear(y.year), y.leap) << y.year;
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DateChecks, CalendarMembersReportTheirErrors) {
    EXPECT_FALSE(general.MonthBegin(QVariant()).isValid());
    EXPECT_FALSE(general.MonthEnd(QString("not a date")).isValid());
    EXPECT_FALSE(general.IsLeapYear(-5));
    // The boxes stand in call order, so each index below belongs to one of the three calls. The
    // assertion ends the test before an index could pass the end of the list.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes[0].text.contains("MonthBegin---mdl_general"));
    EXPECT_TRUE(boxes[1].text.contains("MonthEnd---mdl_general"));
    EXPECT_TRUE(boxes[2].text.contains("IsLeapYear---mdl_general"));
}

} // namespace
