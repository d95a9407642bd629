/*
 * Checks the code page 1255 conversion as a one-to-one mapping of all 256 bytes, against ICU where
 * ICU defines a byte, and at its edges: points, and characters the code page lacks.
 */
#include "codepage/codepage.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <set>

using namespace veltra;

TEST(Codepage, EveryByteRoundTripsAndMapsToADistinctCharacter) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = codepage::decode(all);
    ASSERT_EQ(text.size(), 256);
    std::set<char16_t> seen;
    for (QChar c : text)
        seen.insert(c.unicode());
    // 256 different characters mean no two bytes share one, without which encoding could not give
    // back the same bytes.
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(codepage::encode(text), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(codepage::code(codepage::toChar(uchar(b))), b) << b;
}

TEST(Codepage, DefinedBytesAgreeWithIcu) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-1255", &err);
    ASSERT_TRUE(U_SUCCESS(err));
    // With the stop callback an undefined byte is an error instead of a substitute character,
    // which lets the loop skip it.
    ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    int compared = 0;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        UChar out[4];
        // ICU functions do nothing when handed an error that is already set, so each byte starts
        // clean.
        err = U_ZERO_ERROR;
        const int n = ucnv_toUChars(conv, out, 4, &byte, 1, &err);
        if (U_FAILURE(err) || n != 1)
            continue; // a byte ICU leaves undefined keeps our private mapping
        EXPECT_EQ(codepage::toChar(uchar(b)).unicode(), out[0]) << "byte " << b;
        ++compared;
    }
    ucnv_close(conv);
    // Keeps the test from passing on skipped bytes: at most 11 of the 256 may be left out.
    EXPECT_GE(compared, 245);
}

TEST(Codepage, PointsAreNotComposedWithLetters) {
    // Unicode also has one composed character for this pair, U+FB2F; two characters must come out,
    // one for each byte.
    const QString s = codepage::decode(QByteArray("\xE0\xC8", 2));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].unicode(), 0x05D0);
    EXPECT_EQ(s[1].unicode(), 0x05B8);
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(codepage::encode(QString::fromUtf8("a\u4E2Db")), QByteArray("a?b"));
    // Eight characters are narrowed at a time: ASCII and others mixed in
    // each eight, and one outside the code page among them.
    EXPECT_EQ(codepage::encode(QString::fromUtf8("ab\u05D0cd\u4E2Def\u05B0gh\u00BEijklmno\u05EAp")),
              QByteArray("ab\xE0" "cd?ef\xC0gh\xBEijklmno\xFAp"));
    // A single character reports -1 where encode writes a question mark.
    EXPECT_EQ(codepage::toByte(QChar(0x4E2D)), -1);
    EXPECT_EQ(codepage::code(QChar(0x05D0)), 0xE0);
    EXPECT_EQ(codepage::code(QChar(0x200E)), 253);
}
