// The receive path of host records must stay linear and fast: framing,
// blank-run expansion and the field cut of a screen of SHOW rows, as the
// socket hands them over in 64 KB arrivals. 1,000 rows are about 1 MB and
// 10,000 rows about 10 MB; the figure to reach is 200 MB/s at either size.

#include "codepage/codepage.h"
#include "wire/record_framing.h"
#include "z2u_func/record_compaction.h"

#include <QMap>
#include <benchmark/benchmark.h>

namespace {

using namespace veltra;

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

// A host loop of rows, a packet end every 100 rows.
QByteArray screenOfRows(int rows) {
    QByteArray stream = "LOOP\xC6";
    for (int r = 0; r < rows; ++r) {
        stream += showRow(r);
        stream += (r % 100 == 99) ? '\xC3' : '\xC6';
    }
    stream += "LOOP_EOF\xC3";
    return stream;
}

void BM_ReceiveShowRows(benchmark::State& state) {
    static QMap<int, QByteArray> streams; // built once per size, outside the timing
    const int rows = int(state.range(0));
    if (!streams.contains(rows))
        streams.insert(rows, screenOfRows(rows));
    const QByteArray stream = streams.value(rows);
    constexpr qsizetype kArrival = 64 << 10;
    qint64 records = 0;
    qint64 dataChars = 0;
    for (auto _ : state) {
        wire::RecordFraming framing;
        framing.setRecordHandler([&](host_record& r, qint64) {
            ++records;
            dataChars += r.DATA.size();
        });
        for (qsizetype at = 0; at < stream.size(); at += kArrival) {
            const QByteArrayView arrival = QByteArrayView(stream).sliced(at, std::min(kArrival, stream.size() - at));
            framing.arrival(codepage::decode(arrival), arrival.size());
        }
    }
    benchmark::DoNotOptimize(dataChars);
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["rows"] = double(records) / double(state.iterations());
    state.counters["MB"] = double(stream.size()) / (1 << 20);
}

} // namespace

BENCHMARK(BM_ReceiveShowRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
