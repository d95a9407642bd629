#pragma once
// The grid's own date form, dd/mm/yyyy ("-" or "." may stand for "/"),
// read in place into a day count without Qt's calendar code: an export or a
// sort reads it from every date cell of a grid, and the calendar's general
// code costs more than all the rest of a date's export.

#include "vb/vb_values.h"

#include <QStringView>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltra::vb {

// The Julian day of a text of that form (the days QDate counts by; the
// Gregorian calendar, also before 1582); 0 for a text of the form that is
// no date of the language (years 100 to 9999); -1 for a text of another
// form.
Q_ALWAYS_INLINE int64_t julianDayOfGridDate(QStringView text) {
    if (text.size() != 10)
        return -1;
    const char16_t* c = text.utf16();
    int d, m, y;
#if defined(__SSE2__)
    // Characters 0-7 and 2-9, and their bytes (a character over 255 becomes
    // 0 or 255, neither a digit nor a separator).
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 2));
    const __m128i bytes = _mm_packus_epi16(first, last);
    const __m128i digit = _mm_cmpeq_epi8(
        _mm_subs_epu8(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), _mm_set1_epi8(9)), _mm_setzero_si128());
    const __m128i separator = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'))),
                                           _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
    // Digits at 0, 1, 3, 4, 6, 7 and (in the second half) 8, 9; separators
    // at 2 and 5.
    constexpr int kDigits = 0b1100'0000'1101'1011, kSeparators = 0b0010'0100;
    if ((_mm_movemask_epi8(digit) & kDigits) != kDigits || (_mm_movemask_epi8(separator) & kSeparators) != kSeparators)
        return -1;
    // Pairs of digits weighed and added: the day, ten times the month's
    // first digit, its second, the century; then the year within it.
    const __m128i pairs = _mm_madd_epi16(_mm_sub_epi16(first, _mm_set1_epi16('0')),
                                         _mm_setr_epi16(10, 1, 0, 10, 1, 0, 10, 1));
    const __m128i years = _mm_madd_epi16(_mm_sub_epi16(last, _mm_set1_epi16('0')),
                                         _mm_setr_epi16(0, 0, 0, 0, 0, 0, 10, 1));
    d = _mm_cvtsi128_si32(pairs);
    m = _mm_extract_epi16(pairs, 2) + _mm_extract_epi16(pairs, 4);
    y = _mm_extract_epi16(pairs, 6) * 100 + _mm_extract_epi16(years, 6);
#else
    auto digitAt = [c](int i) { return unsigned(c[i]) - u'0'; };
    auto separatorAt = [c](int i) { return c[i] == u'/' || c[i] == u'-' || c[i] == u'.'; };
    if (!separatorAt(2) || !separatorAt(5) || digitAt(0) > 9 || digitAt(1) > 9 || digitAt(3) > 9 ||
        digitAt(4) > 9 || digitAt(6) > 9 || digitAt(7) > 9 || digitAt(8) > 9 || digitAt(9) > 9)
        return -1;
    d = int(digitAt(0) * 10 + digitAt(1));
    m = int(digitAt(3) * 10 + digitAt(4));
    y = int(digitAt(6) * 1000 + digitAt(7) * 100 + digitAt(8) * 10 + digitAt(9));
#endif
    if (y < kFirstYear || y > kLastYear || m < 1 || m > 12 || d < 1)
        return 0;
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kMonthDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return 0;
    // The days since 1 March of year 0, counted in whole 400-year eras.
    const int march_year = y - (m <= 2 ? 1 : 0);
    const int era = march_year / 400;
    const int year_of_era = march_year - era * 400;
    const int day_of_year = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // 1 March of year 0 is Julian day 1721120.
    return int64_t(era) * 146097 + day_of_era + 1721120;
}

} // namespace veltra::vb
