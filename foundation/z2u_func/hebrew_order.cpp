#include "z2u_func/hebrew_order.h"

#include "codepage/codepage.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::z2u {
namespace {

constexpr int kBlank = 32;
constexpr int kApostrophe = 39;
constexpr int kGrave = 96;
constexpr int kLeftToRightMark = 253;
// Beyond either end of the text stands a digit zero: Latin-side, not Hebrew.
constexpr int kOutside = '0';

bool isOldCodeLetter(int c) { return c >= 128 && c <= 154; }

// The tests of check_eng and check_heb, kept here so the loops below inline
// them (the exported ones are called through the library's table).
bool isLatinSide(int code) {
    return (code >= 46 && code <= 58) || (code >= 64 && code <= 90) || code == 92 || (code >= 97 && code <= 122);
}
bool isHebrew(int code) { return code >= 224 && code <= 250; }

// Only the Hebrew letters have the codes 224-250.
bool hebrewAt(QStringView text, qsizetype i) {
    if (i < 0 || i >= text.size())
        return false; // the digit zero beyond either end
    const char16_t u = text[i].unicode();
    return u >= 0x05D0 && u <= 0x05EA;
}

// The codes below 128 are ASCII's alone: whether the character at i is
// Latin-side is told by the character itself.
bool latinSideAt(QStringView text, qsizetype i) {
    if (i < 0 || i >= text.size())
        return true; // the digit zero beyond either end
    const char16_t u = text[i].unicode();
    return u < 128 && isLatinSide(u);
}

bool isRunCharacter(int c) {
    return (c >= 48 && c <= 57) || (c >= 64 && c <= 90) || c == 92 || (c >= 97 && c <= 122);
}

bool isPunctuation(int c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 63) || c == 91 || (c >= 93 && c <= 96) ||
           (c >= 123 && c <= 127);
}

bool isReportMark(int c) {
    switch (c) {
    case '.': case '"': case '-': case '+': case '*':
    case '(': case ')': case '{': case '}': case '[': case ']':
        return true;
    default:
        return c >= '0' && c <= '9';
    }
}

constexpr int swapBrackets(int c) {
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    default: return c;
    }
}

constexpr int mirrorOf(int c) {
    switch (c) {
    case '<': return '>';
    case '>': return '<';
    case kApostrophe: return kGrave;
    default: return swapBrackets(c);
    }
}

// mirrorOf for every ASCII character, as characters.
constexpr std::array<char16_t, 128> kMirrors = [] {
    std::array<char16_t, 128> t{};
    for (int c = 0; c < 128; ++c)
        t[size_t(c)] = char16_t(mirrorOf(c));
    return t;
}();

// The codes of a text, with the stand-in beyond its ends. The characters up
// to the Hebrew block, where nearly every text stays, are looked up in a
// table of their own; the others ask the code page.
class Codes {
public:
    explicit Codes(QStringView text) : text_(text) {}
    int at(qsizetype i) const {
        if (i < 0 || i >= text_.size())
            return kOutside;
        const char16_t u = text_[i].unicode();
        return u < kNear ? near()[u] : codepage::code(text_[i]);
    }

private:
    static constexpr char16_t kNear = 0x0600;
    static const std::array<qint16, kNear>& near() {
        static const std::array<qint16, kNear> table = [] {
            std::array<qint16, kNear> t{};
            for (char16_t u = 0; u < kNear; ++u)
                t[u] = qint16(codepage::code(QChar(u)));
            return t;
        }();
        return table;
    }

    QStringView text_;
};

// ASCII is the same in the code page.
QChar charOf(int code) { return code < 128 ? QChar(char16_t(code)) : codepage::fromCode(code); }

#if defined(__SSE2__)
__m128i loadEight(const QChar* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void storeEight(QChar* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

__m128i reversedEight(__m128i v) {
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
}
#endif

// Turns the characters round in place: a long stretch (a text of Latin
// words only is turned round whole) eight characters from each end a step.
void turnRound(QChar* begin, QChar* end) {
#if defined(__SSE2__)
    while (end - begin >= 16) {
        end -= 8;
        const __m128i front = loadEight(begin);
        storeEight(begin, reversedEight(loadEight(end)));
        storeEight(end, reversedEight(front));
        begin += 8;
    }
#endif
    std::reverse(begin, end);
}

#if defined(__SSE2__)
// Sixteen characters are classed at a time, as the loop of reverseLatinRuns
// classes each one by its code. Only ASCII and the Hebrew letters (whose
// codes are their own, or 224-250) are taken so; a block holding any other
// character goes a character at a time up to it. The block's characters are
// classed as bytes: ASCII as itself, a Hebrew letter as 0xFF, outside every
// class.
__m128i within(__m128i v, char lo, char hi) {
    return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(lo - 1))), _mm_cmplt_epi8(v, _mm_set1_epi8(char(hi + 1))));
}
__m128i equal(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
unsigned bits(__m128i v) { return unsigned(_mm_movemask_epi8(v)); }

__m128i plainEight(__m128i v) {
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x05CF)),
                                         _mm_cmplt_epi16(v, _mm_set1_epi16(0x05EB)));
    return _mm_or_si128(ascii, letter);
}

struct LatinBlock {
    unsigned plain;       // ASCII or a Hebrew letter
    unsigned closers;     // ends a run: all but run characters and punctuation between Latin-side neighbours
    unsigned blanks;
    unsigned punctuation; // written as its mirror, where it has one
};

// The block of sixteen characters at p; before and after tell whether the
// characters either side of it are Latin-side.
LatinBlock latinBlock(const QChar* p, bool before, bool after) {
    const __m128i low = loadEight(p);
    const __m128i high = loadEight(p + 8);
    const unsigned plain = bits(_mm_packs_epi16(plainEight(low), plainEight(high)));
    const __m128i b = _mm_packus_epi16(low, high);
    const __m128i run = _mm_or_si128(_mm_or_si128(within(b, '0', '9'), within(_mm_or_si128(b, _mm_set1_epi8(0x20)), 'a', 'z')),
                                     _mm_or_si128(equal(b, '@'), equal(b, '\\')));
    const __m128i side = _mm_or_si128(run, _mm_or_si128(within(b, '.', '/'), equal(b, ':')));
    const unsigned runs = bits(run);
    const unsigned sides = bits(side);
    const unsigned punctuation = bits(_mm_andnot_si128(run, _mm_cmpgt_epi8(b, _mm_set1_epi8(' '))));
    const unsigned between = ((sides << 1) | unsigned(before)) & ((sides >> 1) | (unsigned(after) << 15));
    return {plain, ~(runs | (punctuation & between)) & 0xFFFF, bits(equal(b, ' ')), punctuation};
}

__m128i letterEight(__m128i v) {
    return _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x05CF)), _mm_cmplt_epi16(v, _mm_set1_epi16(0x05EB)));
}

struct HebrewBlock {
    unsigned plain;       // ASCII or a Hebrew letter
    unsigned closers;     // ends a run: all but Hebrew letters and the signs that join two of them
    unsigned markClosers; // ends a run with the left-to-right mark before it
    unsigned blanks;
    unsigned joinedSigns; // a sign joining two Hebrew letters, written changed
};

// The block of sixteen characters at p for reverseHebrewRuns; before and
// after tell whether the characters either side of it are Hebrew letters.
HebrewBlock hebrewBlock(const QChar* p, bool before, bool after, HebrewRunMarks marks) {
    const bool report = marks != HebrewRunMarks::Greeting;
    const __m128i low = loadEight(p);
    const __m128i high = loadEight(p + 8);
    const unsigned plain = bits(_mm_packs_epi16(plainEight(low), plainEight(high)));
    const unsigned letters = bits(_mm_packs_epi16(letterEight(low), letterEight(high)));
    const __m128i b = _mm_packus_epi16(low, high);
    __m128i joining = equal(b, '\'');
    if (report)
        joining = _mm_or_si128(joining, equal(b, '`'));
    if (marks == HebrewRunMarks::ClientReport)
        joining = _mm_or_si128(joining, _mm_or_si128(equal(b, '('), equal(b, ')')));
    unsigned marked = 0;
    if (report) {
        // isReportMark: " ( ) * + - . the digits, and [ ] { } (the square
        // brackets are the curly ones but for the bit 0x20).
        const __m128i curly = _mm_or_si128(b, _mm_set1_epi8(0x20));
        const __m128i signs = _mm_or_si128(_mm_or_si128(equal(b, '"'), within(b, '(', '+')),
                                           _mm_or_si128(within(b, '-', '.'), within(b, '0', '9')));
        marked = bits(_mm_or_si128(signs, _mm_or_si128(equal(curly, '{'), equal(curly, '}'))));
    }
    const unsigned joinable = bits(joining);
    const unsigned between = ((letters << 1) | unsigned(before)) & ((letters >> 1) | (unsigned(after) << 15));
    const unsigned puts = letters | (joinable & between);
    const unsigned blanks = bits(equal(b, ' '));
    return {plain, ~puts & 0xFFFF, (blanks | joinable | marked) & ~puts & 0xFFFF, blanks, joinable & puts};
}

// The character each ASCII character that ends a Hebrew run is written as:
// the apostrophe (and for reports the grave accent) as the grave accent,
// and for reports the brackets turned.
constexpr std::array<char16_t, 128> hebrewRunClosers(bool report) {
    std::array<char16_t, 128> t{};
    for (int c = 0; c < 128; ++c)
        t[size_t(c)] = char16_t(c == kApostrophe || (report && c == kGrave) ? kGrave : report ? swapBrackets(c) : c);
    return t;
}
constexpr std::array<char16_t, 128> kReportClosers = hebrewRunClosers(true);
constexpr std::array<char16_t, 128> kGreetingClosers = hebrewRunClosers(false);

// Sixteen characters copied, as two stores of eight, where the eight after
// them may be overwritten.
void copySixteen(QChar* out, const QChar* in) {
    storeEight(out, loadEight(in));
    storeEight(out + 8, loadEight(in + 8));
}
#endif

// The walk of both conversions over a text of n characters: sixteen at a
// time while `reach` characters are left from the block's start, and one at
// a time after. `block` takes the sixteen characters at i and returns 0, or
// returns where it stops as bits (the first set is the first character it
// cannot take); the characters up to and with that one go through `one`,
// and the blocks begin again after it.
template <class One, class Block>
void walkInBlocks(qsizetype n, qsizetype reach, One one, Block block) {
    qsizetype i = 0;
#if defined(__SSE2__)
    while (i + reach <= n) {
        if (const unsigned stop = block(i)) {
            for (const qsizetype upTo = i + __builtin_ctz(stop) + 1; i < upTo; ++i)
                one(i);
        } else {
            i += 16;
        }
    }
#else
    (void)reach;
    (void)block;
#endif
    for (; i < n; ++i)
        one(i);
}

// The result, written into one buffer sized once for the longest result.
// The characters of a run are written as they come and the run is turned
// round in place when it ends. While leading (until the first character
// that ends a run without being a blank), each run and its blank go in front
// of what there is: the text so far stays as it came, and is turned round
// once, up to its last blank, when leading ends.
class Output {
public:
    explicit Output(qsizetype capacity)
        : text_(capacity, Qt::Uninitialized), begin_(text_.data()), end_(begin_), runStart_(begin_),
          leadEnd_(begin_) {}

    bool leading() const { return leading_; }

    // A character of the current run.
    void put(QChar c) { *end_++ = c; }

    // A blank while leading: the run before it is done.
    void blankWhileLeading() {
        put(QLatin1Char(' '));
        runStart_ = leadEnd_ = end_;
    }

    // Ends the run: the mark when there is one, the run reversed, then ch.
    void close(QChar ch, QChar mark = QChar()) {
        if (leading_) {
            leading_ = false;
            if (leadEnd_ != begin_)
                turnRound(begin_, leadEnd_ - 1);
        }
        // The mark written after the run comes before it once turned round.
        if (!mark.isNull())
            put(mark);
        std::reverse(runStart_, end_);
        put(ch);
        runStart_ = end_;
    }

#if defined(__SSE2__)
    // Sixteen characters of reverseLatinRuns at once, none of them closing
    // a run while leading but blanks: each written as itself or its mirror,
    // then each run that one of them closes turned round.
    void latinBlock(const QChar* in, const LatinBlock& block) {
        std::memcpy(static_cast<void*>(end_), in, 16 * sizeof(QChar));
        for (unsigned m = block.punctuation; m; m &= m - 1) {
            const int k = __builtin_ctz(m);
            end_[k] = QChar(kMirrors[in[k].unicode()]);
        }
        const unsigned closers = block.closers;
        if (leading_) {
            if (block.blanks)
                runStart_ = leadEnd_ = end_ + (32 - __builtin_clz(block.blanks));
        } else if (closers) {
            // The first closes the run the block began in; of the others,
            // only those after two run characters or more have a run to
            // turn, which begins after the closer before it.
            const int first = __builtin_ctz(closers);
            std::reverse(runStart_, end_ + first);
            const unsigned puts = ~closers;
            for (unsigned c = closers & (puts << 1) & (puts << 2) & ~((2u << first) - 1); c; c &= c - 1) {
                const int at = __builtin_ctz(c);
                const int from = 32 - __builtin_clz(closers & ((1u << at) - 1));
                std::reverse(end_ + from, end_ + at);
            }
            runStart_ = end_ + (32 - __builtin_clz(closers));
        }
        end_ += 16;
    }
#endif

#if defined(__SSE2__)
    // Sixteen characters of reverseHebrewRuns at once, none of them a sign
    // joining two letters nor closing a run while leading but blanks. The
    // stretches between the closers that have something to do (those with a
    // mark, and those after a run) are copied as they are; each of those
    // closers turns the run before it round, the mark first, and is written
    // as `closerChars` says. The text must go on sixteen characters past the
    // block, and the room twice as far.
    void hebrewBlock(const QChar* in, const HebrewBlock& block, const char16_t* closerChars, QChar mark) {
        if (leading_) {
            std::memcpy(static_cast<void*>(end_), in, 16 * sizeof(QChar));
            if (block.blanks)
                runStart_ = leadEnd_ = end_ + (32 - __builtin_clz(block.blanks));
            end_ += 16;
            return;
        }
        const unsigned closers = block.closers;
        const unsigned puts = ~closers;
        // The closers after a run; the first also when the run it closes
        // began before the block.
        unsigned afterRuns = closers & (puts << 1);
        if (runStart_ != end_)
            afterRuns |= closers & -closers;
        QChar* w = end_;
        int last = 0;
        for (unsigned events = block.markClosers | afterRuns; events; events &= events - 1) {
            const int at = __builtin_ctz(events);
            copySixteen(w, in + last);
            w += at - last;
            const bool marked = (block.markClosers >> at) & 1;
            *w = mark;
            if ((afterRuns >> at) & 1) {
                // The run begins after the closer before this one: the
                // characters from there on went out one for one. The mark
                // goes after it, and so before it once it is turned round.
                const unsigned before = closers & ((1u << at) - 1);
                std::reverse(before ? w - (at - (32 - __builtin_clz(before))) : runStart_, w + marked);
            }
            w += marked;
            *w++ = QChar(closerChars[in[at].unicode()]);
            last = at + 1;
        }
        copySixteen(w, in + last);
        end_ = w + (16 - last);
        if (closers)
            runStart_ = end_ - (16 - (32 - __builtin_clz(closers)));
    }
#endif

    // The text once the last run ends the input: that run reversed after
    // what there is (the mark before it, when there is one).
    QString finish(QChar mark = QChar()) {
        if (!mark.isNull())
            put(mark);
        std::reverse(runStart_, end_);
        return take();
    }

    // The text when the input ended while leading: the last run, then the
    // runs in front of it, each reversed, and a blank between them and at
    // the end. With BlankBetweenBoth the blank between them goes with either
    // part missing.
    QString finishLeading(LeadingJoin join) {
        const bool front = leadEnd_ != begin_;
        const bool last = runStart_ != end_;
        if (join == LeadingJoin::BlankBetweenBoth && !front) {
            turnRound(begin_, end_);
        } else if (join == LeadingJoin::BlankBetweenBoth && !last) {
            turnRound(begin_, end_ - 1);
        } else {
            turnRound(begin_, end_);
            put(QLatin1Char(' '));
        }
        return take();
    }

private:
    QString take() {
        text_.truncate(end_ - begin_);
        return std::move(text_);
    }

    QString text_;
    QChar* begin_;
    QChar* end_;
    // Where the current run starts; where the runs in front end.
    QChar* runStart_;
    QChar* leadEnd_;
    bool leading_ = true;
};

} // namespace

bool check_eng(int code) { return isLatinSide(code); }

bool check_heb(int code) { return isHebrew(code); }

QString Opposite(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    std::reverse_copy(text.begin(), text.end(), out.begin());
    return out;
}

QString reverseLatinRuns(QStringView text, LeadingJoin join) {
    const Codes codes(text);
    // Every character gives one, and a blank may close the text.
    Output out(text.size() + 1);
    auto one = [&](qsizetype i) {
        const int c = codes.at(i);
        if (isRunCharacter(c)) {
            out.put(text[i]);
        } else if (isOldCodeLetter(c)) {
            out.close(charOf(c + 96));
        } else if (c == kBlank) {
            if (out.leading())
                out.blankWhileLeading();
            else
                out.close(QLatin1Char(' '));
        } else if (isPunctuation(c)) {
            const QChar mirrored = charOf(mirrorOf(c));
            if (isLatinSide(codes.at(i - 1)) && isLatinSide(codes.at(i + 1)))
                out.put(mirrored);
            else
                out.close(mirrored);
        } else {
            out.close(text[i]);
        }
    };
    // A block that holds a character of another kind, or ends leading,
    // stops there.
    walkInBlocks(text.size(), 16, one, [&](qsizetype i) {
#if defined(__SSE2__)
        const LatinBlock block = latinBlock(text.data() + i, latinSideAt(text, i - 1), latinSideAt(text, i + 16));
        const unsigned stop = (~block.plain & 0xFFFF) | (out.leading() ? block.closers & ~block.blanks : 0);
        if (stop == 0)
            out.latinBlock(text.data() + i, block);
        return stop;
#else
        (void)i;
        return 0u;
#endif
    });
    return out.leading() ? out.finishLeading(join) : out.finish();
}

bool finalMarkMoves(QStringView text) {
    if (text.size() <= 1)
        return false;
    const int c = codepage::code(text.back());
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 127);
}

QString moveFinalMarkToFront(QStringView text) {
    if (!finalMarkMoves(text))
        return text.toString();
    QString out(text.size(), Qt::Uninitialized);
    out[0] = text.back();
    std::copy(text.begin(), text.end() - 1, out.begin() + 1);
    return out;
}

QString reverseHebrewRuns(QStringView text, HebrewRunMarks marks) {
    const bool report = marks != HebrewRunMarks::Greeting;
    const bool parenthesesJoin = marks == HebrewRunMarks::ClientReport;
    const QChar lrm = charOf(kLeftToRightMark);
    const Codes codes(text);
    // Every character gives one, with a mark before it at most; a mark and a
    // blank may close the text.
    Output out(2 * text.size() + 2);
    auto one = [&](qsizetype i) {
        const int c = codes.at(i);
        if (isHebrew(c)) {
            out.put(text[i]);
        } else if (isOldCodeLetter(c)) {
            out.close(charOf(c + 96), lrm);
        } else if (c == kBlank) {
            if (out.leading())
                out.blankWhileLeading();
            else
                out.close(QLatin1Char(' '), lrm);
        } else if (c == kApostrophe || (report && c == kGrave)) {
            if (isHebrew(codes.at(i - 1)) && isHebrew(codes.at(i + 1)))
                out.put(charOf(kGrave));
            else
                out.close(charOf(kGrave), lrm);
        } else if (parenthesesJoin && (c == '(' || c == ')')) {
            const QChar mirrored = charOf(swapBrackets(c));
            if (isHebrew(codes.at(i - 1)) && isHebrew(codes.at(i + 1)))
                out.put(mirrored);
            else
                out.close(mirrored, lrm);
        } else if (report && isReportMark(c)) {
            out.close(charOf(swapBrackets(c)), lrm);
        } else {
            out.close(text[i]);
        }
    };
    // Blocks while sixteen more characters follow; a block that holds a
    // character of another kind, a sign joining two letters, or ends
    // leading, stops there.
    walkInBlocks(text.size(), 32, one, [&](qsizetype i) {
#if defined(__SSE2__)
        const HebrewBlock block = hebrewBlock(text.data() + i, hebrewAt(text, i - 1), hebrewAt(text, i + 16), marks);
        const unsigned stop =
            (~block.plain & 0xFFFF) | block.joinedSigns | (out.leading() ? block.closers & ~block.blanks : 0);
        if (stop == 0)
            out.hebrewBlock(text.data() + i, block, report ? kReportClosers.data() : kGreetingClosers.data(), lrm);
        return stop;
#else
        (void)i;
        return 0u;
#endif
    });
    return out.leading() ? out.finishLeading(LeadingJoin::AlwaysBlank) : out.finish(lrm);
}

} // namespace veltra::z2u
