#include "wire/incoming_record.h"

#include "wire/blanks.h"
#include "wire/byte_walks.h"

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
// body). Wherever a text part begins, the walk over the usual columns
// (byte_walks.h) takes as many of them as it can; this general walk reads
// the parts it leaves, one at a time, decoding each piece of text as it
// looks for the tilde that ends it: sixteen bytes are tried at a time and
// written whole, into the slack past the room where they overrun what
// belongs to them; what follows overwrites it. Runs of blanks are written
// eight at a time.
class Expansion {
public:
    Expansion(QByteArrayView body, char16_t* out, qsizetype room, bool measured)
        : in_(reinterpret_cast<const unsigned char*>(body.data())), end_(in_ + body.size()), out_(out),
          w_(out), limit_(out + room), measured_(measured) {}

    // The expanded length; more than the room when the record did not fit.
    qsizetype run() {
        const unsigned char* p = in_;
        bool inside = false; // a count may follow
        for (;;) {
            // The walk over the usual columns takes none of the body's last
            // 64 bytes: a short record, or the end of a long one, is not
            // handed to it.
            if (!inside && end_ - p >= 64) {
                const ColumnsAt at = walks_.usualColumns(p, end_, w_, limit_, codepage::detail::kToUnicode.data());
                p = at.in;
                w_ = at.out;
            }
            if (p < end_ && *p == '~') { // an empty part that is not the last
                if (!put(u'~'))
                    return tooLong();
                ++p;
                continue;
            }
            if (!inside) {
                if (!(p = text(p)))
                    return tooLong();
                inside = true;
            } else if (p == end_) { // the empty last part
                if (!put(u'~'))
                    return tooLong();
                break;
            } else if (const unsigned char* q = count(p)) {
                if (!blanks(runLength_))
                    return tooLong();
                inside = false;
                p = q;
            } else {
                if (!put(u'~') || !(p = text(p)))
                    return tooLong();
            }
            if (p == end_)
                break;
            ++p; // the tilde that ended the part
        }
        return w_ - out_;
    }

private:
    bool put(char16_t c) {
        if (w_ >= limit_)
            return false;
        *w_++ = c;
        return true;
    }

    // The text up to the next tilde or the end, written; returns where it
    // stopped, or null when it did not fit.
    const unsigned char* text(const unsigned char* p) {
#if defined(__SSE2__)
        const __m128i tilde = _mm_set1_epi8('~');
        while (end_ - p >= 16) {
            if (w_ > limit_)
                return nullptr;
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (!codepage::decodeSixteen(p, w_))
                for (int k = 0; k < 16; ++k)
                    w_[k] = codepage::detail::kToUnicode[p[k]];
            if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, tilde))) {
                const int k = __builtin_ctz(unsigned(hits));
                w_ += k;
                return p + k;
            }
            p += 16;
            w_ += 16;
        }
#endif
        for (; p < end_ && *p != '~'; ++p) {
            if (w_ >= limit_)
                return nullptr;
            *w_++ = codepage::detail::kToUnicode[*p];
        }
        return p;
    }

    // A part that is a count: at most five digits up to z2u::kMaxExpandedRun
    // and a tilde after them. Returns that tilde and keeps the count, or
    // null for any other part.
    const unsigned char* count(const unsigned char* p) {
        const unsigned char* q = p;
        int n = 0;
        while (q < end_ && q - p < 6 && unsigned(*q - '0') < 10)
            n = n * 10 + (*q++ - '0');
        if (q == p || q - p > 5 || q == end_ || *q != '~' || n > z2u::kMaxExpandedRun)
            return nullptr;
        runLength_ = n;
        return q;
    }

    // A run that does not fit is written as far as the room goes, so that
    // the room holds the expansion's first characters also then (a text
    // part's wide writes leave other characters after its end).
    bool blanks(int run) {
        const bool fits = run <= limit_ - w_;
        if (!fits)
            run = int(std::max<qsizetype>(limit_ - w_, 0));
#if defined(__SSE2__)
        const __m128i eight = _mm_set1_epi16(' ');
        for (int i = 0; i < run; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w_ + i), eight);
#else
        std::fill_n(w_, run, u' ');
#endif
        w_ += run;
        return fits;
    }

    // Past the room only the length counts, and the shared walk gives it
    // where it is asked for.
    qsizetype tooLong() const {
        return measured_ ? z2u::expandedLength(reinterpret_cast<const char*>(in_), end_ - in_, true)
                         : limit_ - out_ + 1;
    }

    const ByteWalks& walks_ = byteWalks();
    const unsigned char* const in_;
    const unsigned char* const end_;
    char16_t* const out_;
    char16_t* w_;
    char16_t* const limit_;
    const bool measured_;
    int runLength_ = 0;
};

} // namespace

qsizetype expandRecord(QByteArrayView body, char16_t* out, qsizetype room) {
    return Expansion(body, out, room, true).run();
}

qsizetype expandRecordStart(QByteArrayView body, char16_t* out, qsizetype room) {
    return std::min(Expansion(body, out, room, false).run(), room);
}

const QString& RecentTexts::share(QString& kept, QStringView field) {
    if (field.isEmpty() || field != kept)
        kept = field.toString();
    return kept;
}

const QString& RecentTexts::objectNumber(QStringView field) {
    if (field.size() != kObjNum.width)
        return share(otherNumber_, field);
    if (!numbers_)
        numbers_ = std::make_unique<std::array<QString, kNumberSlots>>();
    const unsigned slot = (unsigned(field[0].unicode()) * 100 + unsigned(field[1].unicode()) * 10 +
                           unsigned(field[2].unicode())) % kNumberSlots;
    return share((*numbers_)[slot], field);
}

host_record cutIncomingRecord(QStringView text, RecentTexts& recent) {
    auto field = [text](Column c) { return text.mid(c.start, c.width); };
    host_record r;
    r.OP = recent.operation(trimBlanks(field(kOp)));
    r.OBJ = recent.object(trimTrailingBlanks(field(kObj)));
    r.OBJ_NUM = recent.objectNumber(field(kObjNum));
    if (text.size() > kData.start)
        r.DATA = text.sliced(kData.start).toString();
    return r;
}

} // namespace veltra::wire
