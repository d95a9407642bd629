#pragma once
// Blank trimming as the host protocol means it: only the blank (code 32)
// counts, never tabs or line breaks. Views in, views out, so the record path
// copies nothing it does not keep; the framing trims the wire's bytes the
// same way before they are decoded.

#include <QByteArrayView>
#include <QStringView>

namespace veltra::wire {
namespace blanks_detail {

template <class View>
View trimTrailing(View text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.first(n);
}

template <class View>
View trimLeading(View text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.sliced(i);
}

} // namespace blanks_detail

inline QStringView trimTrailingBlanks(QStringView text) { return blanks_detail::trimTrailing(text); }
inline QStringView trimLeadingBlanks(QStringView text) { return blanks_detail::trimLeading(text); }
inline QStringView trimBlanks(QStringView text) { return trimLeadingBlanks(trimTrailingBlanks(text)); }

inline QByteArrayView trimTrailingBlanks(QByteArrayView bytes) { return blanks_detail::trimTrailing(bytes); }
inline QByteArrayView trimLeadingBlanks(QByteArrayView bytes) { return blanks_detail::trimLeading(bytes); }
inline QByteArrayView trimBlanks(QByteArrayView bytes) { return trimLeadingBlanks(trimTrailingBlanks(bytes)); }

} // namespace veltra::wire
