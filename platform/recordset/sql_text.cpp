/*
 * Prepares values and names for joining into SQL text. quoted adds no outer quotes, so the caller
 * writes them: O'Neil comes back as O''Neil.
 */
#include "sql_text.h"

namespace veltra::sql_text {

QString quoted(QStringView value) {
    QString out = value.toString();
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}

bool isPlainIdentifier(QStringView name) {
    if (name.isEmpty())
        return false;
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               c == QLatin1Char('_');
    };
    if (!letter(name.front()))
        return false;
    // Digits and points pass only after the first character: "t1.c" is accepted, "1t" is not.
    for (QChar c : name)
        if (!letter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.'))
            return false;
    return true;
}

} // namespace veltra::sql_text
