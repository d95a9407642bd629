#pragma once
// Test texts of a given size for the benchmarks.

#include <QString>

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

} // namespace veltra::bench
