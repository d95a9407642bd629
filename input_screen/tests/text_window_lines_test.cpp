// RTF source broken into lines a host record holds: each line's length as
// it is sent (a backslash counting as its two-character substitute) within
// the width, breaks only between RTF tokens and never after a blank, the
// source's own line ends taken out.

#include "text_window_lines.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

TEST(TextWindowLines, BreaksFallBetweenTokensWithinTheSentWidth) {
    const struct {
        const char* rtf;
        int width, leading, trailing;
        const char* lines;
    } cases[] = {
        // It fits: the backslash counts two.
        {"{\\rtf1 abc}", 12, 0, 0, "{\\rtf1 abc}"},
        // The end mark after it would not: the last token goes down.
        {"{\\rtf1 abc}", 12, 0, 1, "{\\rtf1 abc\r\n}"},
        // A hexadecimal character stays whole.
        {"ab\\'e9\\'e9cd", 6, 0, 0, "ab\r\n\\'e9\r\n\\'e9c\r\nd"},
        // A control word stays whole with its parameter and its blank.
        {"\\fs20\\b x", 6, 0, 0, "\\fs20\r\n\\b x"},
        // No line ends with a blank: the record would drop it.
        {"ab cd", 3, 0, 0, "ab\r\n cd"},
        // The count before the first line is counted.
        {"abcd", 5, 3, 0, "ab\r\ncd"},
        // The source's own line ends are taken out; one that ends a
        // control word becomes its blank.
        {"ab\r\ncd\\par\r\nef\\b \r\n\\i0\r\n}", 40, 0, 0, "abcd\\par ef\\b \\i0 }"},
        {"abc\r\ndef", 3, 0, 0, "abc\r\ndef"},
        // An escaped backslash is one token of four sent characters.
        {"a\\\\b", 5, 0, 0, "a\\\\\r\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_window::breakRtfLines(QString::fromUtf8(c.rtf), c.width, c.leading, c.trailing),
                  QString::fromUtf8(c.lines))
            << c.rtf;
}

TEST(TextWindowLines, AControlWordLongerThanTheWidthStaysWhole) {
    EXPECT_EQ(text_window::breakRtfLines(QStringLiteral("x\\abcdefghij y"), 6, 0, 0),
              QStringLiteral("x\r\n\\abcdefghij y"));
}

TEST(TextWindowLines, SentLinesCarryTheirSubstitutesCountAndEndMarkUpToTheLastColumn) {
    const QString S = QStringLiteral("\u00BE\u05B0");
    const struct {
        QString rtf;
        int width;
        QString before, after, sent;
    } cases[] = {
        // The token that overflows follows a control word's blank: the line
        // breaks before the word, and what was written of it moves down.
        {QStringLiteral("ab\\par c"), 8, {}, {}, "ab\r\n" + S + "par c"},
        {QStringLiteral("ab\\par\r\ncd"), 9, QStringLiteral("12"), QStringLiteral("#"), "12ab\r\n" + S + "par cd#"},
        {QStringLiteral("ab\\par\r\ncd"), 8, {}, {}, "ab\r\n" + S + "par cd"},
        {QStringLiteral("ab\\par\r\ncd"), 9, {}, {}, "ab" + S + "par c\r\nd"},
        {QStringLiteral("ab\\par\ncd\\b\r\rx"), 12, {}, {}, "ab" + S + "par cd\r\n" + S + "b x"},
        // A word's '-' before a line break: its digits join it once the
        // break is out.
        {QStringLiteral("x\\fs-\r\n20 y"), 8, {}, {}, "x\r\n" + S + "fs-20 y"},
        {QStringLiteral("x\\fs-\r\n20 y"), 20, {}, {}, "x" + S + "fs-20 y"},
        // Substitutes filling a line to its last column, the end mark too.
        {QStringLiteral("ab\\\\c"), 6, {}, {}, "ab" + S + S + "\r\nc"},
        {QStringLiteral("ab\\'e9"), 8, {}, QStringLiteral("#"), "ab" + S + "'e9#"},
        {QStringLiteral("ab\\'e9"), 7, {}, QStringLiteral("#"), "ab\r\n" + S + "'e9#"},
        // Letters not ASCII are text of one character each.
        {QStringLiteral("שלום\\'e9עולם"), 8, QStringLiteral("1"), {}, "1שלום\r\n" + S + "'e9עול\r\nם"},
        {QStringLiteral("שלום \\'e9\r\n\\'f9"), 9, {}, {}, "שלום\r\n " + S + "'e9\r\n" + S + "'f9"},
        // A line break inside a hexadecimal character stays in it.
        {QStringLiteral("\\'e\r\n9a"), 5, {}, {}, S + "'e\r\r\n9a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_window::sentRtfLines(c.rtf, c.width, c.before, c.after), c.sent) << c.rtf.toStdString();
}

TEST(TextWindowLines, LongSourcesFillEveryLineToTheWidth) {
    const QString S = QStringLiteral("\u00BE\u05B0");
    // Plain text: lines of 800.
    const QString x800(800, QLatin1Char('x'));
    EXPECT_EQ(text_window::sentRtfLines(QString(2000, QLatin1Char('x')), 800, {}, {}),
              x800 + "\r\n" + x800 + "\r\n" + QString(400, QLatin1Char('x')));
    // Hebrew letters as the RTF layer writes them, five characters each as
    // sent: 160 a line, the count before the first and the end mark after
    // the last counted.
    const QString count = QStringLiteral("3         ");
    const QString letter = S + QStringLiteral("'e9");
    const QString expected = count + letter.repeated(158) + "\r\n" + letter.repeated(160) + "\r\n" +
                             letter.repeated(159) + "\r\n" + letter + QStringLiteral("\u05B7");
    EXPECT_EQ(text_window::sentRtfLines(QStringLiteral("\\'e9").repeated(478), 800, count, QStringLiteral("\u05B7")),
              expected);
    // Escaped backslashes, two characters each that are sent as four: the
    // lines grow twice as long as their source.
    const QString backslashes = (S + S).repeated(200);
    EXPECT_EQ(text_window::sentRtfLines(QStringLiteral("\\\\").repeated(1000), 800, {}, {}),
              (backslashes + "\r\n").repeated(4) + backslashes);
    // No place to break among a thousand blanks: the line before them
    // ends, and theirs stays longer than the width.
    const QString blanks(1000, QLatin1Char(' '));
    EXPECT_EQ(text_window::sentRtfLines("a" + blanks + "b", 800, {}, {}), "a\r\n" + blanks + "b");
}

} // namespace
} // namespace veltra

TEST(TextWindowLines, AnArrivedLineGetsBackEveryBackslashAndNothingElse) {
    const QString b = QStringLiteral("\u00BE"), s = QStringLiteral("\u05B0");
    const struct {
        QString line, appended;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("{\\rtf1 x}"), QStringLiteral("{\\rtf1 x}")},
        {b + s + "rtf1", QStringLiteral("\\rtf1")},
        {"a" + b + s + "b" + b + s, QStringLiteral("a\\b\\")},
        {b + b + s + "x", b + "\\x"},
        {b, b},
        {s + b, s + b},
        {b + s + b + s + b, QStringLiteral("\\\\") + b},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("before ");
        veltra::text_window::appendArrivedRtfLine(text, c.line);
        EXPECT_EQ(text, QStringLiteral("before ") + c.appended) << c.line.toStdString();
    }
}
