/*
 * Adds up a digit text's advances and pair extras from tables filled on the first request that
 * needs them, then rounds up to whole pixels; later requests just read the tables.
 */
#include "digit_text_bound.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace veltra::grid {

void DigitTextBound::measure() {
    const QFontMetricsF fm(font_);
    for (int a = 0; a < 10; ++a)
        single_[size_t(a)] = fm.horizontalAdvance(QString(QChar(u'0' + a)));
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            const QChar digits[] = {QChar(u'0' + a), QChar(u'0' + b)};
            const QString pair(digits, 2);
            // Kerning that draws two digits together counts as 0: with advances of 7 each, a pair
            // 13 wide adds 0 and one 15 wide adds 1.
            pairExtra_[size_t(a)][size_t(b)] =
                std::max<qreal>(0, fm.horizontalAdvance(pair) - single_[size_t(a)] - single_[size_t(b)]);
        }
    measured_ = true;
}

std::optional<int> DigitTextBound::of(QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    if (!measured_)
        measure();
    // For "12" with advances of 7 and no extra, the sum is 14; 2/64 more rounds up to 15, and the
    // last pixel makes 16.
    qreal width = 0;
    int before = -1;
    for (const QChar c : text) {
        const int digit = c.unicode() - u'0';
        width += single_[size_t(digit)];
        if (before >= 0)
            width += pairExtra_[size_t(before)][size_t(digit)];
        before = digit;
    }
    // The layout adds the glyphs' advances in 1/64 of a pixel and rounds
    // the sum: a pixel and a 64th a digit covers both.
    return int(std::ceil(width + qreal(text.size()) / 64)) + 1;
}

} // namespace veltra::grid
