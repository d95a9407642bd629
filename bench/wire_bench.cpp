// The receive path of host records: framing, blank-run expansion, decoding
// through the code page and the field cut of screens of SHOW rows (mixed
// Hebrew, compacted blank runs, host loops of packets, a keep-alive now and
// then), as the socket hands the bytes over in 64 KB arrivals. 1,000 rows are
// about 1 MB, 100,000 rows about 100 MB; throughput is in wire bytes.
//
// The framing is wired as the client wires it: the socket log watches it
// (switched off, as it mostly is), every record is acknowledged when the host
// asks, and the records are queued and then taken from the queue one by one
// after each arrival.
//
// Figures to reach: at least 1 GB/s at 100 MB, and the framing within 3x of
// the code-page decode of the same bytes alone (the counter "x_decode").
// BM_DecodeOnly is that baseline: each arrival decoded to a QString through
// the code page, as a reader of the socket's text gets it.
// BM_ExpandOnly is the expansion of the records alone.
// BM_ScanSeparators is a memchr scan of the same bytes for the record
// separator (the floor of any framing).

#include "codepage/codepage.h"
#include "socket_log.h"
#include "wire/incoming_record.h"
#include "wire/record_framing.h"
#include "z2u_func/record_compaction.h"

#include <QMap>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace {

using namespace veltra;

// Processor time of this thread: the machine may be shared while it runs.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr qsizetype kArrival = 64 << 10;

// One SHOW row of 52 columns, 24 characters wide each, as the host writes
// it: fixed columns, blank runs compacted; about 1 KB on the wire.
QByteArray showRow(int row) {
    static const QString words[] = {QString::fromUtf8("מחסן ראשי צפון "), "A-1234-XY-",
                                    "17/03/2024 ", QString::fromUtf8("לקוח פרטי בע\"מ "),
                                    "1,234,567.50 ", "0 "};
    QString data;
    for (int col = 0; col < 52; ++col) {
        const QString& w = words[(row + col) % 6];
        data += (w + QString::number(row * 52 + col)).leftJustified(24);
    }
    const QString record = QString("SHOW").leftJustified(10) + QString("flex").leftJustified(20) +
                           QString::number(row % 1000).rightJustified(3, u'0') + data;
    return codepage::encode(z2u::compactBlankRuns(record));
}

// Host loops of rows, a packet end every 100 rows and a keep-alive between
// every tenth pair of packets.
QByteArray screenOfRows(int rows) {
    QByteArray stream;
    for (int r = 0; r < rows; ++r) {
        if (r % 1000 == 0)
            stream += "LOOP\xC6";
        stream += showRow(r);
        const bool packetEnd = r % 100 == 99 || r + 1 == rows;
        stream += packetEnd ? '\xC3' : '\xC6';
        if (r % 1000 == 999)
            stream += "LOOP_EOF\xC3";
        if (r % 1000 == 499)
            stream += "R_U_S_T";
    }
    return stream;
}

const QByteArray& streamOf(int rows) {
    static QMap<int, QByteArray> streams; // built once per size, outside the timing
    if (!streams.contains(rows))
        streams.insert(rows, screenOfRows(rows));
    return *streams.find(rows);
}

template <class Take>
void inArrivals(const QByteArray& stream, Take take) {
    for (qsizetype at = 0; at < stream.size(); at += kArrival)
        take(QByteArrayView(stream).sliced(at, std::min(kArrival, stream.size() - at)));
}

// Each arrival decoded to its text.
void decodeArrivals(const QByteArray& stream) {
    inArrivals(stream, [](QByteArrayView arrival) {
        const QString text = codepage::decode(arrival);
        benchmark::DoNotOptimize(text.constData());
    });
}

// The decode alone, in the same arrivals; the best of a few passes.
double decodeSeconds(const QByteArray& stream) {
    double best = 1e9;
    for (int pass = 0; pass < 5; ++pass) {
        const double start = cpuSeconds();
        decodeArrivals(stream);
        best = std::min(best, cpuSeconds() - start);
    }
    return best;
}

void BM_ReceiveShowRows(benchmark::State& state) {
    const QByteArray& stream = streamOf(int(state.range(0)));
    qint64 records = 0;
    qint64 dataChars = 0;
    qint64 acknowledged = 0;
    SocketLog log;
    const double start = cpuSeconds();
    for (auto _ : state) {
        wire::RecordFraming framing;
        std::deque<std::pair<host_record, qint64>> arrived;
        framing.setObserver(&log);
        framing.setAcknowledge([&] { ++acknowledged; });
        framing.setRecordHandler(
            [&](host_record& record, qint64 bytesTotal) { arrived.emplace_back(std::move(record), bytesTotal); });
        inArrivals(stream, [&](QByteArrayView arrival) {
            framing.arrival(arrival, arrival.size());
            while (!arrived.empty()) {
                const host_record record = std::move(arrived.front().first);
                arrived.pop_front();
                ++records;
                dataChars += record.DATA.size();
            }
        });
    }
    const double perPass = (cpuSeconds() - start) / double(state.iterations());
    benchmark::DoNotOptimize(dataChars);
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["records"] = double(records) / double(state.iterations());
    state.counters["acknowledged"] = double(acknowledged) / double(state.iterations());
    state.counters["MB"] = double(stream.size()) / 1e6;
    state.counters["x_decode"] = perPass / decodeSeconds(stream);
}

// The expansion of the records alone, cut out beforehand: the largest part
// of the receive path, measured apart so that a change to it shows by itself.
void BM_ExpandOnly(benchmark::State& state) {
    const QByteArray& stream = streamOf(int(state.range(0)));
    std::vector<QByteArrayView> bodies;
    qsizetype start = 0;
    for (qsizetype i = 0; i < stream.size(); ++i)
        if (stream[i] == '\xC6' || stream[i] == '\xC3') {
            bodies.push_back(QByteArrayView(stream).sliced(start, i - start));
            start = i + 1;
        }
    std::vector<char16_t> out(size_t(wire::RecordFraming::kMaxRecordLength + wire::kExpandSlack));
    qint64 total = 0;
    for (auto _ : state)
        for (QByteArrayView b : bodies)
            total += wire::expandRecord(b, out.data(), wire::RecordFraming::kMaxRecordLength);
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(state.iterations() * stream.size());
}

void BM_DecodeOnly(benchmark::State& state) {
    const QByteArray& stream = streamOf(int(state.range(0)));
    for (auto _ : state)
        decodeArrivals(stream);
    state.SetBytesProcessed(state.iterations() * stream.size());
}

void BM_ScanSeparators(benchmark::State& state) {
    const QByteArray& stream = streamOf(int(state.range(0)));
    qint64 found = 0;
    for (auto _ : state) {
        const char* p = stream.constData();
        const char* end = p + stream.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\xC6', size_t(end - p)))) != nullptr) {
            ++found;
            ++p;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetBytesProcessed(state.iterations() * stream.size());
}

} // namespace

BENCHMARK(BM_ReceiveShowRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandOnly)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSeparators)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
