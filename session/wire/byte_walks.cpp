// The byte walks sixteen bytes a step, and the choice of the walks for the
// processor this runs on.

#include "wire/byte_walks.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codepage/codepage.h"

namespace veltra::wire {
namespace {

#if defined(__SSE2__)
// The block operations that the walk templates of byte_walks.h are built on, put together from
// sixteen-byte registers. None checks a length: the walks must make sure that the bytes read and
// the room written are there.
struct Sse2Blocks {
    struct Constants {};
    static Constants constants() { return {}; }

    static __m128i load(const unsigned char* in) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)); }

    static unsigned long long tildes(const unsigned char* in, Constants) {
        const __m128i tilde = _mm_set1_epi8('~');
        unsigned long long bits = 0;
        // Bit i of the result stands for in[i]: a tilde at in[20] is bit 4 of the second mask,
        // shifted by 16 to bit 20.
        for (int k = 0; k < 64; k += 16)
            bits |= static_cast<unsigned long long>(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(load(in + k), tilde))))
                    << k;
        return bits;
    }

    // Both halves are told ASCII or letters together, with one test.
    static void decode(const unsigned char* in, char16_t* out, const char16_t* toUnicode, Constants) {
        const __m128i a = load(in);
        const __m128i b = load(in + 16);
        // One byte flagged in either half sends all 32 through the table, which gives the
        // character for any byte value.
        if (_mm_movemask_epi8(_mm_or_si128(codepage::otherBytes(a), codepage::otherBytes(b))) != 0) {
            for (int k = 0; k < 32; ++k)
                out[k] = toUnicode[in[k]];
            return;
        }
        codepage::widenSixteen(a, out);
        codepage::widenSixteen(b, out + 16);
    }

    // Sixteen blanks are written even for a run of 0, then eight more a step: a run of 20 writes
    // 24. The walk moves on by the run alone, so the next column overwrites the surplus, and the
    // output needs slack past its limit.
    static void blanks(char16_t* out, int run) {
        const __m128i eight = _mm_set1_epi16(' ');
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), eight);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), eight);
        for (int i = 16; i < run; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), eight);
    }

    static void blanks32(char16_t* out, Constants) {
        const __m128i eight = _mm_set1_epi16(' ');
        for (int i = 0; i < 32; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), eight);
    }

    // Most blocks hold neither: one test tells them, before the bits.
    static Scanned scan(const unsigned char* in) {
        __m128i terminators[2];
        __m128i marks[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i a = load(in + 16 * half);
            terminators[half] = _mm_or_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(char(0xC6))),
                                             _mm_cmpeq_epi8(a, _mm_set1_epi8(char(0xC3))));
            // An "R" with a "T" six bytes on is only a candidate for "R_U_S_T"; marked() compares
            // all seven bytes. For the second half this load ends at in + 38, which is why the
            // walks scan only while 38 bytes remain.
            const __m128i keepAlive = _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8('R')),
                                                    _mm_cmpeq_epi8(load(in + 16 * half + 6), _mm_set1_epi8('T')));
            marks[half] = _mm_or_si128(keepAlive, _mm_cmpeq_epi8(a, _mm_set1_epi8('\n')));
        }
        const __m128i any = _mm_or_si128(_mm_or_si128(terminators[0], terminators[1]), _mm_or_si128(marks[0], marks[1]));
        if (_mm_movemask_epi8(any) == 0)
            return {0, 0};
        // The first half fills bits 0 to 15 and the second bits 16 to 31, so the lowest set bit is
        // the earliest byte, as nextTerminator relies on.
        return {unsigned(_mm_movemask_epi8(terminators[0])) | unsigned(_mm_movemask_epi8(terminators[1])) << 16,
                unsigned(_mm_movemask_epi8(marks[0])) | unsigned(_mm_movemask_epi8(marks[1])) << 16};
    }
};
using BaseBlocks = Sse2Blocks;
#else
// A byte at a time, where the processor has no vectors this code knows.
struct ScalarBlocks {
    // Empty, since nothing is prepared ahead here; the type exists because the walks pass the
    // result of constants() to every family alike.
    struct Constants {};
    static Constants constants() { return {}; }

    static unsigned long long tildes(const unsigned char* in, Constants) {
        unsigned long long bits = 0;
        for (int k = 0; k < 64; ++k)
            bits |= static_cast<unsigned long long>(in[k] == '~') << k;
        return bits;
    }

    static void decode(const unsigned char* in, char16_t* out, const char16_t* toUnicode, Constants) {
        for (int k = 0; k < 32; ++k)
            out[k] = toUnicode[in[k]];
    }

    // Writes at least sixteen, as the vector form does: a run of 3 writes 16, a run of 20 exactly
    // 20.
    static void blanks(char16_t* out, int run) { std::fill_n(out, std::max(run, 16), u' '); }

    static void blanks32(char16_t* out, Constants) { std::fill_n(out, 32, u' '); }

    static Scanned scan(const unsigned char* in) {
        Scanned found{0, 0};
        for (int k = 0; k < 32; ++k) {
            found.terminators |= unsigned(in[k] == 0xC6 || in[k] == 0xC3) << k;
            // Looks up to in[37] when k is 31, the same reach as the vector scan, so the walks'
            // bound of 38 bytes serves both.
            found.marks |= unsigned(in[k] == '\n' || (in[k] == 'R' && in[k + 6] == 'T')) << k;
        }
        return found;
    }
};
using BaseBlocks = ScalarBlocks;
#endif

} // namespace

const ByteWalks& byteWalksBase() { return walksOf<BaseBlocks>(); }

#if !defined(VELTRA_WIRE_AVX2)
// Defined here only when the AVX2 unit is not part of the build, so that the function always
// exists and callers can test for null.
const ByteWalks* byteWalksAvx2() { return nullptr; }
#endif

const ByteWalks& byteWalks() {
    // Chosen once, on the first call, and kept; the tables referred to are themselves static, so
    // the reference stays valid.
    static const ByteWalks& chosen = []() -> const ByteWalks& {
#if defined(VELTRA_WIRE_AVX2)
        // Fills in the processor data that the next test reads, which matters if the first call
        // comes during static initialization, before the runtime has done so.
        __builtin_cpu_init();
        // The test must come before any call into the AVX2 unit, since even its accessor is
        // compiled for AVX2 and could stop an older processor with an illegal instruction.
        if (__builtin_cpu_supports("avx2"))
            return *byteWalksAvx2();
#endif
        return byteWalksBase();
    }();
    return chosen;
}

} // namespace veltra::wire
