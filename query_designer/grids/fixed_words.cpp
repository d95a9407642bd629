#include "grids/fixed_words.h"

#include "vb/vb_values.h"

namespace veltra::qry {

QString heldWord(const char* readingOrderUtf8) { return vb::StrReverse(QString::fromUtf8(readingOrderUtf8)); }

const QHash<QString, QString>& fixedWordsForDisplay() {
    static const QHash<QString, QString> words = [] {
        // In reading order; each is held reversed.
        static const char* const kQryFixedWords[] = {
            // output-columns captions
            "כותרת", "סוג", "פורמט", "טבלה", "שדה", "ט. ציר", "לתצוגה", "סוג פעולה", "סיכום ביניים", "קיבוץ",
            "צבע תא", "מאפייני גופן", "שורות רווח", "סוג חישוב", "הצגת סכומי 0", "נוסחה", "צבע גופן",
            // type words
            "עברית", "אנגלית", "תאריך", "מספר",
            // operation and calculation words
            "מיון", "מחושב", "סיכום", "אחוזים", "מספר מופעים", "ממוצע", "מקסימום", "מינימום", "נוסחה לחישוב",
            // pivot words
            "עמוד", "עמודה", "שורה", "מספור", "שורה ללא", "עמודה ללא",
            // lookup-kind words
            "רגילה", "טבלת קודים", "טבלת סוגים",
        };
        QHash<QString, QString> table;
        for (const char* word : kQryFixedWords)
            table.insert(heldWord(word), QString::fromUtf8(word));
        // A word with Latin letters reads with them kept in their order.
        table.insert(QString::fromUtf8("Z2U תילגנא"), QString::fromUtf8("אנגלית Z2U"));
        return table;
    }();
    return words;
}

} // namespace veltra::qry
