#pragma once
// Visual and logical order of mixed Hebrew and Latin text. The host keeps
// Hebrew text in the order a left-to-right terminal shows it; these
// conversions do one half of the turn between that order and reading order
// (the caller reverses the whole result for the other half). Every test is
// on the character's code in code page 1255. All are linear in the text.

#include <QString>
#include <QStringView>

namespace veltra::z2u {

// Latin-side character: . / digits : (46-58), @ A-Z (64-90), \ (92), a-z.
bool check_eng(int code);
// Hebrew letter: alef to tav with the final forms (224-250).
bool check_heb(int code);
// The text with its characters in reverse order.
QString Opposite(QStringView text);

// How the text ends when no Hebrew or mark was met: the last run, a blank,
// then the rest; the blank only when both are there, or always.
enum class LeadingJoin { BlankBetweenBoth, AlwaysBlank };

// Keeps Hebrew letters and other characters in place and reverses each
// left-to-right run (Latin letters, digits, "@", backslash, and punctuation
// between Latin-side neighbours), mirroring brackets and comparison signs
// and turning the apostrophe into a grave accent. Old-code letters
// (128-154) become the same letters of code page 1255.
QString reverseLatinRuns(QStringView text, LeadingJoin join);

// A final punctuation mark, "@" or backslash moved to the front of a text
// longer than one character (report text); finalMarkMoves tells whether the
// text has one to move.
bool finalMarkMoves(QStringView text);
QString moveFinalMarkToFront(QStringView text);

// Which marks stand beside the Hebrew runs.
enum class HebrewRunMarks {
    Report,       // digits, . " - + * and brackets are marked too; ' and ` join a run
    Greeting,     // only ' joins a run; everything else is plain
    ClientReport  // as Report, but a parenthesis between two Hebrew letters joins the run
};

// Reverses each Hebrew run and keeps the rest in place, writing the
// left-to-right mark (U+200E) before most Hebrew runs.
QString reverseHebrewRuns(QStringView text, HebrewRunMarks marks);

} // namespace veltra::z2u
