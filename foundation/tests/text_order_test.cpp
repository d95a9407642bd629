#include "foundation_test_support.h"
#include "mdl_Maintenance_text_order.h"


using namespace veltra;
using veltra::testing::FoundationTest;

namespace {

// A text from code-page 1255 bytes: E0..E4 the Hebrew letters alef to he,
// 80 the old-code alef, FD the left-to-right mark.
QString cp(const char* bytes) { return codepage::decode(QByteArray(bytes)); }

struct Case {
    const char* in;
    const char* out;
};

class TextOrder : public FoundationTest {};

TEST_F(TextOrder, KeletKeepsHebrewInPlaceAndReversesLatinPhrasesWhole) {
    const Case cases[] = {
        {"abc", "cba"},
        {"ab cd", "dc ba"}, // no blank more at the end
        {"ab  cd", "dc  ba"},
        {"\xE0\xE1 abc def \xE3\xE4", "\xE0\xE1 fed cba \xE3\xE4"}, // the phrase reads "abc def" after the full turn
        {"12 34 \xE0\xE1", "21 43 \xE0\xE1"},
        {"\xE0\xE1 12 34", "\xE0\xE1 43 21"},
        {"\xE0\xE1 abc \xE3\xE4", "\xE0\xE1 cba \xE3\xE4"},
        {"abc \xE0\xE1", "cba \xE0\xE1"},
        {"(\xE0\xE1\xE2)", ")\xE0\xE1\xE2("},
        {"x<y \xE0\xE1", "x>y \xE0\xE1"},
        {"\xE0\xE1 (abc) \xE2", "\xE0\xE1 )cba( \xE2"},
        {"\xE0\xE1: A-12", "\xE0\xE1: 21-A"},
        {"a-b \xE0\xE1", "b-a \xE0\xE1"},
        {"\xE0\xE1 12.50 \xE2\xE3", "\xE0\xE1 05.21 \xE2\xE3"},
        {"\xE2'\xE3", "\xE2`\xE3"},
        {"\x80\xE1\xE2", "\xE0\xE1\xE2"},
        {" ab ", "ba"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixTeur_kelet(cp(c.in), true), cp(c.out)) << c.in;
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TextOrder, KeletKeepsOuterBlanksWithoutTheTrimFlag) {
    EXPECT_EQ(FixTeur_kelet(QStringLiteral(" ab "), false), QStringLiteral("ba "));
    EXPECT_EQ(FixTeur_kelet(cp(" \xE0\xE1 "), false), cp(" \xE0\xE1"));
    EXPECT_EQ(FixTeur_kelet(QVariant(1234), true), QStringLiteral("4321"));
}

TEST_F(TextOrder, KeletKeepsEveryPieceOfALongText) {
    // Bracketed words without Hebrew: each blank puts a piece in front of
    // the result. Its speed is measured by the benchmark.
    const QString text = QStringLiteral("(ab) ").repeated(200000);
    const QString out = FixTeur_kelet(text, true);
    EXPECT_EQ(out.count(QLatin1Char('(')), 200000);
    EXPECT_EQ(out.count(QLatin1Char('a')), 200000);
}

TEST_F(TextOrder, ClientReportConversionJoinsParenthesesBetweenHebrewLetters) {
    const Case cases[] = {
        {"\xE0(\xE1)\xE2", "\xE2(\xE1)\xE0 "},          // the helper library's gives "\xFD\xE0)\xFD\xE1(\xFD\xE2"
        {"(\xE0\xE1)", "\xFD)\xFD\xE1\xE0(\xFD"},       // as the library's
        {"\xE0\xE1\xE2", "\xE2\xE1\xE0 "},
        {"\xE0\xE1 12.50 \xE2\xE3", "\xE1\xE0 \xFD" "1\xFD" "2\xFD.\xFD" "5\xFD" "0\xFD \xFD\xE3\xE2"},
    };
    for (const auto& c : cases) {
        QString text = cp(c.in);
        EXPECT_EQ(FixTeur_for_doch(text), cp(c.out)) << c.in;
    }
    // A long text, taken sixteen characters at a time where it can be.
    QString text = cp("abc \xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2 `x` 7*8+9 "
                      "\xE0(\xE1)\xE2 \xE3\x80 \xE4");
    EXPECT_EQ(FixTeur_for_doch(text),
              cp("abc\xFD \xFD\xF2\xF1\xF0\xEF\xEE\xED\xEC\xEB\xEA\xE9\xE8\xE7\xE6\xE5\xE4\xE3\xE2\xE1\xE0 \xFD`x\xFD`\xFD \xFD"
                 "7\xFD*\xFD" "8\xFD+\xFD" "9\xFD \xFD\xE2(\xE1)\xE0 \xFD\xE3\xE0\xFD \xFD\xE4"));
    QString padded = cp("  \xE0\xE1 ");
    FixTeur_for_doch(padded);
    EXPECT_EQ(padded, cp("\xE0\xE1")); // the caller's text is trimmed in place
    // The helper object keeps its own conversion.
    EXPECT_EQ(general().FixTeur_for_doch(cp("\xE0(\xE1)\xE2")), cp("\xFD\xE0)\xFD\xE1(\xFD\xE2"));
}

} // namespace
