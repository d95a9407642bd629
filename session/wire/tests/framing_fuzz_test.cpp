// Random streams against the framing: valid records survive any split of
// the stream into arrivals, and no input, however malformed, crashes it or
// makes it hand on a field wider than its columns.

#include "wire/blanks.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <random>

using namespace veltra;
using namespace veltra::wire;
using namespace veltra::wire::testing;

namespace {

class Stream {
public:
    explicit Stream(unsigned seed) : rng_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString pick(const QString& pool, int length) {
        QString s;
        for (int i = 0; i < length; ++i)
            s += pool[below(int(pool.size()))];
        return s;
    }

    // The host's writing of blank runs: as they are or as ~n~.
    QString compactAsTheHostMay(const QString& text) {
        QString out;
        for (qsizetype i = 0; i < text.size();) {
            qsizetype j = i;
            while (j < text.size() && text[j] == u' ')
                ++j;
            if (j == i) {
                out += text[i++];
                continue;
            }
            if (j - i >= 3 && below(2))
                out += "~" + QString::number(j - i) + "~";
            else
                out += text.mid(i, j - i);
            i = j;
        }
        return out;
    }

    // A valid stream of records, with the records it must give.
    QString valid(QList<host_record>& expected) {
        static const QStringList ops = {"SHOW", "HODAA", "OPEN_WIN", "LOOP", "LOOP_EOF", "MSG", "PRINT",
                                        "CONTINUE", "SHEILTA", "MENU", "DISP_FLD", "E_PRINT"};
        const QString text = QString::fromUtf8("abcxyzABC0123456789.,:-_/אבגדהוזחטיכלמנסעפצקרשת");
        const QString withBlanks = text + "     ";
        QString stream;
        const int packets = 1 + below(4);
        for (int p = 0; p < packets; ++p) {
            const int records = 1 + below(5);
            for (int r = 0; r < records; ++r) {
                host_record rec;
                rec.OP = ops[below(int(ops.size()))];
                rec.OBJ = wire::trimTrailingBlanks(pick(withBlanks, below(21))).toString();
                rec.OBJ_NUM = pick(withBlanks, 3);
                rec.DATA = pick(withBlanks, below(900));
                expected << rec;
                QString data = rec.DATA;
                // Some blanks travel as line breaks.
                for (qsizetype i = data.indexOf(u' '); i >= 0 && below(3) == 0; i = data.indexOf(u' ', i + 2))
                    data.replace(i, 1, below(2) ? "\r\n" : "\n");
                QString line = rec.OP.leftJustified(10) + rec.OBJ.leftJustified(20) + rec.OBJ_NUM + data;
                stream += compactAsTheHostMay(line) + (r + 1 < records ? S : E);
            }
        }
        // Keep-alives anywhere, even inside a code or a line break.
        for (int k = below(4); k > 0; --k)
            stream.insert(below(int(stream.size()) + 1), "R_U_S_T");
        return stream;
    }

    // Random text weighted towards the characters that mean something.
    QString noise(int length) {
        const QString meaning = S + E + "~~~0123456789   \r\n\nR_U_S_TLOOP_EOF";
        QString s;
        for (int i = 0; i < length; ++i)
            s += below(3) ? meaning[below(int(meaning.size()))] : QChar(char16_t(below(0x600)));
        return s;
    }

    QStringList split(const QString& stream) {
        QList<int> cuts;
        for (int k = below(12); k > 0; --k)
            cuts << below(int(stream.size()) + 1);
        std::sort(cuts.begin(), cuts.end());
        QStringList arrivals;
        int from = 0;
        for (int cut : cuts) {
            arrivals << stream.mid(from, cut - from);
            from = cut;
        }
        arrivals << stream.mid(from);
        return arrivals;
    }

private:
    std::mt19937 rng_;
};

QStringList frameAll(const QStringList& arrivals) {
    RecordingFraming f;
    for (const QString& a : arrivals)
        if (!a.isEmpty())
            f.arrive(a);
    return f.events;
}

} // namespace

TEST(FramingFuzz, ValidRecordsSurviveAnySplit) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Stream s(seed);
        QList<host_record> expected;
        const QString stream = s.valid(expected);

        RecordingFraming whole;
        whole.arrive(stream);
        ASSERT_EQ(whole.records, expected) << "seed " << seed;

        for (int trial = 0; trial < 5; ++trial) {
            const QStringList arrivals = s.split(stream);
            ASSERT_EQ(frameAll(arrivals), whole.events) << "seed " << seed << " split into " << arrivals.size();
        }
    }
}

TEST(FramingFuzz, MalformedStreamsNeverBreakTheFraming) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Stream s(seed);
        const QString stream = s.noise(s.below(3000));
        RecordingFraming whole;
        whole.arrive(stream);
        for (const host_record& r : whole.records) {
            ASSERT_LE(r.OP.size(), 10);
            ASSERT_LE(r.OBJ.size(), 20);
            ASSERT_LE(r.OBJ_NUM.size(), 3);
            ASSERT_FALSE(r.DATA.contains(QChar(kPacketEnd)) || r.DATA.contains(QChar(kRecordSeparator)));
        }
        ASSERT_FALSE(whole.framing.heldPiece().contains(QChar(kPacketEnd)));
        ASSERT_EQ(frameAll(s.split(stream)), whole.events) << "seed " << seed;
    }
}
