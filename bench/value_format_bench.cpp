// Showing numbers under a host picture, as a screen does for every value of
// a number column it receives: 1,000,000 values through the input screen's
// tipul_format under "###,###.##" (the picture read once, kept by the
// screen), against the same values formatted with the picture converted and
// read for every value (BM_PictureReadEachTime) and against the plain
// decimal text of the number (BM_PlainNumberText, no picture at all).
// The screen's path must stay within 1.5× of the picture read each time
// (it is normally well below it) — ns_per_value gives the cost per value.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/value_format_bench

#include "foundation_state.h"
#include "kelet.h"
#include "mdl_Maintenance_values.h"
#include "vb/vb_format.h"
#include "vb/vb_values.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kValues = 1000000;
const QString kHostPicture = veltra::vb::Fixed(QStringLiteral("###,###.##"), 26);

const std::vector<QString>& values() {
    static const std::vector<QString> v = [] {
        std::vector<QString> out;
        out.reserve(kValues);
        for (int i = 0; i < kValues; ++i)
            out.push_back(QString::number((i % 2 ? -1 : 1) * (i * 7.31 + 0.005), 'f', 3));
        return out;
    }();
    return v;
}

void perValue(benchmark::State& state) {
    state.counters["ns_per_value"] = benchmark::Counter(double(state.iterations()) * kValues,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(int64_t(state.iterations()) * kValues);
}

void BM_ScreenTipulFormat(benchmark::State& state) {
    veltra::foundationState().g_general = std::make_unique<veltra::z2u::c_general>();
    veltra::kelet screen;
    const QString type = QStringLiteral("5");
    const QString from = QStringLiteral("show_big_arrival");
    const auto& in = values();
    for (auto _ : state) {
        for (const QString& v : in) {
            QString value = v;
            screen.tipul_format(type, kHostPicture, value, from);
            benchmark::DoNotOptimize(value);
        }
    }
    perValue(state);
}

void BM_PictureReadEachTime(benchmark::State& state) {
    const auto& in = values();
    for (auto _ : state) {
        for (const QString& v : in) {
            QString value = veltra::vb::Format(veltra::vb::Val(v), veltra::convert_to_vb_format(kHostPicture));
            benchmark::DoNotOptimize(value);
        }
    }
    perValue(state);
}

void BM_PlainNumberText(benchmark::State& state) {
    const auto& in = values();
    for (auto _ : state) {
        for (const QString& v : in) {
            QString value = QString::number(veltra::vb::Val(v), 'f', 2);
            benchmark::DoNotOptimize(value);
        }
    }
    perValue(state);
}

} // namespace

BENCHMARK(BM_ScreenTipulFormat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PictureReadEachTime)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainNumberText)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
