// Compaction and expansion of blank runs must stay linear in the text:
// compare 100 KB, 1 MB and 10 MB of record-like text.

#include "bench_text.h"
#include "z2u_func/record_compaction.h"

#include <benchmark/benchmark.h>

namespace {

QString recordLikeText(qsizetype size) {
    const QString row = QStringLiteral("SHOW      flex                001") + QString(12, ' ') +
                        QStringLiteral("12345 item name") + QString(5, ' ') + QStringLiteral("x  y") +
                        QString(40, ' ');
    return veltra::bench::repeatedTo(row, size);
}

void BM_Compact(benchmark::State& state) {
    const QString text = recordLikeText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(veltra::z2u::compactBlankRuns(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_Expand(benchmark::State& state) {
    const QString text = veltra::z2u::compactBlankRuns(recordLikeText(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(veltra::z2u::expandBlankRuns(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

} // namespace

BENCHMARK(BM_Compact)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);
BENCHMARK(BM_Expand)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);
BENCHMARK_MAIN();
