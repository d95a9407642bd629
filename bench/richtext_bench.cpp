// Loading and writing a 1 MB RTF document must each stay under 100 ms:
// Hebrew paragraphs with bold, italic, colour and size changes, as the
// input screen's text windows and reports carry them.

#include "rtf_document.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

const QString& document() {
    static const QString rtf = veltra::bench::megabyteDocument();
    return rtf;
}

void BM_LoadRtf(benchmark::State& state) {
    const QString& rtf = document();
    for (auto _ : state) {
        QTextDocument doc;
        veltra::richtext::loadRtf(doc, QStringView(rtf));
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_WriteRtf(benchmark::State& state) {
    QTextDocument doc;
    veltra::richtext::loadRtf(doc, QStringView(document()));
    for (auto _ : state)
        benchmark::DoNotOptimize(veltra::richtext::writeRtf(doc));
    state.SetBytesProcessed(state.iterations() * document().size());
}

BENCHMARK(BM_LoadRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
