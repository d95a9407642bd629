// Dates typed as a date parameter's default: the shape checks, the three
// messages of dates that cannot exist, the year window and the formats.

#include "designer_test_support.h"

#include "grids/mdl_tipul_date.h"

namespace veltra::qry::testing {
namespace {

class TipulDateTest : public DesignerTest {};

// The result is a string or the boolean false, and the two failures differ. Text of the wrong
// shape, such as 1/5/2020, or with month 13 gives false without a box. A day the month lacks, such
// as 31/04/2020, shows a box and still gives a string, its bare digits 31042020. The format also
// sets the shape asked for: DD/MM takes 12/05/2020 and cuts it to 12/05, but refuses 12/05 itself.
TEST_F(TipulDateTest, TypedDatesByFormat) {
    struct Case {
        const char* format;
        const char* typed;
        const char* result;  // nullptr: the value false
        const char* message; // the one box shown, or none
    } const cases[] = {
        {"DD/MM/YYYY", "12/05/2020", "12/05/2020", nullptr},
        {"DD/MM/YYYY", "120520", "12/05/2020", nullptr},
        {"DD/MM/YY", "12052020", "12/05/20", nullptr},
        {"DD/MM", "12/05/2020", "12/05", nullptr},
        {"DD/MM", "12/05", nullptr, nullptr},
        {"DD/MM/YYYY", "1/5/2020", nullptr, nullptr},
        {"DD/MM/YYYY", "12/13/2020", nullptr, nullptr},
        {"DD/MM/YYYY", "29/02/2021", "29022021", "השנה לא מעוברת , אין יום 29"},
        {"DD/MM/YYYY", "29/02/2020", "29/02/2020", nullptr},
        {"DD/MM/YYYY", "31/04/2020", "31042020", "שגיאה בתאריך, תאריך לא הגיוני"},
        {"MM/YYYY", "05/2020", "05/2020", nullptr},
        {"MM/YYYY", "0520", "05/2020", nullptr},
        {"MM/YYYY", "12052020", "05/2020", nullptr},
        {"MM/YYYY", "13/2020", nullptr, nullptr},
        {"DD/MM/YYYY", "123456789", nullptr, nullptr},
        {"MM/YYYY", "1a/05/2020", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        boxes.clear();
        QString typed = QString::fromUtf8(c.typed);
        // The working text is passed as a variable because the call also writes its result there,
        // which is checked below.
        const QVariant v = tipul_date(editor.get(), typed, QString::fromLatin1(c.format));
        const std::string what = std::string(c.format) + " " + c.typed;
        if (c.result) {
            ASSERT_EQ(v.typeId(), QMetaType::QString) << what;
            EXPECT_EQ(v.toString(), QString::fromLatin1(c.result)) << what;
            EXPECT_EQ(typed, QString::fromLatin1(c.result)) << what << ": the working text comes back";
        } else {
            // The type is checked before the value, since an empty string would also convert to
            // false.
            ASSERT_EQ(v.typeId(), QMetaType::Bool) << what;
            EXPECT_FALSE(v.toBool()) << what;
        }
        if (c.message) {
            ASSERT_EQ(boxes.size(), 1) << what;
            EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes[0].style, msgbox::Critical | msgbox::OkOnly);
            EXPECT_EQ(boxes[0].title, QStringLiteral("QryComposer"));
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << what << ": " << boxes.value(0).text.toStdString();
        }
    }
}

// Year 29 becomes 2029 and 30 becomes 1930, the two edges of the window; the single digit 1
// becomes 2001. Three digits stay outside the window, so 202 is year 0202. The 29th of February
// passes for 00, read as 2000, but 1900 is no leap year and its digits come back bare.
TEST_F(TipulDateTest, YearsOfOneOrTwoDigitsFallIn1930To2029AndLeapYearsFollowTheCalendar) {
    struct Case {
        const char* typed;
        const char* result;
    } const cases[] = {
        {"010129", "01/01/2029"}, {"010130", "01/01/1930"}, {"01011", "01/01/2001"}, {"0101202", "01/01/0202"},
        {"290200", "29/02/2000"}, {"29021900", "29021900"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(tipul_date(editor.get(), typed, QStringLiteral("DD/MM/YYYY")).toString(), QString::fromLatin1(c.result))
            << c.typed;
    }
    EXPECT_TRUE(IsLeapYear(editor.get(), 2000));
    // 24 divides by four both as the year 24 and as 2024, so this line does not show which of them
    // is meant.
    EXPECT_TRUE(IsLeapYear(editor.get(), 24));
    EXPECT_FALSE(IsLeapYear(editor.get(), 1900));
    // December must end in its own year, and February must follow the leap year.
    EXPECT_EQ(MonthEnd(editor.get(), QDate(2021, 12, 5)), QDate(2021, 12, 31));
    EXPECT_EQ(MonthEnd(editor.get(), QDate(2024, 2, 1)), QDate(2024, 2, 29));
    // An empty format formats as dd/mm/yyyy; a lower-case one as given.
    QString typed = QStringLiteral("120520");
    EXPECT_EQ(tipul_date(editor.get(), typed, QString()).toString(), QStringLiteral("12/05/2020"));
    // The call before wrote its result into the text, so the digits are set again.
    typed = QStringLiteral("120520");
    EXPECT_EQ(tipul_date(editor.get(), typed, QStringLiteral("dd-mm-yy")).toString(), QStringLiteral("12-05-20"));
}

} // namespace
} // namespace veltra::qry::testing
