#include "z2u_func/record_compaction.h"

#include "z2u_func/blank_run_codes.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::z2u {

// A run of three blanks or more becomes "~n~", never longer than the run,
// so the result is written in place into room of the text's size.
QString compactBlankRuns(QStringView text) { return compactBlankRuns(text, u' '); }

QString compactBlankRuns(QStringView text, QChar blank) {
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = begin;
    qsizetype i = 0;
    while (i < n) {
        // Up to the next blank, eight characters a step, each eight written
        // whole: the result is never ahead of the text, so they fit.
#if defined(__SSE2__)
        for (; n - i >= 8; i += 8, o += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
            if (const unsigned blanks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(' '))))) {
                const int k = __builtin_ctz(blanks) / 2;
                i += k;
                o += k;
                break;
            }
        }
#endif
        while (i < n && in[i] != u' ')
            *o++ = in[i++];
        if (i == n)
            break;
        qsizetype j = i;
        while (j < n && in[j] == u' ')
            ++j;
        const qsizetype run = j - i;
        if (run >= 3) {
            char16_t digits[20];
            int d = 0;
            for (qsizetype r = run; r > 0; r /= 10)
                digits[d++] = char16_t(u'0' + r % 10);
            *o++ = u'~';
            while (d > 0)
                *o++ = digits[--d];
            *o++ = u'~';
        } else {
            o = std::fill_n(o, run, blank.unicode());
        }
        i = j;
    }
    out.truncate(o - begin);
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
