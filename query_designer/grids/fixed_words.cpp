#include "grids/fixed_words.h"

#include "shell/designer_captions.h"

#include "vb/vb_values.h"

namespace veltra::qry {

QString heldWord(const char* readingOrderUtf8) { return vb::StrReverse(QString::fromUtf8(readingOrderUtf8)); }

QHash<QString, QString> fixedWordsForDisplay() {
    // In reading order, each with the name of its caption (the catalogue's
    // key after "FormulaEditor_word_"); each is held reversed. The grids
    // draw the word in the interface's language.
    static const char* const kQryFixedWords[][2] = {
        // output-columns captions
        {"caption", "כותרת"}, {"type", "סוג"}, {"format", "פורמט"}, {"table", "טבלה"}, {"field", "שדה"},
        {"pivot_axis", "ט. ציר"}, {"shown", "לתצוגה"}, {"operation", "סוג פעולה"}, {"subtotal", "סיכום ביניים"},
        {"grouping", "קיבוץ"}, {"cell_colour", "צבע תא"}, {"font", "מאפייני גופן"}, {"blank_lines", "שורות רווח"},
        {"calculation", "סוג חישוב"}, {"zero_sums", "הצגת סכומי 0"}, {"formula", "נוסחה"},
        {"font_colour", "צבע גופן"},
        // the other grids' captions
        {"criteria", "קריטריונים"}, {"sort_by", "מיין"}, {"description", "תאור"}, {"length", "אורך"},
        {"default", "מחדל"}, {"lookup", "איתורית"}, {"lookup_kind", "סוג איתורית"}, {"table_field", "שדה בטבלה"},
        {"criteria_condition", "תנאי חיתוך"},
        // type words
        {"hebrew", "עברית"}, {"english", "אנגלית"}, {"date", "תאריך"}, {"number", "מספר"},
        // operation and calculation words
        {"sort", "מיון"}, {"calculated", "מחושב"}, {"sum", "סיכום"}, {"percent", "אחוזים"},
        {"occurrences", "מספר מופעים"}, {"average", "ממוצע"}, {"maximum", "מקסימום"}, {"minimum", "מינימום"},
        {"calculation_formula", "נוסחה לחישוב"},
        // pivot words
        {"page", "עמוד"}, {"column", "עמודה"}, {"row", "שורה"}, {"numbering", "מספור"},
        {"row_without", "שורה ללא"}, {"column_without", "עמודה ללא"},
        // lookup-kind words
        {"regular", "רגילה"}, {"code_table", "טבלת קודים"}, {"type_table", "טבלת סוגים"},
    };
    QHash<QString, QString> table;
    for (const auto& [key, word] : kQryFixedWords)
        table.insert(heldWord(word), designerCaption(QStringLiteral("word_") + QLatin1String(key), word));
    // A word with Latin letters reads with them kept in their order.
    table.insert(QString::fromUtf8("Z2U תילגנא"), designerCaption("word_english_z2u", "אנגלית Z2U"));
    return table;
}

} // namespace veltra::qry
