#pragma once
// One field line of the host's screen definition (MAKE_FLD) for the
// benchmarks that build an input screen: a ten-character field of the type.

#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <functional>

namespace veltra::bench {

inline QString hostFieldLine(const QString& type) {
    QString line(147, QLatin1Char(' '));
    auto at = [&](int column, const QString& value) { line.replace(column - 1, value.size(), value); };
    at(1, QStringLiteral("שדה"));
    at(52, QStringLiteral("ל"));
    at(53, QStringLiteral("   10"));
    at(58, type);
    at(121, QStringLiteral("5"));
    at(126, QStringLiteral("5"));
    at(132, QStringLiteral("ל"));
    at(138, QStringLiteral("tbl"));
    return line;
}

// Runs the program's benchmarks inside an application object, on the
// offscreen platform unless another is set. `done` runs before the
// application goes: what the benchmarks kept of widgets must go while it is
// there.
template <class App>
int runBenchmarksIn(int argc, char** argv, const std::function<void()>& done = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (done)
        done();
    return 0;
}

} // namespace veltra::bench
