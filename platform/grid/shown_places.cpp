/*
 * Finds the most characters after the last point among a column's numeric texts and builds a
 * picture with that many zeros.
 */
#include "shown_places.h"

#include "flex_grid.h"
#include "vb/vb_values.h"

#include <algorithm>

namespace veltra::grid {

QString shownPlacesPicture(const FlexGrid& g, int col, int firstRow) {
    qsizetype places = 0;
    for (int r = std::max(0, firstRow); r < g.Rows(); ++r) {
        const QString text = vb::Trim(g.TextMatrix(r, col));
        const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
        if (point < 0 || !vb::IsNumeric(text))
            continue;
        // Texts 12.50 and 3.125 give 0.000; 7. adds no place.
        places = std::max(places, text.size() - point - 1);
    }
    return places > 0 ? QStringLiteral("0.") + QString(places, QLatin1Char('0')) : QString();
}

} // namespace veltra::grid
