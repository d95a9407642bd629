// The Hebrew order conversions must stay linear in the text (the time per
// character at 1M characters as at 100K) and within 10× of a plain reverse
// of the same text into a fresh string (BM_PlainReverse), at 1M characters,
// about 1 MB of host text. Two texts: mixed Hebrew and Latin as field values
// and report lines carry it, and Latin words only, where every run goes in
// front of the ones before it. Arguments are characters; bytes_per_second
// counts the text's bytes in memory (two a character), items_per_second its
// characters.

#include "bench_text.h"
#include "z2u_func/c_general.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using veltra::bench::countText;
using veltra::bench::repeatedTo;

QString mixedText(qsizetype size) {
    return repeatedTo(QString::fromUtf8("לקוח 12345 (ACME Ltd.) סכום: 1,250.50 ש\"ח x<y תאריך 01/02/2024 "),
                      size);
}

QString latinText(qsizetype size) { return repeatedTo(QStringLiteral("item 42 code A-7 "), size); }

// The baseline: the characters in reverse order into a new string.
void BM_PlainReverse(benchmark::State& state) {
    const QString text = mixedText(state.range(0));
    for (auto _ : state) {
        QString out(text.size(), Qt::Uninitialized);
        std::reverse_copy(text.begin(), text.end(), out.begin());
        benchmark::DoNotOptimize(out.constData());
    }
    countText(state, text.size());
}

template <QString (*Text)(qsizetype)>
void BM_FixTeur(benchmark::State& state) {
    veltra::z2u::c_general general;
    const QString text = Text(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(general.FixTeur(text, false));
    countText(state, text.size());
}

// The conversion of a member taking the text and returning the result.
template <QString (veltra::z2u::c_general::*Convert)(const QString&)>
void BM_Report(benchmark::State& state) {
    veltra::z2u::c_general general;
    const QString text = mixedText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize((general.*Convert)(text));
    countText(state, text.size());
}

void BM_FixTeurForDoch(benchmark::State& state) { BM_Report<&veltra::z2u::c_general::FixTeur_for_doch>(state); }
void BM_FixTeurShalom(benchmark::State& state) { BM_Report<&veltra::z2u::c_general::FixTeur_shalom>(state); }
void BM_FixTeurDoch(benchmark::State& state) { BM_Report<&veltra::z2u::c_general::FixTeur_doch>(state); }

} // namespace

BENCHMARK(BM_PlainReverse)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_FixTeur, mixedText)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_FixTeur, latinText)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_FixTeurForDoch)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_FixTeurShalom)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_FixTeurDoch)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK_MAIN();
