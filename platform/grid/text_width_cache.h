#pragma once
// The advances of texts in a font, each text shaped once for the process.
// Sizing a column shapes the same names again whenever a tree is loaded
// again or another grid shows them (a designer opened again over the same
// dictionary), and shaping is what sizing costs. The widths are the ones
// QFontMetrics gives; they are kept per font and resolution, and all of them
// are dropped when the application's fonts change (a text may then be drawn
// in another fallback font).

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace veltra::grid {

namespace text_width_cache {

// The known widths of texts in the metrics' font (made of `font`); a width
// not there yet is the caller's to add. The table stays valid until the
// application's fonts change.
QHash<QString, int>& widthsFor(const QFont& font, const QFontMetrics& metrics);

} // namespace text_width_cache

} // namespace veltra::grid
