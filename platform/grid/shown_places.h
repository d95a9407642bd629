#pragma once
// The picture a column's totals are written in when nobody gave one: as
// many places after the point as the column's numbers show, so that a total
// of amounts shown as 100.00 reads 1220.00 beside them.

#include <QString>

namespace veltra::grid {

class FlexGrid;

// "0." and a zero per place the column's numbers show from firstRow on;
// empty when they show none.
QString shownPlacesPicture(const FlexGrid& g, int col, int firstRow = 1);

} // namespace veltra::grid
