/*
 * Checks the value functions of the language: reading numbers and dates from text, conversions to
 * its integer, Boolean and date types, date arithmetic and a few string functions. Most tests walk
 * a table of inputs with their expected results in a loop and print the failing input. Errors
 * raised as exceptions go through errorOf, which turns them into numbers that can be compared like
 * results. The tests share no state, so they may run in any order.
 */
#include "vb/vb_values.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <string>

using namespace veltra;

namespace {

// The error number a call raises, or 0.
template <class F>
int errorOf(F&& f) {
    // A VbError alone is turned into a number; any other exception passes through and fails the
    // test. A call that raises nothing gives 0, so a check for TypeMismatch (13) fails then too.
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(VbValues, Val) {
    // Val reads as far as the text makes a number and skips blanks even between digits, so "  1 2
    // 3" gives 123. A comma ends the number ("1,000" is 1), and so does an exponent without digits
    // ("1e" is 1). Four hex digits are read as a signed 16-bit number: &HFFFF is -1, while a
    // trailing & makes it 65535.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"123abc", 123},  {"  1 2 3", 123}, {"- 5", -5},     {"-1.5e2x", -150},
        {"1D2", 100},     {"1e", 1},        {"1,000", 1},    {".5", 0.5},
        {"+7", 7},        {"abc", 0},       {"", 0},         {"12.5.3", 12.5},
        {"&H1F", 31},     {"&HFFFF", -1},   {"&HFFFF&", 65535}, {"&H10000", 65536},
        {"&O17", 15},     {"&Hxyz", 0},     {"5.", 5},       {"-.25", -0.25},
        {"2.5e-1", 0.25}, {"+", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString(c.text)), c.value) << c.text;
}

// A plain decimal, read straight, gives the very double the standard
// reading gives (the sign of zero included); a text with anything more is
// left to Val's full reading.
TEST(VbValues, PlainDecimalsReadAsTheStandardReadingReadsThem) {
    for (const char* text : {"0", "-0", "1200", "0.1", "2.675", "-12.5", ".5", "5.", "123456789012345",
                             "-999999999999999", "0.00000000000001", "1234567.891", "9007199.25474099"}) {
        // The two start with different values, so a reading that reports success without storing
        // anything fails the comparison.
        double plain = 42, standard = 0;
        ASSERT_TRUE(vb::plainDecimal(QString::fromLatin1(text), plain)) << text;
        const std::string s(text);
        std::from_chars(s.data(), s.data() + s.size(), standard);
        // The bits are compared because == holds 0 and -0 to be equal, and "-0" must keep its
        // sign.
        EXPECT_EQ(std::bit_cast<quint64>(plain), std::bit_cast<quint64>(standard)) << text;
        EXPECT_EQ(std::bit_cast<quint64>(vb::Val(QString::fromLatin1(text))), std::bit_cast<quint64>(standard)) << text;
    }
    // A leading plus, blanks, commas and exponents are refused here though Val reads them in its
    // own way. So are 16 digits, while the 15 digits above are accepted.
    for (const char* text : {"", "-", ".", "+5", " 5", "5 ", "1,200", "1e3", "1.2.3", "--1", "1234567890123456", "12a"}) {
        // The 42 shows that a refused text leaves the caller's variable as it was.
        double untouched = 42;
        EXPECT_FALSE(vb::plainDecimal(QString::fromLatin1(text), untouched)) << text;
        EXPECT_EQ(untouched, 42) << text;
    }
}

TEST(VbValues, IsNumeric) {
    // Here the whole text must be a number, unlike for Val: "1a", "1e" and "1 2" are refused,
    // while blanks around the number are allowed. "&O8" fails because 8 is no octal digit.
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"12", true},    {" 12 ", true}, {"-1.5", true},  {"+.5", true},   {"1,000", true},
        {"1e5", true},   {"1E-5", true}, {"&H1F", true},  {"&O17", true},  {"", false},
        {"   ", false},  {"abc", false}, {"1a", false},   {".", false},    {"1e", false},
        {"&HZZ", false}, {"&O8", false}, {"1 2", false},  {"-", false},    {",1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::IsNumeric(QString(c.text)), c.numeric) << c.text;
}

TEST(VbValues, CIntRoundsHalfToEvenAndOverflows) {
    // A half goes to the even neighbour before the range is checked. So 32767.5 becomes 32768 and
    // overflows, while -32768.5 becomes -32768 and still fits; -32768.6 rounds to -32769 and does
    // not.
    const struct {
        double in;
        int out; // 0 with overflow true means the conversion overflows
        bool overflow;
    } cases[] = {
        {0.5, 0, false},      {1.5, 2, false},      {2.5, 2, false},       {-0.5, 0, false},
        {-1.5, -2, false},    {-2.5, -2, false},    {2.4999, 2, false},    {32767.4, 32767, false},
        {32767.5, 0, true},   {-32768.5, -32768, false}, {-32768.6, 0, true}, {40000, 0, true},
        {NAN, 0, true},
    };
    for (const auto& c : cases) {
        if (c.overflow)
            EXPECT_EQ(errorOf([&] { vb::CInt(c.in); }), vb::Overflow) << c.in;
        else
            EXPECT_EQ(vb::CInt(c.in), c.out) << c.in;
    }
    // The same rule at the 32-bit limit: 2147483646.5 falls back to its even neighbour,
    // 2147483647.5 goes up to 2147483648 and overflows.
    EXPECT_EQ(vb::CLng(2147483646.5), 2147483646);
    EXPECT_EQ(errorOf([] { vb::CLng(2147483647.5); }), vb::Overflow);

    EXPECT_EQ(vb::CInt(QString("2.5")), 2);
    EXPECT_EQ(vb::CInt(QString(" 3.5 ")), 4);
    EXPECT_EQ(vb::CInt(QString("1,000")), 1000);
    EXPECT_EQ(vb::CInt(QString("&H10")), 16);
    // Text that is no number, the empty text included, is a type mismatch and not 0 as with Val. A
    // readable number out of range is an overflow.
    EXPECT_EQ(errorOf([] { vb::CInt(QString("abc")); }), vb::TypeMismatch);
    EXPECT_EQ(errorOf([] { vb::CInt(QString("")); }), vb::TypeMismatch);
    EXPECT_EQ(errorOf([] { vb::CInt(QString("99999")); }), vb::Overflow);
}

TEST(VbValues, CBool) {
    EXPECT_FALSE(vb::CBool(0.0));
    EXPECT_TRUE(vb::CBool(-1.0));
    // Anything but zero is true; 0.1 is not rounded to 0 first.
    EXPECT_TRUE(vb::CBool(0.1));
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"True", true}, {"FALSE", false}, {" true ", true}, {"0", false}, {"5", true}, {"-1", true}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::CBool(QString(c.text)), c.value) << c.text;
    EXPECT_EQ(errorOf([] { vb::CBool(QString("yes")); }), vb::TypeMismatch);
    // True is -1 as a number, not the 1 that C++ gives for a bool.
    EXPECT_EQ(vb::fromBool(true), -1);
    EXPECT_EQ(vb::fromBool(false), 0);
}

TEST(VbValues, DateSerialNormalises) {
    // Months and days beyond their range carry into the neighbouring ones: month 0 is December of
    // the year before, and day 0 the last day of the month before, so day -1 of February is 30
    // January. Years 0 to 99 are two-digit years, with 29 as 2029 and 30 as 1930, while 100 stands
    // for itself. A result past 9999 is invalid.
    const struct {
        int y, m, d;
        QDate expected; // invalid: no such date of the language
    } cases[] = {
        {2024, 13, 1, QDate(2025, 1, 1)},  {2024, 3, 0, QDate(2024, 2, 29)},
        {2023, 3, 0, QDate(2023, 2, 28)},  {2024, 0, 1, QDate(2023, 12, 1)},
        {2024, -11, 1, QDate(2023, 1, 1)}, {2024, -12, 1, QDate(2022, 12, 1)},
        {2024, 24, 1, QDate(2025, 12, 1)}, {2024, 1, 32, QDate(2024, 2, 1)},
        {2024, 2, -1, QDate(2024, 1, 30)}, {24, 1, 1, QDate(2024, 1, 1)},
        {29, 6, 1, QDate(2029, 6, 1)},     {30, 1, 1, QDate(1930, 1, 1)},
        {99, 12, 31, QDate(1999, 12, 31)}, {100, 1, 1, QDate(100, 1, 1)},
        {9999, 12, 32, QDate()},           {10000, 1, 1, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::DateSerial(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST(VbValues, DatesAreReadDayFirst) {
    // Nothing is carried over here as DateSerial does: 29/02/2023 is simply invalid. A year of two
    // digits gets its century ("75" is 1975), but "0099" is the year 99, below the first year
    // allowed. Separators may be mixed, though a comma is none.
    const struct {
        const char* text;
        QDate expected;
    } cases[] = {
        {"29/02/2024", QDate(2024, 2, 29)}, {"1/2/24", QDate(2024, 2, 1)},
        {"01-02-1999", QDate(1999, 2, 1)},  {"01.02.1999", QDate(1999, 2, 1)},
        {"3/4/75", QDate(1975, 4, 3)},      {"29/02/2023", QDate()},
        {"31/04/2024", QDate()},            {"15/13/2024", QDate()},
        {"1/2", QDate()},                   {"a/b/c", QDate()},
        {"", QDate()},                      {"00/01/2024", QDate()},
        {"01/01/0099", QDate()},            {"01/01/0100", QDate(100, 1, 1)},
        {" 1/02/2024", QDate(2024, 2, 1)},  {"01/02/202x", QDate()},
        {"01/02-2024", QDate(2024, 2, 1)},  {"01/02,2024", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::dateFromDayFirst(QString(c.text)), c.expected) << c.text;
    // The grid's dd/mm/yyyy form, every day and the days around each month
    // of years the calendar's rules differ in, against Qt's own calendar.
    for (int y : {100, 101, 104, 1582, 1599, 1600, 1899, 1900, 1999, 2000, 2023, 2024, 2100, 2400, 9999})
        for (int m = 0; m <= 13; ++m)
            for (int d = 0; d <= 32; ++d) {
                // QDate refuses months 0 and 13 and days past the month's end, so the loops check
                // refusals as well as dates.
                const QDate qt(y, m, d);
                const QString text = QString::asprintf("%02d/%02d/%04d", d, m, y);
                EXPECT_EQ(vb::dateFromDayFirst(text), qt.isValid() ? qt : QDate()) << text.toStdString();
            }
    // The week runs from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, which starts with
    // Monday as 1.
    EXPECT_EQ(vb::Weekday(QDate(2024, 2, 11)), 1); // a Sunday
    EXPECT_EQ(vb::Weekday(QDate(2024, 2, 17)), 7);
}

TEST(VbValues, CDateAndNumericValueOfVariants) {
    EXPECT_EQ(vb::CDate(QDate(2024, 2, 10)), QDate(2024, 2, 10));
    EXPECT_EQ(vb::CDate(QDateTime(QDate(2024, 2, 10), QTime(13, 5))), QDate(2024, 2, 10));
    EXPECT_EQ(vb::CDate(QString("10/02/2024")), QDate(2024, 2, 10));
    // A plain number is not taken as a count of days, and an invalid QDate is an error like a null
    // variant.
    for (const QVariant& bad : {QVariant(), QVariant(5), QVariant(QString("x")), QVariant(QDate())})
        EXPECT_EQ(errorOf([&] { vb::CDate(bad); }), vb::TypeMismatch) << bad.toString().toStdString();

    EXPECT_EQ(vb::numericValue(5), 5.0);
    EXPECT_EQ(vb::numericValue(2.5), 2.5);
    EXPECT_EQ(vb::numericValue(true), -1.0);
    EXPECT_EQ(vb::numericValue(QString(" 502 ")), 502.0);
    EXPECT_EQ(vb::numericValue(QString("1,000")), 1000.0);
    // Values that are no number give nullopt instead of an error, which lets a caller tell them
    // from a real 0.
    EXPECT_EQ(vb::numericValue(QString("")), std::nullopt);
    EXPECT_EQ(vb::numericValue(QString("abc")), std::nullopt);
    EXPECT_EQ(vb::numericValue(QVariant()), std::nullopt);
}

TEST(VbValues, ErrorsCarryNumberAndDescription) {
    const vb::VbError e(vb::TypeMismatch);
    // An error made from its number alone gets the language's text for it; the second form keeps
    // the text it was given.
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.description(), "Type mismatch");
    const vb::VbError own(7, "out");
    EXPECT_EQ(own.number(), 7);
    EXPECT_EQ(own.description(), "out");
    EXPECT_EQ(vb::Trim(QString("  a b  ")), "a b");
    EXPECT_EQ(vb::Trim(QString("\ta\t")), "\ta\t"); // blanks only
    // Positions count from 1, so 5 starts at the "e". A start past the end gives an empty text,
    // but a start of 0 raises an error.
    EXPECT_EQ(vb::Mid(QString("abcdef"), 5), "ef");
    EXPECT_EQ(vb::Mid(QString("abc"), 5, 2), "");
    EXPECT_EQ(errorOf([] { vb::Mid(QString("abc"), 0); }), vb::InvalidProcedureCall);
}

TEST(VbValues, StrReverseTurnsTheCharactersRound) {
    EXPECT_EQ(vb::StrReverse(QString("abc 12")), "21 cba");
    // The stored characters are turned round as they are, so the final form of the last letter now
    // stands first.
    EXPECT_EQ(vb::StrReverse(QString::fromUtf8("שלום")), QString::fromUtf8("םולש"));
    EXPECT_EQ(vb::StrReverse(QString()), "");
    EXPECT_EQ(vb::StrReverse(QString("x")), "x");
}

TEST(VbValues, FixedTextsArePaddedOrCut) {
    // The text is cut on the right and leading blanks count, so "  a" at width 2 leaves two
    // blanks.
    const struct {
        const char* text;
        int width;
        const char* fixed;
    } cases[] = {
        {"ab", 5, "ab   "}, {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"", 2, "  "}, {"  a", 2, "  "}, {"abc", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Fixed(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.fixed)) << c.text << c.width;
    // The width counts characters, not UTF-8 bytes: four Hebrew letters at width 6 get two blanks.
    EXPECT_EQ(vb::Fixed(QString::fromUtf8("שלום"), 6), QString::fromUtf8("שלום  "));
}

} // namespace
