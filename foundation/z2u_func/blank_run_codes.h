#pragma once
// The reading of blank-run codes ("~n~") as one walk over a text, for the
// codec's expansion and the length of any expansion. The walk tells a sink
// what the expanded text is made of: pieces of the text, tildes and runs of
// blanks. The receive path of host records reads the same codes straight
// from the wire's bytes in a walk of its own that decodes as it goes
// (wire/incoming_record.cpp; its tests hold it to this one).
//
// Split at every "~" and rebuilt from left to right with a flag that says a
// count may follow, initially off. Flag off: an empty part that is not the
// last gives "~", any other part is taken as it is and turns the flag on.
// Flag on: an empty part gives "~"; a plain number of at most five digits up
// to kMaxExpandedRun gives that many blanks and turns the flag off; any other
// part gives "~" and the part.

#include <QStringView>
#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::z2u {

inline constexpr int kMaxExpandedRun = 65535;

namespace codes_detail {

// The pieces between codes are mostly a few bytes long: sixteen bytes are compared at a time
// inline, without a call per part.
inline const char* nextTilde(const char* from, const char* end) {
#if defined(__SSE2__)
    const __m128i tilde = _mm_set1_epi8('~');
    while (end - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, tilde)))
            return from + __builtin_ctz(unsigned(hits));
        from += 16;
    }
#endif
    while (from < end && *from != '~')
        ++from;
    return from;
}

inline const char16_t* nextTilde(const char16_t* from, const char16_t* end) {
    const qsizetype at = QStringView(from, end).indexOf(u'~');
    return at < 0 ? end : from + at;
}

// The run length a part stands for, or -1 when it is not a plain number.
template <class Char>
int runLength(const Char* part, qsizetype length) {
    if (length == 0 || length > 5)
        return -1;
    int n = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (part[i] < '0' || part[i] > '9')
            return -1;
        n = n * 10 + (part[i] - '0');
    }
    return n <= kMaxExpandedRun ? n : -1;
}

} // namespace codes_detail

// `closed`: the text is a record body whose terminator follows it, so the
// part after its last tilde is never a count (the terminator is part of it).
template <class Char, class Sink>
void walkBlankRunCodes(const Char* in, qsizetype n, Sink& sink, bool closed = false) {
    const Char* const end = in + n;
    bool inside = false;
    const Char* start = in;
    while (true) {
        const Char* stop = codes_detail::nextTilde(start, end);
        const bool last = stop == end;
        const qsizetype length = stop - start;
        if (!inside) {
            if (length == 0 && !last) {
                sink.tilde();
            } else {
                sink.piece(start, length);
                inside = true;
            }
        } else if (length == 0) {
            sink.tilde();
        } else if (const int run = (last && closed) ? -1 : codes_detail::runLength(start, length); run < 0) {
            sink.tilde();
            sink.piece(start, length);
        } else {
            sink.blanks(run);
            inside = false;
        }
        if (last)
            break;
        start = stop + 1;
    }
}

// The length of the expanded text.
template <class Char>
qsizetype expandedLength(const Char* in, qsizetype n, bool closed = false) {
    struct Measure {
        qsizetype size = 0;
        void tilde() { ++size; }
        void piece(const Char*, qsizetype length) { size += length; }
        void blanks(int run) { size += run; }
    } measure;
    walkBlankRunCodes(in, n, measure, closed);
    return measure.size;
}

} // namespace veltra::z2u
