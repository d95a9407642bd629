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
