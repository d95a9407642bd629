#include "z2u_func/record_compaction.h"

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

// Walks the parts between tildes and tells the sink what the expanded text
// is made of: pieces of the text, tildes and runs of blanks.
template <class Sink>
void walkCodes(const char16_t* in, qsizetype n, Sink& sink) {
    bool inside = false;
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < n && in[end] != u'~')
            ++end;
        const bool last = end == n;
        const qsizetype length = end - start;
        if (!inside) {
            if (length == 0 && !last) {
                sink.tilde();
            } else {
                sink.piece(in + start, length);
                inside = true;
            }
        } else if (length == 0) {
            sink.tilde();
        } else if (const int run = runLength(QStringView(in + start, length)); run < 0) {
            sink.tilde();
            sink.piece(in + start, length);
        } else {
            sink.blanks(run);
            inside = false;
        }
        if (last)
            break;
        start = end + 1;
    }
}

struct Measure {
    qsizetype size = 0;
    void tilde() { ++size; }
    void piece(const char16_t*, qsizetype length) { size += length; }
    void blanks(int run) { size += run; }
};

struct Write {
    char16_t* out;
    void tilde() { *out++ = u'~'; }
    void piece(const char16_t* from, qsizetype length) { out = std::copy_n(from, length, out); }
    void blanks(int run) { out = std::fill_n(out, run, u' '); }
};

} // namespace

// This runs for every record the host sends: the text is measured first and
// then written once into a result of exactly its size.
QString expandBlankRuns(QStringView text) {
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    if (std::find(in, in + n, u'~') == in + n)
        return text.toString();
    Measure measure;
    walkCodes(in, n, measure);
    QString out(measure.size, Qt::Uninitialized);
    Write write{reinterpret_cast<char16_t*>(out.data())};
    walkCodes(in, n, write);
    return out;
}

} // namespace veltra::z2u
