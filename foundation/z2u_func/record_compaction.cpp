#include "z2u_func/record_compaction.h"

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

// The run length a part stands for, or -1 when it is not a plain number.
int runLength(QStringView part) {
    if (part.isEmpty() || part.size() > 5)
        return -1;
    int n = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n <= kMaxExpandedRun ? n : -1;
}

} // namespace

QString expandBlankRuns(QStringView text) {
    if (!text.contains(QLatin1Char('~')))
        return text.toString();
    QString out;
    out.reserve(text.size() + 64);
    bool inside = false;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (true) {
        qsizetype end = text.indexOf(QLatin1Char('~'), start);
        const bool last = end < 0;
        if (last)
            end = n;
        const QStringView part = text.mid(start, end - start);
        if (!inside) {
            if (part.isEmpty() && !last) {
                out.append(QLatin1Char('~'));
            } else {
                out.append(part);
                inside = true;
            }
        } else if (part.isEmpty()) {
            out.append(QLatin1Char('~'));
        } else if (const int run = runLength(part); run < 0) {
            out.append(QLatin1Char('~'));
            out.append(part);
        } else {
            out.append(QString(run, QLatin1Char(' ')));
            inside = false;
        }
        if (last)
            break;
        start = end + 1;
    }
    return out;
}

} // namespace veltra::z2u
