// The Hebrew order conversions must stay linear in the text: the time per
// byte at 1 MB must match the time per byte at 100 KB. Two texts: mixed
// Hebrew and Latin as field values and report lines carry it, and Latin
// words only, where every run goes in front of the ones before it.

#include "bench_text.h"
#include "z2u_func/c_general.h"

#include <benchmark/benchmark.h>

namespace {

using veltra::bench::repeatedTo;

QString mixedText(qsizetype size) {
    return repeatedTo(QString::fromUtf8("לקוח 12345 (ACME Ltd.) סכום: 1,250.50 ש\"ח x<y תאריך 01/02/2024 "),
                      size);
}

QString latinText(qsizetype size) { return repeatedTo(QStringLiteral("item 42 code A-7 "), size); }

template <QString (*Text)(qsizetype)>
void BM_FixTeur(benchmark::State& state) {
    veltra::z2u::c_general general;
    const QString text = Text(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(general.FixTeur(text, false));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_FixTeurForDoch(benchmark::State& state) {
    veltra::z2u::c_general general;
    const QString text = mixedText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(general.FixTeur_for_doch(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

} // namespace

BENCHMARK_TEMPLATE(BM_FixTeur, mixedText)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_FixTeur, latinText)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_FixTeurForDoch)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK_MAIN();
