// The expansion of a record's bytes reads the blank-run codes exactly as the
// codec's walk reads them in decoded text, whatever the bytes, tells a
// record too long for its room by its whole expanded length, and gives the
// start of a record alone where only that is asked for.

#include "wire_test_support.h"

#include "wire/incoming_record.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace veltra;
using namespace veltra::wire;
using veltra::wire::testing::codecExpansion;

namespace {

// The body is read from a copy of exactly its size, so that a read past it
// is caught by the address sanitizer. With start, only the expansion's
// first `room` characters are asked for.
QString expanded(const QByteArray& body, qsizetype room = 70000, bool start = false) {
    const std::vector<char> exact(body.begin(), body.end());
    std::vector<char16_t> out(size_t(room + kExpandSlack));
    const QByteArrayView in(exact.data(), body.size());
    const qsizetype length = start ? expandRecordStart(in, out.data(), room) : expandRecord(in, out.data(), room);
    if (length > room)
        return QString("too long: %1").arg(length);
    return QString(reinterpret_cast<const QChar*>(out.data()), length);
}

QString expandedStart(const QByteArray& body, qsizetype room) { return expanded(body, room, true); }

} // namespace

TEST(IncomingRecord, ExpansionReadsTheCodesOfTheBytes) {
    const struct {
        QByteArray in;
        QString out;
    } cases[] = {
        {"", ""},
        {"ab~5~cd", "ab     cd"},
        {"x~10~y", "x          y"},
        {"x~0~y", "xy"},
        {"~3~abc", "~3~abc"},          // a leading code stays as it is
        {"a~5", "a~5"},                // the terminator follows: no count
        {"a~~b", "a~~b"},
        {"a~", "a~"},
        {"~", "~"},
        {"a~123456~b", "a~123456~b"}, // six digits are no count
        {"a~65536~b", "a~65536~b"},   // past the longest run
        {"a~3~~4~b", "a   ~4~b"},     // a count ends the chance of the next
        {"\xE0\xE1~3~\xF9\xFA", QString::fromUtf8("אב   שת")},
        {"\x80\xA4~2~\xC8", QString(QChar(0x20AC)) + QChar(0x20AA) + "  " + QChar(0x05B8)},
        // Sixteen and more bytes between codes, and a run of a long record.
        {"0123456789abcdefghij~20~0123456789abcdef",
         "0123456789abcdefghij" + QString(20, u' ') + "0123456789abcdef"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expanded(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(codecExpansion(c.in), c.out) << c.in.toStdString();
    }
}

TEST(IncomingRecord, ExpansionAgreesWithTheCodecOnRandomBytes) {
    std::mt19937 rng(21);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QByteArray meaning = "~~~~0123456789   ab\xE0\xF0\xFA\x80\xC8\xFF";
    for (int trial = 0; trial < 20000; ++trial) {
        QByteArray body;
        for (int i = below(80); i > 0; --i) {
            if (below(4) == 0)
                body += QByteArray(below(40), char(0xE0 + below(27))); // long pieces
            else
                body += below(3) ? meaning[below(int(meaning.size()))] : char(below(256));
        }
        ASSERT_EQ(expanded(body), codecExpansion(body)) << body.toHex().toStdString();
    }
}

// Rows as hosts send them, columns of text and blank-run counts, with every
// kind of part that ends the run of usual columns mixed in: long texts,
// counts of up to six digits, counts past the longest run, empty parts,
// letters in a count, bytes outside ASCII and the letters; and rooms that
// end inside the row.
TEST(IncomingRecord, RowsOfColumnsExpandAsTheCodecReadsThem) {
    std::mt19937 rng(35);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QByteArray text = "abcXYZ 0123456789/.,\"\xE0\xE5\xEA\xF9\xFA";
    for (int trial = 0; trial < 4000; ++trial) {
        QByteArray body;
        for (int column = below(120); column > 0; --column) {
            const int length = below(8) == 0 ? below(90) : below(24);
            for (int i = 0; i < length; ++i)
                body += below(40) ? text[below(int(text.size()))] : char(below(256));
            body += '~';
            switch (below(12)) {
            case 0: body += QByteArray::number(below(1000000)); break;  // up to six digits
            case 1: body += "65536"; break;                              // past the longest run
            case 2: break;                                               // an empty part
            case 3: body += "1a"; break;                                 // no count
            default: body += QByteArray::number(below(below(3) ? 30 : 2000)); break;
            }
            if (below(6))
                body += '~';
        }
        const QString whole = codecExpansion(body);
        ASSERT_EQ(expanded(body, whole.size()), whole) << body.toHex().toStdString();
        if (whole.isEmpty())
            continue;
        const qsizetype room = below(int(whole.size()));
        ASSERT_EQ(expanded(body, room), QString("too long: %1").arg(whole.size())) << body.toHex().toStdString();
        // The start alone, also where the room ends inside a run of blanks
        // or a text part.
        ASSERT_EQ(expandedStart(body, room), whole.left(room)) << body.toHex().toStdString();
        ASSERT_EQ(expandedStart(body, whole.size() + 5), whole) << body.toHex().toStdString();
    }
}

TEST(IncomingRecord, ARecordPastItsRoomGivesItsWholeLength) {
    const struct {
        QByteArray in;
        qsizetype room;
    } cases[] = {
        {"ab~500~cd", 100},                      // the run passes the room
        {QByteArray(300, 'x'), 100},             // so does the text
        {"x~99~" + QByteArray(40, 'y') + "~", 120}, // and the last tilde
        {"a~9~b~9~c~9~" + QByteArray(64, 'z'), 80},
    };
    for (const auto& c : cases) {
        const qsizetype length = codecExpansion(c.in).size();
        ASSERT_GT(length, c.room);
        EXPECT_EQ(expanded(c.in, c.room), QString("too long: %1").arg(length)) << c.in.toStdString();
        EXPECT_EQ(expanded(c.in, length), codecExpansion(c.in)) << c.in.toStdString();
    }
}
