#pragma once
// The walks over the wire's bytes that every arrival and every record goes
// through, written once over a family of blocks: sixteen-byte steps for
// every x86-64 (byte_walks.cpp), thirty-two for processors with AVX2, whose
// unit is compiled for them alone (byte_walks_avx2.cpp); byteWalks() hands
// out those of the processor this runs on.
//
// - The usual columns of a row, for the expansion (incoming_record.cpp): a
//   text, a blank-run count, and again. The walk stops at anything else (an
//   empty part, a part that is no count, too little room, the body's last 64
//   bytes) and the general walk goes on from the text part where it stopped.
//   It reads nothing past the body and writes at most 32 characters past the
//   room.
// - The framing's search for the next record terminator, which also tells
//   whether the bytes before it hold a keep-alive or a line break, and the
//   same question for any bytes.
//
// So that the AVX2 unit shares no inline function with the rest of the
// program, this header includes nothing and everything in it but the entry
// points has internal linkage; the code page's table comes in as a pointer.

namespace veltra::wire {

struct ColumnsAt {
    const unsigned char* in;
    char16_t* out;
};

struct TerminatorAt {
    long at;    // the first separator or packet end at or after `from`, or n
    bool marks; // the bytes from `from` up to it hold "R_U_S_T" or a line feed
};

struct ByteWalks {
    // The usual columns from `in` (a text part's start), written from `out`.
    ColumnsAt (*usualColumns)(const unsigned char* in, const unsigned char* end, char16_t* out,
                              const char16_t* limit, const char16_t* toUnicode);
    // The next terminator among the `n` bytes at `in`, from `from` on.
    TerminatorAt (*nextTerminator)(const unsigned char* in, long n, long from);
    // True when the `n` bytes at `in` hold "R_U_S_T" or a line feed.
    bool (*holdsKeepAliveOrLineBreak)(const unsigned char* in, long n);
};

// The walks of the processor this runs on.
const ByteWalks& byteWalks();

// Each family by itself: sixteen bytes a step (or one, without SSE2), and
// thirty-two, only where the processor has AVX2 (null where the build has
// no such unit).
const ByteWalks& byteWalksBase();
const ByteWalks* byteWalksAvx2();

namespace {

struct Scanned {
    unsigned terminators;
    unsigned marks;
};

// Blocks provides: constants(), what the others take as `k`, made once a
// walk; tildes(in, k), the tildes of the 64 bytes at `in` as bits;
// decode(in, out, toUnicode, k), the characters of the 32 bytes at `in`
// written to `out`; blanks(out, run), `run` blanks written, possibly more,
// and blanks32(out, k), 32 blanks; and
// scan(in), for the 32 bytes at `in` as bits, `terminators`, the places of
// the separator and the packet end, and `marks`, those of a line feed or an
// "R" with a "T" six bytes after it (read up to in + 38).
//
// Where the tildes are is read for 64 bytes at a time, ahead of the columns,
// so finding where a column ends never waits for the column before it to be
// read: the loads of one column do not hang on those of the last.
template <class Blocks>
ColumnsAt walkUsualColumns(const unsigned char* in, const unsigned char* end, char16_t* out,
                           const char16_t* limit, const char16_t* toUnicode) {
    if (end - in < 64)
        return {in, out};
    const auto k = Blocks::constants();
    const unsigned char* const lastBlock = end - 32; // the last place 32 bytes can be read from
    const unsigned char* chunk = in; // the 64 bytes `bits` comes from
    unsigned long long bits = Blocks::tildes(chunk, k);
    // The next tilde not yet used, or null past the last whole chunk.
    auto nextTilde = [&]() -> const unsigned char* {
        while (bits == 0) {
            chunk += 64;
            if (end - chunk < 64)
                return nullptr;
            bits = Blocks::tildes(chunk, k);
        }
        const unsigned char* at = chunk + __builtin_ctzll(bits);
        bits &= bits - 1;
        return at;
    };
    for (;;) {
        const unsigned char* textEnd = nextTilde();
        const unsigned char* countEnd = textEnd ? nextTilde() : nullptr;
        if (!countEnd)
            break;
        const long textLength = textEnd - in;
        const long digits = countEnd - textEnd - 1;
        // The usual column: a text of at most 32 bytes and a run of one or
        // two digits, up to 32 blanks. Its text is decoded as one block and
        // its blanks written as 32, without a loop, and the two digits are
        // read whichever there are (the second is the closing tilde where
        // there is one), so that how long the column's parts are never
        // decides a branch.
        {
            const unsigned first = unsigned(textEnd[1] - '0');
            const unsigned second = unsigned(textEnd[2] - '0');
            const bool two = digits == 2;
            const unsigned run = two ? first * 10 + second : first;
            const unsigned worst = two && second > first ? second : first;
            if (static_cast<unsigned long>(textLength - 1) < 32 && static_cast<unsigned long>(digits - 1) < 2 &&
                worst <= 9 && run <= 32 && long(run) <= limit - out - textLength && in <= lastBlock) {
                Blocks::decode(in, out, toUnicode, k);
                Blocks::blanks32(out + textLength, k);
                out += textLength + long(run);
                in = countEnd + 1;
                continue;
            }
        }
        const long blocks = (textLength + 31) & ~31L; // what the decoding reads and writes
        if (textLength == 0 || static_cast<unsigned long>(digits - 1) > 4 || blocks > end - in)
            break;
        unsigned run = 0;
        bool count = true;
        for (long i = 1; i <= digits; ++i) {
            const unsigned digit = unsigned(textEnd[i] - '0');
            count &= digit <= 9;
            run = run * 10 + digit;
        }
        count &= run <= 65535;
        if (!count || long(run) > limit - out - textLength)
            break;
        for (long b = 0; b < blocks; b += 32)
            Blocks::decode(in + b, out + b, toUnicode, k);
        out += textLength;
        Blocks::blanks(out, int(run));
        out += run;
        in = countEnd + 1;
    }
    return {in, out};
}

inline bool keepAliveAt(const unsigned char* in, long n, long i) {
    return n - i >= 7 && __builtin_memcmp(in + i, "R_U_S_T", 7) == 0;
}

// A mark is a line feed, or the start of a keep-alive when it is one.
inline bool marked(const unsigned char* in, long n, long i) { return in[i] == '\n' || keepAliveAt(in, n, i); }

// The terminators are looked for a block at a time from `from` on, so that
// the bytes of an arrival are read as its records are taken, not all first.
template <class Blocks>
TerminatorAt nextTerminator(const unsigned char* in, long n, long from) {
    bool marks = false;
    long i = from;
    for (; n - i >= 38; i += 32) {
        const Scanned found = Blocks::scan(in + i);
        if ((found.terminators | found.marks) == 0)
            continue;
        // Only the marks before the terminator belong to this record.
        const unsigned before = found.terminators ? (found.terminators & -found.terminators) - 1 : ~0u;
        for (unsigned m = found.marks & before; m && !marks; m &= m - 1)
            marks = marked(in, n, i + __builtin_ctz(m));
        if (found.terminators)
            return {i + __builtin_ctz(found.terminators), marks};
    }
    for (; i < n; ++i) {
        if (in[i] == 0xC6 || in[i] == 0xC3)
            return {i, marks};
        marks = marks || marked(in, n, i);
    }
    return {n, marks};
}

template <class Blocks>
bool holdsKeepAliveOrLineBreak(const unsigned char* in, long n) {
    long i = 0;
    for (; n - i >= 38; i += 32)
        for (unsigned m = Blocks::scan(in + i).marks; m; m &= m - 1)
            if (marked(in, n, i + __builtin_ctz(m)))
                return true;
    for (; i < n; ++i)
        if (marked(in, n, i))
            return true;
    return false;
}

template <class Blocks>
const ByteWalks& walksOf() {
    static const ByteWalks walks{&walkUsualColumns<Blocks>, &nextTerminator<Blocks>,
                                 &holdsKeepAliveOrLineBreak<Blocks>};
    return walks;
}

} // namespace
} // namespace veltra::wire
