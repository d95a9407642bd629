/*
 * Turns a typed criterion into SQL text and checks the operator signs it may use.
 * criterionCondition first puts wildcards into the dialect's form, then buildCondition picks the
 * operator from the leading signs, a wildcard or a separator. Every operand passes through one
 * ValueWriter, which settles the quoting once for the whole criterion. No state is kept between
 * calls.
 */
#include "z2u_func/criteria_sql.h"

#include <QRegularExpression>

namespace veltra::z2u {
namespace {

// An escaped "*" or "?" of the LIKE dialect stands as one of these while the
// wildcards are translated. They are Unicode non-characters: nothing a user
// types, and nothing the host's code page can carry, so no typed character
// is ever taken for one.
constexpr QChar kEscapedMany(0xFDD0);
constexpr QChar kEscapedOne(0xFDD1);

struct Dialect {
    QString many;
    QString one;
    QString pattern;
};

// An unknown dialect gets empty strings; buildCondition takes an empty `many` as having no
// wildcards, so "a*" is then compared with "=".
Dialect dialectOf(int dialect) {
    switch (dialect) {
    case MatchesDialect:
        return {QStringLiteral("*"), QStringLiteral("?"), QStringLiteral(" MATCHES ")};
    case LikeDialect:
        return {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral(" LIKE ")};
    default:
        return {};
    }
}

// Accepts "-3", "12." and ".5", but not an empty text, a lone sign or "1e5".
bool isPlainNumber(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(value).hasMatch();
}

// Doubling the quote inside keeps the value one literal: O'Brien in apostrophes becomes
// 'O''Brien'.
QString quoted(const QString& value, QChar quote) {
    QString inner = value;
    inner.replace(quote, QString(2, quote));
    return quote + inner + quote;
}

// How one value is written into the condition.
class ValueWriter {
public:
    ValueWriter(const QString& criterion, bool numericColumn, int dialect) {
        if (numericColumn)
            quote_ = QLatin1Char(' ');
        else if (dialect != LikeDialect && criterion.contains(QLatin1Char('\'')))
            quote_ = QLatin1Char('"'); // the pattern dialect's host reads "..." as a text
        else
            quote_ = QLatin1Char('\'');
    }

    // A blank quote_ marks a numeric column. Text there that is no plain number still goes out as
    // a quoted literal, never bare.
    QString operator()(const QString& value) const {
        if (quote_ != QLatin1Char(' '))
            return quoted(value, quote_);
        if (isPlainNumber(value))
            return QLatin1Char(' ') + value + QLatin1Char(' ');
        return quoted(value, QLatin1Char('\''));
    }

private:
    QChar quote_;
};

// The order of the tests matters: two-character operators come before their one-character
// beginnings, or "<=5" would become "<" with the value "=5".
QString buildCondition(const QString& text, const ValueWriter& value, const Dialect& d,
                       const QString& column) {
    const auto rest = [&](qsizetype from) { return value(text.mid(from)); };
    if (text.startsWith(QLatin1Char('=')))
        return QStringLiteral(" IS NULL");
    if (text.startsWith(QLatin1String("<>")))
        return QStringLiteral(" != ") + rest(2);
    if (text.startsWith(QLatin1String("<=")))
        return QStringLiteral(" <= ") + rest(2);
    if (text.startsWith(QLatin1Char('<')))
        return QStringLiteral(" < ") + rest(1);
    if (text.startsWith(QLatin1String(">=")))
        return QStringLiteral(" >= ") + rest(2);
    if (text.startsWith(QLatin1Char('>')))
        return QStringLiteral(" > ") + rest(1);
    if (text == QLatin1String("!="))
        return QStringLiteral(" IS NOT NULL");
    if (text.startsWith(QLatin1String("!=")))
        return QStringLiteral(" != ") + rest(2);
    // Any other criterion, one that begins with "!" too, is a value.
    if (!d.many.isEmpty() && (text.contains(d.many) || text.contains(d.one)))
        return d.pattern + value(text);
    // Only the first bar splits: "a|b|c" on column x gives " = 'a' OR x= 'b|c'". A colon beside a
    // bar stays part of the value.
    if (const qsizetype bar = text.indexOf(QLatin1Char('|')); bar >= 0)
        return QStringLiteral(" = ") + value(text.left(bar)) + QStringLiteral(" OR ") + column +
               QStringLiteral("= ") + rest(bar + 1);
    if (const qsizetype colon = text.indexOf(QLatin1Char(':')); colon >= 0)
        return QStringLiteral(" BETWEEN ") + value(text.left(colon)) + QStringLiteral(" AND ") +
               rest(colon + 1);
    return QStringLiteral("= ") + value(text);
}

} // namespace

QString criterionCondition(const QString& criterion, bool numericColumn, const QString& column,
                           int dialect) {
    const Dialect d = dialectOf(dialect);
    QString text = criterion;
    if (dialect == LikeDialect) {
        // Escaped signs must be set aside before the plain ones are translated: "a\*b*" ends as
        // LIKE 'a*b%'.
        text.replace(QLatin1String("\\*"), kEscapedMany);
        text.replace(QLatin1String("\\?"), kEscapedOne);
        text.replace(QLatin1Char('*'), QLatin1Char('%'));
        text.replace(QLatin1Char('?'), QLatin1Char('_'));
    }
    QString condition = buildCondition(text, ValueWriter(criterion, numericColumn, dialect), d, column);
    if (dialect == LikeDialect) {
        condition.replace(kEscapedMany, QLatin1Char('*'));
        condition.replace(kEscapedOne, QLatin1Char('?'));
    }
    return condition;
}

// Each sign is judged for its own place, not as a pair; an unknown place allows none.
bool signAllowed(const QString& place, const QString& sign) {
    static const struct {
        const char* place;
        const char* signs;
    } allowed[] = {{"ONE", "<=>"}, {"FIRST", "!<>"}, {"SECOND", ">="}};
    if (sign.size() != 1)
        return false;
    for (const auto& a : allowed)
        if (place == QLatin1String(a.place))
            return QLatin1String(a.signs).contains(sign[0]);
    return false;
}

} // namespace veltra::z2u
