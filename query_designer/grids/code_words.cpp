/*
 * Translates between the codes the host uses and the Hebrew words the grid cells hold. Two small
 * tables, one for types and one for lookup kinds, each serve both directions, so a pair is changed
 * in one place. Surrounding blanks are ignored when matching, and a value that matches nothing
 * comes back exactly as given, which keeps unknown codes intact on the way in and out. The yes and
 * no letters are defined here too, and the grid checks compare cells with them.
 */
#include "grids/code_words.h"

#include "vb/vb_values.h"

namespace veltra::qry {
namespace {

struct QryCodeWord {
    const char* code;
    const char* word; // as the cells hold it
};

const QryCodeWord kQryTypeCodes[] = {
    {"0", "תילגנא"},
    {"128", "תירבע"},
    {"5", "רפסמ"},
    {"7", "ךיראת"},
};

const QryCodeWord kQryLookupKinds[] = {
    {"OTHER", "הליגר"},
    {"KOD", "םידוק תלבט"},
    {"SUG", "םיגוס תלבט"},
};

template <size_t N>
QString qryCodeToWord(const QryCodeWord (&table)[N], const QString& value) {
    const QString code = value.trimmed();
    for (const QryCodeWord& entry : table)
        if (code == QLatin1String(entry.code))
            return QString::fromUtf8(entry.word);
    // The untrimmed original is returned: " 5 " becomes the number word, but " 9 " stays " 9 ".
    return value;
}

// The cell, trimmed and read in logical order, against the words in logical
// order: the same test as against the held words.
template <size_t N>
QString qryWordToCode(const QryCodeWord (&table)[N], const QString& cell) {
    const QString logical = vb::StrReverse(cell.trimmed());
    for (const QryCodeWord& entry : table)
        if (logical == vb::StrReverse(QString::fromUtf8(entry.word)))
            return QString::fromLatin1(entry.code);
    return cell;
}

} // namespace

QString typeCodeToWord(const QString& value) { return qryCodeToWord(kQryTypeCodes, value); }
QString typeWordToCode(const QString& cell) { return qryWordToCode(kQryTypeCodes, cell); }

QString rowFlagToCell(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (trimmed == QLatin1String("1"))
        return yesLetter();
    return value;
}

// Not the inverse of rowFlagToCell: the yes letter passes through as held and is not turned back
// into "1". A "1" in the cell becomes the yes letter, and blanks become empty.
QString rowFlagFromCell(const QString& cell) {
    const QString logical = vb::StrReverse(cell.trimmed());
    if (logical.isEmpty())
        return QString();
    if (logical == QLatin1String("1"))
        return yesLetter();
    return cell;
}

QString lookupKindToWord(const QString& value) { return qryCodeToWord(kQryLookupKinds, value); }
QString lookupKindToCode(const QString& cell) { return qryWordToCode(kQryLookupKinds, cell); }

QString yesLetter() { return QString::fromUtf8("כ"); }
QString noLetter() { return QString::fromUtf8("ל"); }

} // namespace veltra::qry
