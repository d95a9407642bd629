// Compaction and expansion of blank runs must stay linear in the text:
// compare 100K, 1M and 10M characters of record-like text (the time per
// character at 10M within 1.5× of that at 100K). Arguments are characters;
// bytes_per_second counts the input's bytes in memory (two a character),
// items_per_second its characters.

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
    veltra::bench::countText(state, text.size());
}

void BM_Expand(benchmark::State& state) {
    const QString text = veltra::z2u::compactBlankRuns(recordLikeText(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(veltra::z2u::expandBlankRuns(text));
    veltra::bench::countText(state, text.size());
}

} // namespace

BENCHMARK(BM_Compact)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);
BENCHMARK(BM_Expand)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);
BENCHMARK_MAIN();
