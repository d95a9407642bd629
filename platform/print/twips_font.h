#pragma once
// Report fonts sized in twips: a font whose pixel is one twip, so that text
// is measured and drawn in the document's own unit on every device.

#include "print/print_font.h"

#include <QFont>

namespace veltra::print {

QFont twipsFont(const PrintFont& font);
// A font of a rich-text run (its point size) in the same unit.
QFont twipsFont(const QFont& font);

// Forces a text to be laid out in the order stored, left to right.
QString storedOrder(const QString& text);
struct TextRun;
// A run's text as it is laid out to be drawn and measured: in the order
// stored, or by the bidirectional rules within a left-to-right embedding.
QString shownOrder(const TextRun& run);
// The visual order of a line's text given in reading order: a line that
// reads from right to left is reversed, with the runs of left-to-right
// letters and digits kept in their own order; in a line that reads from left
// to right only its right-to-left runs are.
QString visualOrder(const QString& text, bool rightToLeftLine = true);

} // namespace veltra::print
