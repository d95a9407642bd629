#include "z2u_test_support.h"

using namespace veltra::z2u::testing;

namespace {

// In the tables, E0..E4 are the Hebrew letters alef to he, 80 the old-code
// alef and FD the left-to-right mark. Adjacent literals keep a hex escape
// from running into the digit after it.
struct Case {
    const char* in;
    const char* out;
};

class HebrewOrder : public HelperTest {};

TEST_F(HebrewOrder, FixTeurReversesLatinRunsAndKeepsHebrewInPlace) {
    const Case cases[] = {
        {"abc", "cba"},
        {"ab cd", "dc ba "}, // no Hebrew: fully reversed, one blank more at the end
        {"\xE0\xE1\xE2 abc \xE3\xE4", "\xE0\xE1\xE2 cba \xE3\xE4"},
        {"abc \xE0\xE1", "cba \xE0\xE1"},
        {"(\xE0\xE1\xE2)", ")\xE0\xE1\xE2("},
        {"x<y \xE0\xE1", "y>x \xE0\xE1"},
        {"\xE0\xE1: A-12", "\xE0\xE1: 21-A"},
        {"\xE0\xE1 12.50 \xE2\xE3", "\xE0\xE1 05.21 \xE2\xE3"},
        {"\xE2'\xE3\xE4\xE2'", "\xE2`\xE3\xE4\xE2`"},
        {"a-b \xE0\xE1", "b-a \xE0\xE1"},
        {"\xE0\xE1 -5", "\xE0\xE1 -5"}, // the hyphen after a blank is not between Latin-side neighbours
        {"\x80\xE1\xE2", "\xE0\xE1\xE2"}, // old-code letter
        {" ab ", "ba"},
        {"", ""},
        {"a[b]c \xE0", "c[b]a \xE0"},   // brackets inside a run are mirrored, then the run reversed
        {"\xE0 {x} \xE1", "\xE0 }x{ \xE1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.FixTeur(cp(c.in)), cp(c.out)) << c.in;
}

TEST_F(HebrewOrder, FixTeurTrimsTheCallersTextOnlyWhenAsked) {
    QString text = " ab ";
    EXPECT_EQ(general.FixTeur(text, false), "ba  ");
    EXPECT_EQ(text, " ab ");
    EXPECT_EQ(general.FixTeur(text), "ba");
    EXPECT_EQ(text, "ab");
    // A tab is not a blank: it stays, as any other character.
    EXPECT_EQ(general.FixTeur(QString("\tab")), "\tba");
}

TEST_F(HebrewOrder, FixTeurKeepsCharactersOutsideTheCodePageAndLongTexts) {
    EXPECT_EQ(general.FixTeur(QString::fromUtf8("ab\u4E2D cd")), QString::fromUtf8("ba\u4E2D dc"));
    // Longer than a 16-bit position counter reaches: converted, no error box.
    const QString longText = QString("ab ").repeated(20000) + cp("\xE0");
    const QString out = general.FixTeur(longText, false);
    EXPECT_EQ(out.size(), longText.size());
    EXPECT_TRUE(out.startsWith(QString("ba ").repeated(3)));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HebrewOrder, FixTeurDochMovesTheFinalMarkToTheFront) {
    const Case cases[] = {
        {"\xE0\xE1.", ".\xE0\xE1"},
        {"ab", "ba "}, // the blank even with nothing after it
        {"(\xE0\xE1)", "()\xE0\xE1"},
        {"x", "x "},
        {" \xE0\xE1@ ", "@\xE0\xE1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.FixTeur_doch(cp(c.in)), cp(c.out)) << c.in;
    QString text = cp(" \xE0\xE1. ");
    general.FixTeur_doch(text);
    EXPECT_EQ(text, cp(".\xE0\xE1")); // the caller gets the trimmed, rearranged text
}

TEST_F(HebrewOrder, ReportVariantsReverseHebrewRunsAndMarkTheRest) {
    const struct {
        const char* in;
        const char* forDoch;
        const char* shalom;
    } cases[] = {
        {"\xE0\xE1\xE2", "\xE2\xE1\xE0 ", "\xE2\xE1\xE0 "},
        {"abc", "abc\xFD", "abc\xFD"},
        {"\xE0\xE1\xE2 abc \xE3\xE4", "\xE2\xE1\xE0 abc\xFD \xFD\xE4\xE3", "\xE2\xE1\xE0 abc\xFD \xFD\xE4\xE3"},
        {"\xE0\xE1 12.50 \xE2\xE3",
         "\xE1\xE0 \xFD" "1\xFD" "2\xFD" ".\xFD" "5\xFD" "0\xFD" " \xFD\xE3\xE2",
         "\xE1\xE0 12.50\xFD \xFD\xE3\xE2"},
        {"(\xE0\xE1)", "\xFD)\xFD\xE1\xE0(\xFD", "(\xE1\xE0)\xFD"},
        {"\xE2'\xE3", "\xE3`\xE2 ", "\xE3`\xE2 "},
        {"\xE2`\xE3", "\xE3`\xE2 ", "\xE2`\xFD\xE3"},
        {"\x80\xE1", "\xFD\xE0\xFD\xE1", "\xFD\xE0\xFD\xE1"},
        {"  ", " ", " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(general.FixTeur_for_doch(cp(c.in)), cp(c.forDoch)) << c.in;
        EXPECT_EQ(general.FixTeur_shalom(cp(c.in)), cp(c.shalom)) << c.in;
    }
    QString text = cp(" \xE0 ");
    general.FixTeur_shalom(text);
    EXPECT_EQ(text, cp("\xE0"));
}

// Texts of some length, which the conversions take sixteen characters at a
// time where they can: runs across the blocks' edges, signs between
// Latin-side neighbours on either side of an edge, leading that ends inside
// a block or never, and characters of other kinds among them.
TEST_F(HebrewOrder, LongTextsConvertAsTheirPiecesDo) {
    const Case fixTeur[] = {
        {"\xE0\xE1\xE2 abc.def 12,345.67 (x<y) \xE3\xE4 A-1234-XY \xE5\xE6\xE7 [q] end",
         "\xE0\xE1\xE2 fed.cba 76.543,21 )y>x( \xE3\xE4 YX-4321-A \xE5\xE6\xE7 ]q[ dne"},
        {"item 42 code A-7 item 43 code B-8 item 44 code C-9", "9-C edoc 44 meti 8-B edoc 34 meti 7-A edoc 24 meti "},
        {"abc def ghi jkl mno pqr stu (vwx) \xE0\xE1 yz 123", "uts rqp onm lkj ihg fed cba )xwv( \xE0\xE1 zy 321"},
        {"\xE0 abcdefghijklmnopqrstuvwxyz0123456789 \xE1\xE2 x", "\xE0 9876543210zyxwvutsrqponmlkjihgfedcba \xE1\xE2 x"},
        {"\xE0\xE1 ab\x80" "cd efg hij klm nop qrs\ttuv \xE2 w", "\xE0\xE1 ba\xE0" "dc gfe jih mlk pon srq\tvut \xE2 w"},
    };
    for (const auto& c : fixTeur) {
        EXPECT_EQ(general.FixTeur(cp(c.in)), cp(c.out)) << c.in;
        EXPECT_EQ(general.FixTeur_doch(cp(c.in)), cp(c.out)) << c.in;
    }
    EXPECT_EQ(general.FixTeur_doch(cp("\xE0\xE1\xE2 abc.def 12,345.67 (x<y) \xE3\xE4 A-1234-XY \xE5\xE6\xE7 end.")),
              cp(".\xE0\xE1\xE2 fed.cba 76.543,21 )y>x( \xE3\xE4 YX-4321-A \xE5\xE6\xE7 dne"));

    const struct {
        const char* in;
        const char* forDoch;
        const char* shalom;
    } reports[] = {
        {"\xE0\xE1\xE2 12,345.67 (\xE3\xE4) abc \xE5'\xE6 x-y \xF9\"\xE7 [\xE8] {z} \xE9\xEA\xEB\xEC\xED end",
         "\xE2\xE1\xE0 \xFD" "1\xFD" "2,\xFD" "3\xFD" "4\xFD" "5\xFD.\xFD" "6\xFD" "7\xFD \xFD)\xFD\xE4\xE3(\xFD abc\xFD "
         "\xFD\xE6`\xE5 x\xFD-y\xFD \xFD\xF9\"\xFD\xE7 \xFD]\xFD\xE8[\xFD \xFD}z\xFD{\xFD \xFD\xED\xEC\xEB\xEA\xE9 end\xFD",
         "\xE2\xE1\xE0 12,345.67\xFD (\xE4\xE3)\xFD abc\xFD \xFD\xE6`\xE5 x-y\xFD \xF9\"\xFD\xE7 [\xE8]\xFD {z}\xFD "
         "\xFD\xED\xEC\xEB\xEA\xE9 end\xFD"},
        {"\xE0\xE1\xE2 \xE3\xE4\xE5 \xE6\xE7\xE8 \xE9\xEA\xEB \xEC\xED\xEE \xEF\xF0\xF1 \xF2\xF3\xF4",
         "\xF4\xF3\xF2 \xF1\xF0\xEF \xEE\xED\xEC \xEB\xEA\xE9 \xE8\xE7\xE6 \xE5\xE4\xE3 \xE2\xE1\xE0 ",
         "\xF4\xF3\xF2 \xF1\xF0\xEF \xEE\xED\xEC \xEB\xEA\xE9 \xE8\xE7\xE6 \xE5\xE4\xE3 \xE2\xE1\xE0 "},
        {"abc \xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2 `x` 7*8+9 \xE0(\xE1)\xE2 \xE3\x80 \xE4",
         "abc\xFD \xFD\xF2\xF1\xF0\xEF\xEE\xED\xEC\xEB\xEA\xE9\xE8\xE7\xE6\xE5\xE4\xE3\xE2\xE1\xE0 \xFD`x\xFD`\xFD \xFD" "7\xFD*\xFD"
         "8\xFD+\xFD" "9\xFD \xFD\xE0)\xFD\xE1(\xFD\xE2 \xFD\xE3\xE0\xFD \xFD\xE4",
         "abc\xFD \xFD\xF2\xF1\xF0\xEF\xEE\xED\xEC\xEB\xEA\xE9\xE8\xE7\xE6\xE5\xE4\xE3\xE2\xE1\xE0 `x`\xFD 7*8+9\xFD "
         "\xE0(\xE1)\xFD\xE2 \xFD\xE3\xE0\xFD \xFD\xE4"},
    };
    for (const auto& c : reports) {
        EXPECT_EQ(general.FixTeur_for_doch(cp(c.in)), cp(c.forDoch)) << c.in;
        EXPECT_EQ(general.FixTeur_shalom(cp(c.in)), cp(c.shalom)) << c.in;
    }
}

TEST_F(HebrewOrder, FixTeurThenFullReversalTurnsVisualIntoReadingOrder) {
    // "שלום abc 12" as a left-to-right terminal shows it.
    const QString visual = cp("abc 12 \xED\xE5\xEC\xF9");
    QString reading = general.FixTeur(visual);
    std::reverse(reading.begin(), reading.end());
    EXPECT_EQ(reading, QString::fromUtf8("שלום abc 12"));
}

} // namespace
