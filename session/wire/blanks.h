#pragma once
// Blank trimming as the host protocol means it: only the blank (code 32)
// counts, never tabs or line breaks. Views in, views out, so the record path
// copies nothing it does not keep.

#include <QStringView>

namespace veltra::wire {

inline QStringView trimTrailingBlanks(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.first(n);
}

inline QStringView trimLeadingBlanks(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.sliced(i);
}

inline QStringView trimBlanks(QStringView text) { return trimLeadingBlanks(trimTrailingBlanks(text)); }

} // namespace veltra::wire
