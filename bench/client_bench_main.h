#pragma once
// The start of a benchmark program that drives the client's own windows:
// the heap as the program sets it, the offscreen platform unless another
// is set, the application, and the components the program registers at
// start-up (the busy window among them), then the benchmarks asked for on
// the command line.

#include "component_libraries.h"
#include "program_memory.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace veltra::bench {

inline int runClientBenchmarks(int argc, char** argv) {
    keep_freed_memory_for_reuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    register_component_libraries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace veltra::bench
