// The byte walks thirty-two bytes a step. This unit alone is compiled for
// AVX2 (session/CMakeLists.txt) and is called only where the processor has
// it.

#include "wire/byte_walks.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace veltra::wire {
namespace {

// A value the compiler must keep in a register: it would otherwise make a
// constant anew (three instructions) wherever it is used.
__m256i held(__m256i v) {
    asm("" : "+x"(v));
    return v;
}

struct Avx2Blocks {
    struct Constants {
        __m256i tilde, blank, zero, belowLetters, pastLetters, letterLess, letterTop;
    };
    static Constants constants() {
        return {held(_mm256_set1_epi8('~')),      held(_mm256_set1_epi16(' ')),     held(_mm256_setzero_si256()),
                held(_mm256_set1_epi8(-33)),       held(_mm256_set1_epi8(-5)),        held(_mm256_set1_epi8(0x10)),
                held(_mm256_set1_epi8(0x05))};
    }

    static __m256i load(const unsigned char* in) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)); }

    static unsigned long long tildes(const unsigned char* in, const Constants& k) {
        const auto a = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(load(in), k.tilde)));
        const auto b = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(load(in + 32), k.tilde)));
        return a | (static_cast<unsigned long long>(b) << 32);
    }

    // ASCII and the Hebrew letters (E0-FA, U+05D0 on) together; any other
    // byte through the table. As signed bytes the letters are -32..-6, and a
    // letter's character is 0x05 over its byte less 0x10.
    static void decode(const unsigned char* in, char16_t* out, const char16_t* toUnicode, const Constants& k) {
        const __m256i v = load(in);
        const __m256i high = _mm256_cmpgt_epi8(k.zero, v);
        const __m256i letter =
            _mm256_and_si256(_mm256_cmpgt_epi8(v, k.belowLetters), _mm256_cmpgt_epi8(k.pastLetters, v));
        if (_mm256_movemask_epi8(_mm256_andnot_si256(letter, high)) != 0) {
            for (int i = 0; i < 32; ++i)
                out[i] = toUnicode[in[i]];
            return;
        }
        const __m256i low = _mm256_sub_epi8(v, _mm256_and_si256(high, k.letterLess));
        const __m256i top = _mm256_and_si256(high, k.letterTop);
        // Unpacking works within each half: the halves' pieces are put in
        // order again on the way out.
        const __m256i lo = _mm256_unpacklo_epi8(low, top);
        const __m256i hi = _mm256_unpackhi_epi8(low, top);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), _mm256_permute2x128_si256(lo, hi, 0x31));
    }

    static Scanned scan(const unsigned char* in) {
        const __m256i a = load(in);
        const __m256i terminators = _mm256_or_si256(_mm256_cmpeq_epi8(a, _mm256_set1_epi8(char(0xC6))),
                                                     _mm256_cmpeq_epi8(a, _mm256_set1_epi8(char(0xC3))));
        const __m256i keepAlive = _mm256_and_si256(_mm256_cmpeq_epi8(a, _mm256_set1_epi8('R')),
                                                   _mm256_cmpeq_epi8(load(in + 6), _mm256_set1_epi8('T')));
        const __m256i marks = _mm256_or_si256(keepAlive, _mm256_cmpeq_epi8(a, _mm256_set1_epi8('\n')));
        return {unsigned(_mm256_movemask_epi8(terminators)), unsigned(_mm256_movemask_epi8(marks))};
    }

    static void blanks(char16_t* out, int run) {
        const __m256i sixteen = _mm256_set1_epi16(' ');
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), sixteen);
        for (int i = 16; i < run; i += 16)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), sixteen);
    }

    static void blanks32(char16_t* out, const Constants& k) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), k.blank);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), k.blank);
    }
};

} // namespace

const ByteWalks* byteWalksAvx2() { return &walksOf<Avx2Blocks>(); }

} // namespace veltra::wire
#endif
