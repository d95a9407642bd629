/*
 * Checks how a screen judges a typed value by its field's type and picture, and how it writes
 * today's date into the current field. The fixture defines six fields on one screen; the tests
 * then call check_type, check_number_before_dot or set_curr_date directly and read the outcome
 * from the returned flag, the fault key in the screen's state and the message text. Key and
 * message outlast a call, so the table loops reset what they compare before each case. Field
 * indexes passed to the checks count from 0, while grid columns and form controls count from 1.
 */
#include "kelet_test_support.h"
#include "VlpTextBox.h"
#include "inner_parts.h"

#include "VORIREV.h"
#include "mdl_system_components.h"
#include "vb/vb_clock.h"

#include <QLineEdit>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::KeletTest;

class ValueValidationTest : public KeletTest {
protected:
    // Fields: 1 a number, 2 a date, 3 a time, 4 a yes/no that may stay
    // empty, 5 one that may not, 6 a text.
    void SetUp() override {
        KeletTest::SetUp();
        // A fixed clock lets the date test expect exact text such as 14/12/2026. TearDown hands
        // over an empty function again, so the fixed time does not stay behind for later tests.
        vb::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
        CreateMathParser();
        // The position in this list is the index the tests pass: "5" is index 0, and "504" and
        // "502" are the two yes/no fields at 3 and 4. Inserting a type in the middle would shift
        // the index in the case tables.
        const char* types[] = {"5", "7", "266", "504", "502", "0"};
        QList<FieldDef> fields;
        for (const char* type : types) {
            FieldDef f;
            f.type = QString::fromLatin1(type);
            fields << f;
        }
        define(fields);
        records(2);
        // Three places stand before the point here; PlacesBeforeThePoint takes its limit from this
        // picture.
        screen->arr_sade[0].format = vb::Fixed(QStringLiteral("###.##"), 26);
    }
    void TearDown() override {
        vb::setClock({});
        KeletTest::TearDown();
    }
    // The flag starts as false, so a type that check_type leaves alone counts as passed.
    bool fails(int index, const QString& value) {
        bool result = false;
        screen->check_type(int16_t(index), value, result);
        return result;
    }
    // Returned by reference, so that a test can plant a key before the call as well as read it
    // afterwards.
    QString& err() { return screen->state.curr_err_key; }
};

TEST_F(ValueValidationTest, EachTypeHasItsRule) {
    const struct {
        int index;
        const char* value;
        bool rtl;
        const char* key; // nullptr: passes
        const char* message;
    } cases[] = {
        {0, "5%", false, nullptr, ""},
        {0, "-1,234.5", false, nullptr, ""},
        {0, "", false, nullptr, ""},
        {0, "abc", false, "no_numeric", "הערך שהוקש אינו מספר !!! (נוסחאות חיבות להתחיל בסימן '=')"},
        {1, "14/12/2026", false, nullptr, ""},
        {1, "05/2026", false, nullptr, ""}, // a month field's value
        {1, "31/02/2026", false, "illegal_date", "תאריך לא חוקי"},
        {1, "", false, nullptr, ""},
        {2, "23:59:59", false, nullptr, ""},
        {2, "12:30", false, nullptr, ""},
        {2, "00:00", false, nullptr, ""},
        {2, "23:60", false, "illegal_time", "שעה שגויה"},
        {2, "12:99", false, "illegal_time", "שעה שגויה"},
        {2, "24:00", false, "illegal_time", "שעה שגויה"},
        {2, "12:5", false, "illegal_time", "שעה שגויה"},
        {2, "9:30", false, "illegal_time", "שעה שגויה"},
        {2, "12:345", false, "illegal_time", "שעה שגויה"},
        {2, "12:30:60", false, "illegal_time", "שעה שגויה"},
        {2, "", false, nullptr, ""},
        {3, "", false, nullptr, ""}, // may stay empty
        {4, "", false, "illegal_value", "ערך לא חוקי בשדה הערכים המותרים הם כ / ל"},
        {3, "כ", true, nullptr, ""},
        {3, "y", true, "illegal_value", "ערך לא חוקי בשדה הערכים המותרים הם כ / ל"},
        {4, "n", false, nullptr, ""},
        {4, "ל", false, "illegal_value", "ערך לא חוקי בשדה הערכים המותרים הם כ / ל"},
        {4, "Y", false, "illegal_value", "ערך לא חוקי בשדה הערכים המותרים הם כ / ל"},
    };
    for (const auto& c : cases) {
        // The direction decides which yes/no letters count: with sw_rtl on, כ passes and y fails;
        // with it off, n passes while ל and the capital Y fail.
        foundationState().sw_rtl = c.rtl;
        foundationState().g_hodaa_text.clear();
        // The planted key proves that a passing value clears the last fault: for "5%" the key must
        // come back empty, not as "earlier".
        err() = QStringLiteral("earlier");
        EXPECT_EQ(fails(c.index, QString::fromUtf8(c.value)), c.key != nullptr) << c.index << " " << c.value;
        EXPECT_EQ(err(), c.key ? QString::fromLatin1(c.key) : QString()) << c.index << " " << c.value;
        EXPECT_EQ(foundationState().g_hodaa_text, QString::fromUtf8(c.message)) << c.index << " " << c.value;
    }
    // Another type is not checked and leaves the last fault as it was.
    err() = QStringLiteral("earlier");
    EXPECT_FALSE(fails(5, QStringLiteral("anything")));
    EXPECT_EQ(err(), "earlier");
}

TEST_F(ValueValidationTest, ADateIsReadInItsFieldFormatsOrder) {
    // The same text can pass or fail by its picture: 12/31/2026 fails under DD/MM/YYYY, where 31
    // would be the month, and passes under MM/DD/YYYY. The 29 February pairs show that the leap
    // year counts: 2024 passes, 2026 does not.
    const struct {
        const char* format;
        const char* value;
        bool fails;
    } cases[] = {
        {"DD/MM/YYYY", "01/01/2026", false}, {"DD/MM/YYYY", "31/12/2026", false},
        {"DD/MM/YYYY", "29/02/2024", false}, {"DD/MM/YYYY", "29/02/2026", true},
        {"DD/MM/YYYY", "32/01/2026", true},  {"DD/MM/YYYY", "00/12/2026", true},
        {"DD/MM/YYYY", "12/31/2026", true},  {"DD/MM/YYYY", "01/13/2026", true},
        {"MM/DD/YYYY", "12/31/2026", false}, {"MM/DD/YYYY", "01/01/2026", false},
        {"MM/DD/YYYY", "05/04/2026", false}, {"MM/DD/YYYY", "02/29/2024", false},
        {"MM/DD/YYYY", "02/29/2026", true},  {"MM/DD/YYYY", "31/12/2026", true},
        {"MM/DD/YYYY", "13/01/2026", true},  {"mm/dd/yy", "12/31/26", false},
        {"MM/YYYY", "01/2026", false},       {"MM/YYYY", "12/2026", false},
        {"MM/YYYY", "13/2026", true},        {"MM/YYYY", "00/2026", true},
    };
    for (const auto& c : cases) {
        screen->arr_sade[1].format = vb::Fixed(QString::fromLatin1(c.format), 26);
        err().clear();
        EXPECT_EQ(fails(1, QString::fromLatin1(c.value)), c.fails) << c.format << " " << c.value;
        EXPECT_EQ(err(), c.fails ? QStringLiteral("illegal_date") : QString()) << c.format << " " << c.value;
    }
}

// Runs two checks on one field without a reset between them: the key left by the refused x has to
// be gone once n, a valid letter when sw_rtl is off, is accepted.
TEST_F(ValueValidationTest, AYesNoFieldIsFreedByAValidLetter) {
    EXPECT_TRUE(fails(3, QStringLiteral("x")));
    EXPECT_FALSE(err().isEmpty());
    EXPECT_FALSE(fails(3, QStringLiteral("n")));
    EXPECT_TRUE(err().isEmpty());
}

TEST_F(ValueValidationTest, AFormulaTellsTheParsersOwnFault) {
    QString value = QStringLiteral("=2*");
    // This call has to come before the check, because it makes the parser evaluate the unfinished
    // "=2*" and so leaves the ErrorDescription that the status panel is later compared with.
    screen->tipul_format(QStringLiteral("5"), screen->arr_sade[0].format, value, QStringLiteral("sadot_KeyDown"));
    const QString reason = foundationState().g_math_parser->property("ErrorDescription").toString();
    // Stops here on an empty reason, since the panel comparison below would then prove nothing.
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_TRUE(fails(0, value));
    EXPECT_EQ(err(), "no_numeric");
    EXPECT_EQ(main->Status_Msg_panel2.Text, reason);
    // Without the parser the plain message.
    foundationState().sw_math_parser_ok = false;
    // With both the flag and the parser gone, the message also loses its hint that formulas start
    // with '=', which the first test expects while the parser exists.
    foundationState().g_math_parser.reset();
    EXPECT_TRUE(fails(0, value));
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral("הערך שהוקש אינו מספר !!! "));
}

TEST_F(ValueValidationTest, PlacesBeforeThePoint) {
    // Against the picture ###.##, 1234.5 has four digits before the point and fails. 123.456
    // passes although it has more decimals than the picture, and 12345 passes because it has no
    // point.
    const struct {
        int index;
        const char* value;
        bool fails;
    } cases[] = {{0, "1234.5", true}, {0, "123.456", false}, {0, "12345", false}, {0, "12.5", false}, {5, "1234.5", false}};
    screen->arr_sade[5].format = screen->arr_sade[0].format; // a text field is not checked
    for (const auto& c : cases) {
        foundationState().g_hodaa_text.clear();
        // Starts at the opposite of the expected result, so the method has to write the flag both
        // ways; a passing value must actively clear it, even for the text field.
        bool result = !c.fails;
        screen->check_number_before_dot(c.index, QString::fromLatin1(c.value), result);
        EXPECT_EQ(result, c.fails) << c.value;
        EXPECT_EQ(foundationState().g_hodaa_text.isEmpty(), !c.fails) << c.value;
    }
}

TEST_F(ValueValidationTest, TodaysDateGoesIntoTheCurrentDateField) {
    // The grid: the current cell, in its field's picture.
    flex().Select(1, 2);
    // Column 2 holds the field at index 1, the date field, so the fixed date lands in that cell.
    screen->set_curr_date();
    EXPECT_EQ(flex().TextMatrix(1, 2), "14/12/2026");
    screen->arr_sade[1].format = vb::Fixed(QStringLiteral("DD/MM/YY"), 26);
    // Criteria mode still writes into the grid, now with the two-digit year of the new picture.
    screen->state.sw_show = QStringLiteral("criteria");
    screen->set_curr_date();
    EXPECT_EQ(flex().TextMatrix(1, 2), "14/12/26");
    flex().Select(1, 1);
    screen->set_curr_date();
    EXPECT_TRUE(flex().TextMatrix(1, 1).isEmpty()) << "no date field";
    // The form: the current field.
    screen->sadot = {nullptr, new VlpTextBox(screen), new VlpTextBox(screen)};
    screen->state.sw_show = QStringLiteral("rahav");
    screen->paging.curr_col_sade = 2;
    screen->set_curr_date();
    // The picture is still DD/MM/YY from the grid part above, yet the form's field is expected to
    // show the four-digit year.
    EXPECT_EQ(screen->sadot[2]->txt->text(), "14/12/2026");
    screen->paging.curr_col_sade = 1;
    screen->set_curr_date();
    EXPECT_TRUE(screen->sadot[1]->txt->text().isEmpty());
}

} // namespace
} // namespace veltra
