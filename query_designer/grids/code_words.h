#pragma once
// The host's codes and the words the definition grids hold for them (fixed
// words in visual order, as the host keeps Hebrew text), both ways.

#include <QString>

namespace veltra::qry {

// Criteria row 3 and parameters column 2: "0", "128", "5", "7" to their
// type words; any other value as given.
QString typeCodeToWord(const QString& value);
// The type word back to its code ("128" for Hebrew); any other cell as held.
QString typeWordToCode(const QString& cell);

// Parameters column 5: blanks only become empty, "1" the yes letter.
QString rowFlagToCell(const QString& value);
QString rowFlagFromCell(const QString& cell);

// Parameters column 8: "OTHER", "KOD", "SUG" to the lookup-kind words.
QString lookupKindToWord(const QString& value);
QString lookupKindToCode(const QString& cell);

// The yes and no letters.
QString yesLetter();
QString noLetter();

} // namespace veltra::qry
