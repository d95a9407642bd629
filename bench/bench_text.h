#pragma once
// Test texts of a given size for the benchmarks.

#include <QString>
#include <benchmark/benchmark.h>

namespace veltra::bench {

// The row repeated and cut to exactly size characters.
inline QString repeatedTo(const QString& row, qsizetype size) {
    QString t;
    t.reserve(size + row.size());
    while (t.size() < size)
        t += row;
    t.truncate(size);
    return t;
}

// Counts the characters each iteration handled (items_per_second) and their
// bytes in memory, two a character (bytes_per_second).
inline void countText(benchmark::State& state, qsizetype characters) {
    state.SetItemsProcessed(state.iterations() * characters);
    state.SetBytesProcessed(state.iterations() * characters * qsizetype(sizeof(QChar)));
}

} // namespace veltra::bench
