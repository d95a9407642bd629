#include "statement/criterion_value.h"

#include <QStringList>

namespace veltra::qry {
namespace {

// Inner apostrophes come in pairs.
bool isQuotedLiteral(QStringView s) {
    if (s.size() < 2 || s.front() != QLatin1Char('\'') || s.back() != QLatin1Char('\''))
        return false;
    const QStringView inner = s.mid(1, s.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] != QLatin1Char('\''))
            continue;
        if (i + 1 >= inner.size() || inner[i + 1] != QLatin1Char('\''))
            return false;
        ++i;
    }
    return true;
}

bool isBarePlaceholder(QStringView s) {
    if (s.size() < 3 || s.front() != QLatin1Char('?') || s.back() != QLatin1Char('?'))
        return false;
    const QStringView name = s.mid(1, s.size() - 2);
    return !name.contains(QLatin1Char('?')) && !name.contains(QLatin1Char('\''));
}

// A placeholder in a text or date column takes its quoted form: the host
// puts the value where it stands, and a text or date must arrive quoted.
QString asLiteral(const QString& alternative) {
    return isBarePlaceholder(alternative) ? QLatin1Char('\'') + alternative + QLatin1Char('\'')
                                          : criterion_item_as_literal(alternative);
}

// The length of the separator at i (" AND " in any case, " OR ", " , "),
// 0 when none starts there.
qsizetype separatorAt(QStringView s, qsizetype i) {
    if (s.mid(i, 5).compare(QLatin1String(" AND "), Qt::CaseInsensitive) == 0)
        return 5;
    if (s.mid(i, 4) == QLatin1String(" OR "))
        return 4;
    if (s.mid(i, 3) == QLatin1String(" , "))
        return 3;
    return 0;
}

} // namespace

QString criterion_item_as_literal(const QString& item) {
    if (isQuotedLiteral(item))
        return item;
    QString doubled = item;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString criterion_value_as_literals(const QString& value, bool inBrackets) {
    QString s = value;
    s.replace(QLatin1String("  "), QLatin1String(" "));
    s = s.trimmed();
    const bool bracketed = inBrackets && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'));
    if (bracketed)
        s = s.mid(1, s.size() - 2).trimmed();
    QString out;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const qsizetype sep = i < s.size() && !quoted ? separatorAt(s, i) : 0;
        if (i == s.size() || sep > 0) {
            out += asLiteral(s.mid(start, i - start).trimmed());
            if (i == s.size())
                break;
            out += s.mid(i, sep).toUpper();
            i += sep - 1;
            start = i + 1;
            continue;
        }
        if (s[i] == QLatin1Char('\''))
            quoted = !quoted;
    }
    return bracketed ? QStringLiteral("( ") + out + QStringLiteral(" )") : out;
}

} // namespace veltra::qry
