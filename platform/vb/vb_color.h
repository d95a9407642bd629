#pragma once
// Colour numbers of the original language: red in bits 0-7, green in 8-15,
// blue in 16-23; a number with the top bit set (0x80000000 + index) names a
// system colour, taken here from the application palette.

#include <QColor>
#include <QtGlobal>

namespace veltra::vb {

QColor colorFromNumber(qint64 number);

// The colour number of a colour (its red, green and blue parts).
qint64 colorNumber(const QColor& color);

} // namespace veltra::vb
