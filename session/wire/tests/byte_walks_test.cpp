// Both families of byte walks (sixteen and thirty-two bytes a step) against
// plain readings of the same bytes: the usual columns against the codec's
// expansion, the keep-alive and line-break search against a byte-by-byte
// search. Every buffer is exactly the size of its bytes, so that a read past
// them is caught by the address sanitizer.

#include "wire_test_support.h"

#include "wire/byte_walks.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <random>
#include <vector>

using namespace veltra;
using namespace veltra::wire;
using veltra::wire::testing::codecExpansion;

namespace {

std::vector<const ByteWalks*> families() {
    std::vector<const ByteWalks*> all{&byteWalksBase()};
    if (const ByteWalks* avx2 = byteWalksAvx2(); avx2 && __builtin_cpu_supports("avx2"))
        all.push_back(avx2);
    return all;
}

} // namespace

// Where a family's walk stops, what it wrote is the codec's expansion of the
// bytes it read, which end with a count; both families stop at the same byte.
TEST(ByteWalks, UsualColumnsWriteTheCodecsExpansionOfWhatTheyRead) {
    std::mt19937 rng(7);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QByteArray text = "abc XYZ 0123456789/.,\"\xE0\xE5\xEA\xF9\xFA";
    qint64 columnsRead = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        QByteArray bytes;
        for (int column = below(60); column > 0; --column) {
            for (int i = below(below(6) ? 30 : 80); i > 0; --i)
                bytes += below(50) ? text[below(int(text.size()))] : char(below(256));
            bytes += '~';
            bytes += below(10) ? QByteArray::number(below(below(4) ? 40 : 70000)) : QByteArray(below(2) ? "x" : "");
            bytes += '~';
        }
        const std::vector<unsigned char> in(bytes.begin(), bytes.end());
        const qsizetype room = below(3) ? 200000 : below(2000);
        std::vector<const unsigned char*> stops;
        std::vector<QString> written;
        for (const ByteWalks* walks : families()) {
            std::vector<char16_t> out(size_t(room + 32));
            const ColumnsAt at = walks->usualColumns(in.data(), in.data() + in.size(), out.data(),
                                                     out.data() + room, codepage::detail::kToUnicode.data());
            const auto read = qsizetype(at.in - in.data());
            ASSERT_LE(at.out - out.data(), room);
            const QString wrote(reinterpret_cast<const QChar*>(out.data()), at.out - out.data());
            ASSERT_EQ(wrote, codecExpansion(bytes.first(read))) << bytes.toHex().toStdString();
            ASSERT_TRUE(read == 0 || bytes[read - 1] == '~');
            stops.push_back(at.in);
            written.push_back(wrote);
            columnsRead += read;
        }
        ASSERT_EQ(stops.front(), stops.back()) << bytes.toHex().toStdString();
        ASSERT_EQ(written.front(), written.back());
    }
    EXPECT_GT(columnsRead, 300000); // the walks read much of the rows, not only the general walk
}

// The next terminator, and whether a keep-alive or line feed lies between
// the search's start and it (one that reaches past the terminator does not).
TEST(ByteWalks, TheNextTerminatorTellsWhatLiesBeforeIt) {
    std::mt19937 rng(13);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QByteArray pieces[] = {"R_U_S_T", "R_U_S", "_T", "\n", "\xC6", "\xC3", "R_U\xC6S_T"};
    for (int trial = 0; trial < 20000; ++trial) {
        QByteArray bytes;
        for (int i = below(300); i > 0; --i)
            bytes += char(' ' + below(90));
        for (int i = below(4); i > 0; --i)
            bytes.insert(below(int(bytes.size()) + 1), pieces[below(7)]);
        const qsizetype from = below(int(bytes.size()) + 1);
        qsizetype at = from;
        while (at < bytes.size() && bytes.at(at) != '\xC6' && bytes.at(at) != '\xC3')
            ++at;
        const QByteArray before = bytes.mid(from, at - from);
        const bool marks = before.contains("R_U_S_T") || before.contains('\n');
        const std::vector<unsigned char> in(bytes.begin(), bytes.end());
        for (const ByteWalks* walks : families()) {
            const TerminatorAt found = walks->nextTerminator(in.data(), long(in.size()), long(from));
            ASSERT_EQ(found.at, long(at)) << bytes.toHex().toStdString() << " from " << from;
            ASSERT_EQ(found.marks, marks) << bytes.toHex().toStdString() << " from " << from;
        }
    }
}

TEST(ByteWalks, KeepAliveOrLineBreakIsFoundWhereverItLies) {
    std::mt19937 rng(11);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QByteArray pieces[] = {"R_U_S_T", "R_U_S_", "R_U_S_X", "R     T", "\n", "\r", "R", "T"};
    int found = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        QByteArray bytes;
        for (int i = below(200); i > 0; --i)
            bytes += below(30) ? char(' ' + below(90)) : char(below(256));
        for (int i = below(3); i > 0; --i)
            bytes.insert(below(int(bytes.size()) + 1), pieces[below(8)]);
        const bool expected = bytes.contains("R_U_S_T") || bytes.contains('\n');
        found += expected;
        const std::vector<unsigned char> in(bytes.begin(), bytes.end());
        for (const ByteWalks* walks : families())
            ASSERT_EQ(walks->holdsKeepAliveOrLineBreak(in.data(), long(in.size())), expected)
                << bytes.toHex().toStdString();
    }
    EXPECT_GT(found, 2000);
    EXPECT_LT(found, 18000);
}
