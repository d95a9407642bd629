/*
 * Checks that bytes survive the code page in both directions: sent through outgoing_record and
 * outgoingBytes, and received through a RecordingFraming. Each direction runs one string of nearly
 * all byte values, less those that the wire treats specially on that way.
 */
#include "wire/outgoing_record.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::wire;
using namespace veltra::wire::testing;

TEST(WireCodePage, TheSpecialCharactersAreTheirBytes) {
    EXPECT_EQ(codepage::toChar(0xC8).unicode(), kBlankSubstitute);
    EXPECT_EQ(codepage::toChar(0xC3).unicode(), kPacketEnd);
    EXPECT_EQ(codepage::toChar(0xC6).unicode(), kRecordSeparator);
}

TEST(WireCodePage, EveryByteTravelsToTheHostAsItself) {
    QByteArray all;
    // The blank is left out since it travels as 0xC8; the other 255 values fit DATA's 800 columns
    // uncut.
    for (int b = 0; b < 256; ++b)
        if (b != ' ')
            all.append(char(b));
    const QString line = outgoing_record({"A", "", "001", codepage::decode(all)});
    EXPECT_EQ(outgoingBytes(line), "A~29~001" + all + "\r");
    // and the blank, as the substitute
    EXPECT_EQ(outgoingBytes(outgoing_record({"A", "", "001", "a b"})), "A~29~001a\xC8" "b\r");
}

TEST(WireCodePage, EveryByteWithoutAMeaningOnTheWireReachesTheRecordAsItself) {
    // Line feed and carriage return read as blanks; 0xC3 and 0xC6 end records.
    QByteArray all;
    // The remaining 252 values include both the plain blank and 0xC8, and DATA must keep the two
    // apart.
    for (int b = 0; b < 256; ++b)
        if (b != '\n' && b != '\r' && b != 0xC3 && b != 0xC6)
            all.append(char(b));
    RecordingFraming f;
    f.arrive(QByteArray("HODAA~25~001") + all + "\xC3");
    ASSERT_EQ(f.records.size(), 1);
    EXPECT_EQ(codepage::encode(f.records[0].DATA), all);
}
