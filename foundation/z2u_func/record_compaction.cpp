#include "z2u_func/record_compaction.h"

#include "z2u_func/blank_run_codes.h"

#include <algorithm>

namespace veltra::z2u {

QString compactBlankRuns(QStringView text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] != QLatin1Char(' ')) {
            out.append(text[i++]);
            continue;
        }
        qsizetype j = i;
        while (j < n && text[j] == QLatin1Char(' '))
            ++j;
        const qsizetype run = j - i;
        if (run >= 3) {
            out.append(QLatin1Char('~'));
            out.append(QString::number(run));
            out.append(QLatin1Char('~'));
        } else {
            out.append(text.mid(i, run));
        }
        i = j;
    }
    return out;
}

namespace {

struct Write {
    char16_t* out;
    void tilde() { *out++ = u'~'; }
    void piece(const char16_t* from, qsizetype length) { out = std::copy_n(from, length, out); }
    void blanks(int run) { out = std::fill_n(out, run, u' '); }
};

} // namespace

// The text is measured first and then written once into a result of exactly
// its size.
QString expandBlankRuns(QStringView text) {
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    if (std::find(in, in + n, u'~') == in + n)
        return text.toString();
    QString out(expandedLength(in, n), Qt::Uninitialized);
    Write write{reinterpret_cast<char16_t*>(out.data())};
    walkBlankRunCodes(in, n, write);
    return out;
}

} // namespace veltra::z2u
