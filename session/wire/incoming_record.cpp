#include "wire/incoming_record.h"

#include "wire/blanks.h"

#include "codepage/codepage.h"
#include "z2u_func/blank_run_codes.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::wire {
namespace {

// The record's expansion, written where it fits. The codes are read as
// z2u::walkBlankRunCodes reads them (closed: the terminator followed the
// body). The tildes are found sixty-four bytes at a time, as one mask, and
// taken from it one by one, so each part is known whole before it is
// written: a piece of text is decoded sixteen bytes at a time and written
// whole, into the slack past the room where a last block overruns what
// belongs to it (what follows overwrites it); runs of blanks are written
// eight at a time the same way.
class Expansion {
public:
    Expansion(QByteArrayView body, char16_t* out, qsizetype room)
        : in_(reinterpret_cast<const unsigned char*>(body.data())), n_(body.size()), out_(out), w_(out),
          limit_(out + room) {}

    // The expanded length; more than the room when the record did not fit.
    qsizetype run() {
        bool inside = false; // a count may follow
        qsizetype start = 0;
        for (;;) {
            const qsizetype stop = nextTilde();
            const bool last = stop == n_;
            const qsizetype length = stop - start;
            bool fits = true;
            if (!inside) {
                if (length == 0 && !last) {
                    fits = put(u'~');
                } else {
                    fits = text(start, length);
                    inside = true;
                }
            } else if (length == 0) {
                fits = put(u'~');
            } else if (const int run = last ? -1 : runLength(start, length); run < 0) {
                fits = put(u'~') && text(start, length);
            } else {
                fits = blanks(run);
                inside = false;
            }
            if (!fits)
                return tooLong();
            if (last)
                break;
            start = stop + 1;
        }
        return w_ - out_;
    }

private:
    // The next tilde after the last one taken, or the end.
    qsizetype nextTilde() {
        while (bits_ == 0) {
            if (windowEnd_ >= n_)
                return n_;
            window_ = windowEnd_;
            windowEnd_ = std::min(n_, window_ + 64);
            bits_ = tildeMask(window_, windowEnd_);
        }
        const qsizetype at = window_ + __builtin_ctzll(bits_);
        bits_ &= bits_ - 1;
        return at;
    }

    // Bit k set: byte from + k is a tilde.
    quint64 tildeMask(qsizetype from, qsizetype to) const {
        quint64 mask = 0;
        qsizetype i = from;
#if defined(__SSE2__)
        const __m128i tilde = _mm_set1_epi8('~');
        for (; i + 16 <= to; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in_ + i));
            mask |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, tilde)))) << (i - from);
        }
#endif
        for (; i < to; ++i)
            if (in_[i] == '~')
                mask |= quint64(1) << (i - from);
        return mask;
    }

    bool put(char16_t c) {
        if (w_ >= limit_)
            return false;
        *w_++ = c;
        return true;
    }

    bool text(qsizetype from, qsizetype length) {
        if (length > limit_ - w_)
            return false;
        const unsigned char* p = in_ + from;
        const unsigned char* const end = in_ + n_;
        char16_t* o = w_;
        for (qsizetype left = length; left > 0; left -= 16, p += 16, o += 16) {
            if (end - p < 16) {
                for (qsizetype k = 0; k < left; ++k)
                    o[k] = codepage::detail::kToUnicode[p[k]];
                break;
            }
            if (!codepage::decodeSixteen(p, o))
                for (int k = 0; k < 16; ++k)
                    o[k] = codepage::detail::kToUnicode[p[k]];
        }
        w_ += length;
        return true;
    }

    // A part that is a plain number of at most five digits up to
    // z2u::kMaxExpandedRun: that number; -1 for any other part.
    int runLength(qsizetype from, qsizetype length) const {
        if (length > 5)
            return -1;
        int n = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const unsigned digit = unsigned(in_[i]) - '0';
            if (digit > 9)
                return -1;
            n = n * 10 + int(digit);
        }
        return n <= z2u::kMaxExpandedRun ? n : -1;
    }

    bool blanks(int run) {
        if (run > limit_ - w_)
            return false;
#if defined(__SSE2__)
        const __m128i eight = _mm_set1_epi16(' ');
        for (int i = 0; i < run; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w_ + i), eight);
#else
        std::fill_n(w_, run, u' ');
#endif
        w_ += run;
        return true;
    }

    // Past the room only the length counts, and the shared walk gives it.
    qsizetype tooLong() const { return z2u::expandedLength(reinterpret_cast<const char*>(in_), n_, true); }

    const unsigned char* const in_;
    const qsizetype n_;
    char16_t* const out_;
    char16_t* w_;
    char16_t* const limit_;
    qsizetype window_ = 0, windowEnd_ = 0; // the bytes bits_ stands for
    quint64 bits_ = 0;                     // the tildes of the window not yet taken
};

} // namespace

qsizetype expandRecord(QByteArrayView body, char16_t* out, qsizetype room) {
    return Expansion(body, out, room).run();
}

host_record cutIncomingRecord(QStringView text, const host_record& previous) {
    auto field = [text](Column c) { return text.mid(c.start, c.width); };
    auto shared = [](QStringView field, const QString& before) {
        return !field.isEmpty() && field == before ? before : field.toString();
    };
    host_record r;
    r.OP = shared(trimBlanks(field(kOp)), previous.OP);
    r.OBJ = shared(trimTrailingBlanks(field(kObj)), previous.OBJ);
    r.OBJ_NUM = shared(field(kObjNum), previous.OBJ_NUM);
    if (text.size() > kData.start)
        r.DATA = text.sliced(kData.start).toString();
    return r;
}

} // namespace veltra::wire
