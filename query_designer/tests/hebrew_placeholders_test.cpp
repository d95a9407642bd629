// Hebrew names inside placeholders, the apostrophes around criterion values
// and the operator split of a criterion line.

#include "shell/mdl_general.h"
#include "statement/criterion_line.h"

#include <gtest/gtest.h>

namespace veltra::qry {
namespace {

// Checks the text functions behind criterion lines, mostly with tables of given and expected text.
// heb, reverse_parm and tipul_heb_where deal with Hebrew names inside ?table.field? placeholders,
// whose letters are turned between stored and reading order. add_inverted_commas puts quotes
// around values, split_criterion separates the operator from the value, and criterion_is_literal
// tells whether a line holds only an operator and literal items. No designer is started, as these
// functions work on the text they are given. The helper here turns the UTF-8 literals into
// QString.
QString utf(const char* text) { return QString::fromUtf8(text); }

TEST(HebrewPlaceholders, HebFindsALetterOfTheHebrewCodePageOnly) {
    EXPECT_FALSE(heb(QStringLiteral("abc")));
    // The literal is split before the c because a hex escape takes in as many hex digits as
    // follow, and c is one of them.
    EXPECT_TRUE(heb(utf("ab\xd7\x90" "c")));  // alef among Latin letters
    EXPECT_TRUE(heb(utf("\xd7\xaa")));        // tav, the last letter
    EXPECT_TRUE(heb(utf("\xd7\x9a")));        // final kaf
    // The point is U+05B0, in the Hebrew block of Unicode but below the letters, which run from
    // U+05D0 to U+05EA.
    EXPECT_FALSE(heb(utf("\xd6\xb0")));       // a vowel point is no letter
    EXPECT_FALSE(heb(QString()));
}

TEST(HebrewPlaceholders, ReverseParmTurnsOnlyAHebrewNameBeforeTheField) {
    // After PARM the name behind the dot is turned; with a screen name the part before the dot is
    // turned and the field is left. A name of several words turns as one string, so the order of
    // its words changes too. Quotes outside the markers stay where they are.
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"?PARM.from_date?", "?PARM.from_date?"},             // a Latin name stays
        {"'?PARM.abc?'", "'?PARM.abc?'"},
        {"?PARM.ךיראת?", "?PARM.תאריך?"},                     // a Hebrew name turns
        {"'?PARM.ךיראת מ?'", "'?PARM.מ תאריך?'"},
        {"'?sp.Conc?'", "'?sp.Conc?'"},                       // special fields stay
        {"?תונמזה.cust_no?", "?הזמנות.cust_no?"},             // only the screen name
        {"?תונמזה.חוקל?", "?הזמנות.חוקל?"},                   // the field never turns
        {"?abc?", "?abc?"},                                   // no dot: unchanged
        {"'?PARM.x", "'?PARM.x"},                             // no closing marker
    };
    for (const auto& c : cases)
        EXPECT_EQ(reverse_parm(utf(c.given)), utf(c.expected)) << c.given;
}

TEST(HebrewPlaceholders, TipulHebWhereTurnsEachPlaceholderWhereItStands) {
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"= 'abc'", "= 'abc'"},
        {"= '?PARM.ךיראת?'", "= '?PARM.תאריך?'"},
        {"BETWEEN '?PARM.ךיראת מ?' AND '?PARM.ךיראת דע?'", "BETWEEN '?PARM.מ תאריך?' AND '?PARM.עד תאריך?'"},
        {"BETWEEN ?PARM.ןמ? AND ?PARM.דע?", "BETWEEN ?PARM.מן? AND ?PARM.עד?"},
        {"= ?תונמזה.no?", "= ?הזמנות.no?"},
        // A "¥" the user typed is plain text, kept as it stands.
        {"= '¥' OR = '?PARM.םש?'", "= '¥' OR = '?PARM.שם?'"},
        {"= '?PARM.abc", "= '?PARM.abc"},  // an opening marker without its end stops the scan
    };
    for (const auto& c : cases) {
        // The function changes its argument as well as returning the result, so it needs a
        // variable of its own.
        QString text = utf(c.given);
        EXPECT_EQ(tipul_heb_where(text), utf(c.expected)) << c.given;
        EXPECT_EQ(text, utf(c.expected)) << "the caller's text is updated too";
        // The second call starts from the turned text and must bring back the given one. A caller
        // that runs it twice by mistake therefore undoes the first run.
        EXPECT_EQ(tipul_heb_where(text), utf(c.given)) << "twice is the identity: " << c.given;
    }
}

TEST(HebrewPlaceholders, AddInvertedCommasQuotesTheValueAndEachAlternative) {
    // AND is recognised in small letters and comes out in capitals, so "a and b" splits while "a
    // or b" is quoted whole. Runs of blanks shrink to one, outer blanks go, and a text that
    // already starts with a quote is left as it is.
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"abc", "'abc'"},
        {"'abc", "'abc"},
        {"a and b", "'a' AND 'b'"},
        {"a  b", "'a b'"},
        {"a , b , c", "'a' , 'b' , 'c'"},
        {"a OR b", "'a' OR 'b'"},
        {"a or b", "'a or b'"},  // OR is matched in capitals only
        {"  x  ", "'x'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(add_inverted_commas(utf(c.given)), utf(c.expected)) << c.given;
}

TEST(HebrewPlaceholders, GetNoOccursChCountsFromTheStartPosition) {
    // Positions count from 1. The quotes in a'b'c are at 2 and 4, so a start at 2 finds both and a
    // start at 4 finds one, while a start at 0 counts nothing. The variable is used up by the
    // search and ends at 0, so it must be set again before each call.
    int pos = 2;
    EXPECT_EQ(get_no_occurs_ch(QStringLiteral("a'b'c"), QStringLiteral("'"), pos), 2);
    EXPECT_EQ(pos, 0);
    pos = 0;
    EXPECT_EQ(get_no_occurs_ch(QStringLiteral("a'b'c"), QStringLiteral("'"), pos), 0);
    pos = 4;
    EXPECT_EQ(get_no_occurs_ch(QStringLiteral("a'b'c"), QStringLiteral("'"), pos), 1);
}

TEST(CriterionLine, TheSplitFindsTheOperatorAndTheValuesStart) {
    const struct {
        const char* line;
        const char* op;
        // This position counts from 0. For = and IN it is past the blank, at the value: 2 in "=
        // 'abc'" and 3 in "in ('a')". For the longer operators it is the operator's length, such
        // as 7 for BETWEEN, which leaves the blank still in front of the value. The operator is
        // returned in capitals.
        int pos;
    } cases[] = {
        {"= 'abc'", "=", 2},
        {">5", ">", 1},
        {">=5", ">=", 2},
        {"<>5", "<", 1},
        {"in ('a')", "IN", 3},
        {"BETWEEN 1 AND 2", "BETWEEN", 7},
        {"NOT IN ( 1 )", "NOT IN", 6},
        {"NOT BETWEEN 1 AND 2", "NOT BETWEEN", 11},
        {"IS NULL", "IS NULL", 7},
        {"IS NOT NULL", "IS NOT NULL", 11},
    };
    for (const auto& c : cases) {
        QString op;
        // No case expects -1, so a position that is never written would fail the check.
        int pos = -1;
        split_criterion(utf(c.line), op, pos);
        EXPECT_EQ(op, utf(c.op)) << c.line;
        EXPECT_EQ(pos, c.pos) << c.line;
    }
}

TEST(CriterionLine, OnlyOperatorsWithLiteralItemsPass) {
    const struct {
        const char* line;
        // Tells whether the column is numeric. Bare numbers such as 5 or -2.5 pass only then, and
        // bare ?PARM? markers are tried here with numeric columns, quoted ones with text columns.
        bool number;
        // True when the operator is followed only by items it accepts. IN needs brackets, so "IN
        // 'a'" fails and "NOT IN ( 'a' )" passes; IS NULL takes no value, though a trailing blank
        // is fine. A quote inside a value must be doubled, as in 'O''Brien', and a quote inside a
        // placeholder name fails the line.
        bool literal;
    } cases[] = {
        {"= 'X'", false, true},
        {"= 'O''Brien'", false, true},
        {"= 'O'Brien'", false, false},
        {"= 'x' OR '1'='1'", false, false},
        {"> 5", true, true},
        {"> 5", false, false},  // a number only in a number column
        {"> 5 OR 1=1", true, false},
        {"> -2.5", true, true},
        {"IN ( 'a' , 'b' )", false, true},
        {"IN ( 1 , 2 )", true, true},
        {"IN 'a'", false, false},
        {"NOT IN ( 'a' )", false, true},
        {"BETWEEN '01/01/2020' AND '31/12/2020'", false, true},
        {"BETWEEN '?PARM.from?' AND '?PARM.to?'", false, true},
        {"BETWEEN ?PARM.from? AND ?PARM.to?", true, true},
        {"= ?ORD01.cust_no?", true, true},
        {"= '?PARM.a'b?'", false, false},
        {"= ?a'b?", false, false},
        {"IS NULL ", false, true},
        {"IS NOT NULL", false, true},
        {"IS NULL 'x'", false, false},
        {"MATCHES '*ab*'", false, true},
        {"= 'a' AND 'b'", false, true},
        {"= 'a'; DELETE FROM cust", false, false},
        {"LIKE 'a%'", false, false},  // not one of the thirteen
        {"= ", false, false},
        {"= 1 --", true, false},
        {"= (SELECT 1)", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(criterion_is_literal(utf(c.line), c.number), c.literal) << c.line;
}

} // namespace
} // namespace veltra::qry
