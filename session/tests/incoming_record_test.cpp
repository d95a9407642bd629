// The expansion of a record's bytes reads the blank-run codes exactly as the
// codec's walk reads them in decoded text, whatever the bytes, and tells a
// record too long for its room by its whole expanded length.

#include "codepage/codepage.h"
#include "wire/incoming_record.h"
#include "z2u_func/blank_run_codes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace veltra;
using namespace veltra::wire;

namespace {

// The codec's walk over the decoded text, the terminator following the body.
QString reference(const QByteArray& body) {
    const QString text = codepage::decode(body);
    struct Write {
        QString out;
        void tilde() { out += u'~'; }
        void piece(const char16_t* from, qsizetype length) { out += QStringView(from, length); }
        void blanks(int run) { out += QString(run, u' '); }
    } write;
    z2u::walkBlankRunCodes(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), write, true);
    return write.out;
}

QString expanded(const QByteArray& body, qsizetype room = 70000) {
    std::vector<char16_t> out(size_t(room + kExpandSlack));
    const qsizetype length = expandRecord(body, out.data(), room);
    if (length > room)
        return QString("too long: %1").arg(length);
    return QString(reinterpret_cast<const QChar*>(out.data()), length);
}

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
        EXPECT_EQ(reference(c.in), c.out) << c.in.toStdString();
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
        ASSERT_EQ(expanded(body), reference(body)) << body.toHex().toStdString();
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
        const qsizetype length = reference(c.in).size();
        ASSERT_GT(length, c.room);
        EXPECT_EQ(expanded(c.in, c.room), QString("too long: %1").arg(length)) << c.in.toStdString();
        EXPECT_EQ(expanded(c.in, length), reference(c.in)) << c.in.toStdString();
    }
}
