#pragma once
// The fixed words of the definition grids (captions, type, kind, operation,
// direction, pivot and list words). The cells hold them in visual order and
// every comparison and file uses that form; the grids draw them in reading
// order from this one table.

#include <QHash>
#include <QString>

namespace veltra::qry {

// Held word -> the word as the grids draw it: in reading order, in the
// interface's language.
QHash<QString, QString> fixedWordsForDisplay();

// A word in reading order as the cells hold it (characters reversed).
QString heldWord(const char* readingOrderUtf8);

} // namespace veltra::qry
