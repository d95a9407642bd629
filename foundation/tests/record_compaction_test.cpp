#include "z2u_func/record_compaction.h"

#include <gtest/gtest.h>

using veltra::z2u::compactBlankRuns;
using veltra::z2u::expandBlankRuns;

TEST(RecordCompaction, CompactsRunsOfThreeOrMoreBlanks) {
    const struct {
        QString in, out;
    } cases[] = {
        {"ab     cd", "ab~5~cd"},
        {"  ", "  "},
        {QString(12, ' '), "~12~"},
        {"a b  c   d", "a b  c~3~d"},
        {"x~y", "x~y"},
        {"", ""},
        {"end   ", "end~3~"},
        // Longer texts, whose stretches between blanks are taken eight
        // characters at a time: blanks at and across the steps' edges.
        {"abcdefg hijklmn  opqrstu   vwxyz12345678    9", "abcdefg hijklmn  opqrstu~3~vwxyz12345678~4~9"},
        {"abcdefgh" + QString(9, ' ') + "ijklmnopqrstuvwx y", "abcdefgh~9~ijklmnopqrstuvwx y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compactBlankRuns(c.in), c.out) << c.in.toStdString();
    // The blanks that stay can be written as another character.
    EXPECT_EQ(compactBlankRuns(QString("abcdefg hijklmn  opqrstu   vwxyz12345678    9"), QChar('_')),
              "abcdefg_hijklmn__opqrstu~3~vwxyz12345678~4~9");
}

TEST(RecordCompaction, ExpandsCodesAndKeepsOtherTildes) {
    const struct {
        QString in, out;
    } cases[] = {
        {"ab~5~cd", "ab     cd"},
        {"a~b", "a~b"},
        {"a~~b", "a~~b"},
        {"x~3~", "x   "},
        {"x~10~y", "x          y"},
        {"~3~abc", "~3~abc"},   // a leading code stays as it is
        {"a~-3~b", "a~-3~b"},   // not a plain number
        {"a~", "a~"},
        {"a~99999999~b", "a~99999999~b"}, // beyond any record: literal
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandBlankRuns(c.in), c.out) << c.in.toStdString();
}

TEST(RecordCompaction, ExpandUndoesCompactForRecordsNotStartingWithBlanks) {
    const QString texts[] = {"ab     cd", "a  b   c" + QString(40, ' ') + "d", "x   ", "q~r   s"};
    for (const QString& t : texts)
        EXPECT_EQ(expandBlankRuns(compactBlankRuns(t)), t) << t.toStdString();
}
