// Random streams against the framing: valid records survive any split of
// the stream into arrivals, no input, however malformed, crashes it or
// makes it hand on a field wider than its columns, and no blank-run code
// makes it expand a record, or its memory, past the record limit.

#include "wire/blanks.h"
#include "wire_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

#include <numeric>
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

    // Records full of blank-run codes, most of them as long as a code may
    // say (65535 blanks): 32 to 64 KB that would expand to hundreds of
    // millions of characters, next to records that stay inside the limit.
    QByteArray hostileCodes() {
        QByteArray stream;
        for (int r = 1 + below(4); r > 0; --r) {
            QByteArray record = "HODAA     ";
            const bool inside = below(4) == 0;
            const int codes = inside ? below(30) : 4000 + below(4000);
            for (int c = 0; c < codes; ++c) {
                const int n = inside ? below(2000) : below(4) ? 65535 : below(70000);
                record += "x~" + QByteArray::number(n) + "~";
            }
            stream += record + (r > 1 ? '\xC6' : '\xC3');
        }
        return stream;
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

// The process's resident memory, in KiB: "VmRSS" now, "VmHWM" its peak.
qint64 residentKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak anew from what the process holds now (Linux's clear_refs).
bool resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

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

// Each hostile record would need 0.4 to 1 GB expanded; the framing refuses it
// before it expands further than the limit, so while one stream is framed the
// process's peak grows by far less (a fraction of a megabyte; measured per
// stream, so that memory an allocator keeps from earlier streams, as the
// address sanitizer's quarantine does, is in the starting point). The records
// it hands on stay within the limit.
TEST(FramingFuzz, BlankRunCodesNeverExpandPastTheRecordLimit) {
    int handed = 0;
    int refused = 0;
    qsizetype longest = 0;
    RecordFraming framing(AckTable::Client);
    framing.setAcknowledge([] {});
    framing.setRecordHandler([&](host_record& r, qint64) {
        ++handed;
        longest = std::max(longest, 33 + r.DATA.size());
    });
    framing.setFaultHandler([&](const RecordFraming::Fault& fault) {
        ASSERT_EQ(fault.kind, RecordFraming::Fault::RecordTooLong);
        ASSERT_GT(fault.length, RecordFraming::kMaxRecordLength);
        ++refused;
    });

    qint64 grown = 0; // the most one stream grew the peak by, in KiB
    for (unsigned seed = 1; seed <= 100; ++seed) {
        Stream s(seed);
        const QByteArray stream = s.hostileCodes();
        ASSERT_TRUE(resetPeakMemory()) << "the peak memory cannot be measured here";
        const qint64 before = residentKiB("VmRSS:");
        for (qsizetype from = 0; from < stream.size();) {
            const qsizetype n = std::min<qsizetype>(stream.size() - from, 1 + s.below(65536));
            framing.arrival(QByteArrayView(stream).sliced(from, n), n);
            from += n;
        }
        grown = std::max(grown, residentKiB("VmHWM:") - before);
    }

    EXPECT_GT(refused, 100);
    EXPECT_GT(handed, 10);
    EXPECT_LE(longest, RecordFraming::kMaxRecordLength);
    EXPECT_LT(grown, 64 * 1024) << "one stream grew the peak by " << grown << " KiB";
}

// A framing that only acknowledges (the client's look-ahead) must send the
// acknowledgements a full framing sends, each after the same arrival:
// valid streams with loops and queries, noise, records refused as too long,
// each split at random.
TEST(FramingFuzz, AnAcknowledgingFramingAcknowledgesAsTheFullFramingDoes) {
    // The acknowledgements each arrival gives.
    auto acknowledgements = [](const QList<QByteArray>& arrivals, bool only) {
        RecordFraming framing(AckTable::Client);
        framing.setAcknowledgementsOnly(only);
        int sent = 0;
        framing.setAcknowledge([&sent] { ++sent; });
        if (!only) {
            framing.setRecordHandler([](host_record&, qint64) {});
            framing.setFaultHandler([](const RecordFraming::Fault&) {});
        }
        QList<int> perArrival;
        for (const QByteArray& a : arrivals) {
            sent = 0;
            framing.arrival(QByteArrayView(a), a.size());
            perArrival << sent;
        }
        return perArrival;
    };
    int total = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Stream s(seed);
        QList<host_record> records;
        const QString stream = s.valid(records) + s.noise(s.below(1000)) + s.valid(records);
        QList<QByteArray> arrivals;
        for (const QString& a : s.split(stream))
            arrivals << codepage::encode(a);
        if (seed % 10 == 0)
            arrivals.insert(s.below(int(arrivals.size()) + 1), s.hostileCodes());
        const QList<int> full = acknowledgements(arrivals, false);
        ASSERT_EQ(acknowledgements(arrivals, true), full) << "seed " << seed;
        total += std::accumulate(full.begin(), full.end(), 0);
    }
    EXPECT_GT(total, 300); // the streams did ask for acknowledgements
}
