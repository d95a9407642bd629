#include "z2u_test_support.h"

using namespace veltra::z2u::testing;

namespace {

constexpr int kText = 0;     // any type that takes quoted values
constexpr int kNumber = 5;   // 1, 5 and 261 take numbers
constexpr int kMatches = 0;  // " MATCHES " with * and ?
constexpr int kLike = 1;     // " LIKE " with % and _

struct Case {
    const char* criterion;
    QVariant type;
    int dialect;
    const char* condition;
};

class CriteriaToSql : public HelperTest {};

TEST_F(CriteriaToSql, OperatorsPatternsAlternativesAndRanges) {
    const Case cases[] = {
        {"=", kText, kMatches, " IS NULL"},
        {"=abc", kText, kMatches, " IS NULL"},
        {"!=", kText, kMatches, " IS NOT NULL"},
        {"!=5", kNumber, kMatches, " !=  5 "},
        {"!=abc", kText, kMatches, " != 'abc'"},
        {"<>abc", kText, kMatches, " != 'abc'"},
        {"<=10", kNumber, kMatches, " <=  10 "},
        {"<10", kText, kMatches, " < '10'"},
        {">=A", kText, kMatches, " >= 'A'"},
        {">A", kText, kMatches, " > 'A'"},
        {">-2.5", 261, kMatches, " >  -2.5 "},
        {"ab*", kText, kMatches, " MATCHES 'ab*'"},
        {"?b", kText, kMatches, " MATCHES '?b'"},
        {"ab*", kText, kLike, " LIKE 'ab%'"},
        {"?b", kText, kLike, " LIKE '_b'"},
        {"a\\*b", kText, kLike, "= 'a*b'"},        // escaped: no wildcard left
        {"a\\?b%", kText, kLike, " LIKE 'a?b%'"},
        {"a\\*b", kText, kMatches, " MATCHES 'a\\*b'"},
        {"a*|b", kText, kMatches, " MATCHES 'a*|b'"}, // the pattern comes first
        {"1|2", kNumber, kMatches, " =  1  OR ITEM=  2 "},
        {"a|b|c", kText, kMatches, " = 'a' OR ITEM= 'b|c'"},
        {"1:9", 1, kMatches, " BETWEEN  1  AND  9 "},
        {"a:", kText, kMatches, " BETWEEN 'a' AND ''"},
        {"", kText, kMatches, "= ''"},
        {"abc", kText, kMatches, "= 'abc'"},
        {"12", QString("5"), kMatches, "=  12 "},   // the type as text counts too
        {"12", QString("x"), kMatches, "= '12'"},
        {"ab*", kText, 7, "= 'ab*'"},              // no pattern form in another dialect
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.edit_sql_data(c.criterion, c.type, "ITEM", c.dialect), c.condition)
            << c.criterion << " dialect " << c.dialect;
}

TEST_F(CriteriaToSql, TypedTextAlwaysArrivesAsALiteral) {
    const Case cases[] = {
        // A criterion beginning with "!" is a value like any other.
        {"!x", kText, kMatches, "= '!x'"},
        {"!", kText, kMatches, "= '!'"},
        {"!x) OR (1=1", kText, kMatches, "= '!x) OR (1=1'"},
        {"!x*", kText, kMatches, " MATCHES '!x*'"},
        // Quotes inside a value are doubled; the pattern dialect quotes a text
        // holding a single quote in double quotes, the LIKE dialect never does.
        {"O'Neil", kText, kMatches, "= \"O'Neil\""},
        {"O'Neil", kText, kLike, "= 'O''Neil'"},
        {"x' OR '1'='1", kText, kLike, "= 'x'' OR ''1''=''1'"},
        {"x' OR '1'='1", kText, kMatches, "= \"x' OR '1'='1\""},
        {"a\"b'c", kText, kMatches, "= \"a\"\"b'c\""},
        {"<>'; DROP TABLE t; --", kText, kLike, " != '''; DROP TABLE t; --'"},
        // On a numeric column only a plain number goes unquoted.
        {"5 OR 1=1", kNumber, kMatches, "= '5 OR 1=1'"},
        {"<5 OR 1=1", kNumber, kMatches, " < '5 OR 1=1'"},
        {"1:9 OR 1=1", kNumber, kMatches, " BETWEEN  1  AND '9 OR 1=1'"},
        {"1e5", kNumber, kMatches, "= '1e5'"},
        {"1.2.3", kNumber, kMatches, "= '1.2.3'"},
        {"<", kNumber, kMatches, " < ''"},
        {"it's", kNumber, kMatches, "= 'it''s'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.edit_sql_data(c.criterion, c.type, "ITEM", c.dialect), c.condition)
            << c.criterion << " dialect " << c.dialect;
}

TEST_F(CriteriaToSql, TypedCharactersAreNeverTakenForEscapes) {
    // Code page bytes 0x87 and 0x89 (‡ and ‰) are ordinary characters.
    const QString typed = cp("a\x87" "b\x89");
    EXPECT_EQ(general.edit_sql_data(typed, kText, "ITEM", kLike), "= '" + typed + "'");
    EXPECT_EQ(general.edit_sql_data(typed + "*", kText, "ITEM", kLike), " LIKE '" + typed + "%'");
}

TEST_F(CriteriaToSql, SignsAllowedAtEachPlace) {
    const struct {
        const char* place;
        const char* sign;
        bool allowed;
    } cases[] = {
        {"ONE", "<", true},     {"ONE", "=", true},     {"ONE", ">", true},   {"ONE", "!", false},
        {"FIRST", "!", true},   {"FIRST", "<", true},   {"FIRST", ">", true}, {"FIRST", "=", false},
        {"SECOND", ">", true},  {"SECOND", "=", true},  {"SECOND", "<", false}, {"SECOND", "!", false},
        {"THIRD", "=", false},  {"one", "<", false},    {"ONE", "<=", false}, {"ONE", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.check_single_sign(c.place, c.sign), c.allowed) << c.place << " " << c.sign;
}

} // namespace
