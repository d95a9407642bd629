/*
 * Splits a criterion line into operator and value, and decides whether the value consists of
 * literals and placeholders alone. criterion_is_literal trims the line, lets split_criterion pick
 * one of two splitters by whether the line holds a blank, checks the operator against the fixed
 * list, then hands the rest to a small reader that must consume it to the end. Whatever the reader
 * does not recognise makes the answer false. The search for a bare placeholder stands apart and
 * works on the raw line.
 */
#include "statement/criterion_line.h"

#include "shell/mdl_general.h"

namespace veltra::qry {
namespace {

// These two name themselves with no blank after the dashes.
QString qrySplitLabel(const char* routine) {
    return QStringLiteral(" Ocx_formula_editor ---") + QString::fromLatin1(routine);
}

// Reads the value's items from position i on; true when they end the text.
class QryValueReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader; criterion_is_literal uses it
    // within one expression over its local string.
    QryValueReader(QStringView text, bool numberColumn) : t_(text), number_(numberColumn) {}

    // Items and connectors must alternate, starting and ending with an item: "1 AND 5" passes,
    // while "1 AND", "1 5" and an empty text fail.
    bool items() {
        if (!item())
            return false;
        for (;;) {
            skipBlanks();
            if (i_ >= t_.size())
                return true;
            if (!connector())
                return false;
            if (!item())
                return false;
        }
    }

private:
    void skipBlanks() {
        while (i_ < t_.size() && t_[i_] == QLatin1Char(' '))
            ++i_;
    }

    bool connector() {
        if (t_[i_] == QLatin1Char(',')) {
            ++i_;
            return true;
        }
        for (const char* word : {"AND", "OR"}) {
            const qsizetype n = qsizetype(qstrlen(word));
            // The word must be followed by a blank or the end, so "ANDX" is no connector. A word
            // at the very end is accepted here and then fails in items, which finds no item after
            // it.
            if (t_.mid(i_, n).compare(QLatin1String(word), Qt::CaseInsensitive) == 0 &&
                (i_ + n == t_.size() || t_[i_ + n] == QLatin1Char(' '))) {
                i_ += n;
                return true;
            }
        }
        return false;
    }

    bool item() {
        skipBlanks();
        if (i_ >= t_.size())
            return false;
        const QChar c = t_[i_];
        if (c == QLatin1Char('\''))
            return quoted();
        if (c == QLatin1Char('?'))
            return bare();
        // An unquoted value counts only in a number column; a bare word such as a column name
        // fails in both kinds.
        return number_ && numeric();
    }

    // Walks from the opening apostrophe to the first one that is not doubled. For 'a''b' the pair
    // at positions 2 and 3 adds one apostrophe, the one at 5 closes, and i_ becomes 6. With no
    // closing apostrophe the item fails.
    bool quoted() {
        QString inner;
        for (qsizetype k = i_ + 1; k < t_.size(); ++k) {
            if (t_[k] != QLatin1Char('\'')) {
                inner.append(t_[k]);
                continue;
            }
            if (k + 1 < t_.size() && t_[k + 1] == QLatin1Char('\'')) {
                inner.append(t_[k]);
                ++k;
                continue;
            }
            i_ = k + 1;
            // A quoted placeholder: the host puts its value in its place.
            if (inner.size() >= 2 && inner.startsWith(QLatin1Char('?')) && inner.endsWith(QLatin1Char('?')))
                return placeholderName(QStringView(inner).mid(1, inner.size() - 2));
            return true;
        }
        return false;
    }

    bool bare() {
        const qsizetype close = t_.indexOf(QLatin1Char('?'), i_ + 1);
        if (close < 0)
            return false;
        const QStringView name = t_.mid(i_ + 1, close - i_ - 1);
        i_ = close + 1;
        return placeholderName(name);
    }

    static bool placeholderName(QStringView name) {
        return !name.isEmpty() && !name.contains(QLatin1Char('\'')) && !name.contains(QLatin1Char('?'));
    }

    // Accepts an optional sign, digits, and a point only with digits on both sides: "-12.5"
    // passes, ".5", "5." and "1e5" do not. i_ moves only on success.
    bool numeric() {
        qsizetype k = i_;
        if (k < t_.size() && (t_[k] == QLatin1Char('-') || t_[k] == QLatin1Char('+')))
            ++k;
        const qsizetype digitsFrom = k;
        // isDigit also accepts digits of other scripts; the bound of 128 keeps to 0 to 9.
        while (k < t_.size() && t_[k].isDigit() && t_[k].unicode() < 128)
            ++k;
        if (k == digitsFrom)
            return false;
        if (k < t_.size() && t_[k] == QLatin1Char('.')) {
            const qsizetype fraction = ++k;
            while (k < t_.size() && t_[k].isDigit() && t_[k].unicode() < 128)
                ++k;
            if (k == fraction)
                return false;
        }
        // A number ends at a blank, a comma or the end.
        if (k < t_.size() && t_[k] != QLatin1Char(' ') && t_[k] != QLatin1Char(','))
            return false;
        i_ = k;
        return true;
    }

    QStringView t_;
    bool number_;
    qsizetype i_ = 0;
};

} // namespace

const QStringList& criteriaOperators() {
    static const QStringList ops = {QStringLiteral("="),          QStringLiteral("!="),
                                    QStringLiteral(">"),          QStringLiteral(">="),
                                    QStringLiteral("<"),          QStringLiteral("<="),
                                    QStringLiteral("IN"),         QStringLiteral("NOT IN"),
                                    QStringLiteral("BETWEEN"),    QStringLiteral("NOT BETWEEN"),
                                    QStringLiteral("MATCHES"),    QStringLiteral("IS NULL"),
                                    QStringLiteral("IS NOT NULL")};
    return ops;
}

// Needs a trimmed text: a leading blank would give an empty operator. For "= 5" the blank is at 1
// and pos ends as 2; for "NOT IN (1)" pos is 6, the blank before the bracket, which the caller
// trims away.
void peruk_criteria_with_space(const QString& t, QString& op, int& pos) {
    trap_designer(nullptr, qrySplitLabel("peruk_criteria_with_space"), [&] {
        pos = int(t.indexOf(QLatin1Char(' ')));
        op = t.left(pos + 1).trimmed().toUpper();
        if (op == QLatin1String("BETWEEN")) {
            pos = 7;
        } else if (op == QLatin1String("NOT")) {
            if (t.mid(4, 2) == QLatin1String("IN")) {
                op = t.left(6);
                pos = 6;
            } else if (t.mid(4, 7) == QLatin1String("BETWEEN")) {
                op = t.left(11);
                pos = 11;
            }
        } else if (op == QLatin1String("IS") && t.indexOf(QLatin1String("NULL"), 2) >= 0) {
            // The lengths 7 and 11 fit "IS NULL" and "IS NOT NULL" with single blanks. With two
            // blanks after IS the cut yields "IS  NUL", which the operator list then refuses.
            const bool negated = t.indexOf(QLatin1String("NOT"), 2) >= 0;
            op = t.left(negated ? 11 : 7);
            pos = negated ? 11 : 7;
        } else {
            // The value starts after the blank.
            pos += 1;
        }
    });
}

void peruk_criteria_with_no_space(const QString& t, QString& op, int& pos) {
    trap_designer(nullptr, qrySplitLabel("peruk_criteria_with_no_space"), [&] {
        static const QStringList whole = {QStringLiteral("!="), QStringLiteral("="), QStringLiteral(">="),
                                          QStringLiteral("<="), QStringLiteral("IN")};
        pos = 0;
        // Grows the prefix one character at a time. ">=5" passes over ">" because "=" follows and
        // stops at 2; ">5" stops at 1. When nothing matches, op ends as the whole text in upper
        // case.
        do {
            ++pos;
            op = t.left(pos).toUpper();
            if (whole.contains(op))
                break;
            if ((op == QLatin1String(">") || op == QLatin1String("<")) &&
                (pos >= t.size() || t[pos] != QLatin1Char('=')))
                break;
        } while (pos < t.size());
    });
}

void split_criterion(const QString& text, QString& op, int& pos) {
    if (text.contains(QLatin1Char(' ')))
        peruk_criteria_with_space(text, op, pos);
    else
        peruk_criteria_with_no_space(text, op, pos);
}

bool criterion_is_literal(const QString& line, bool numberColumn) {
    const QString t = line.trimmed();
    if (t.isEmpty())
        return false;
    QString op;
    int pos = 0;
    split_criterion(t, op, pos);
    // The widened forms are cut from the text in its own case, so "is NULL" arrives unchanged and
    // would miss the upper-case list.
    op = op.toUpper();
    if (!criteriaOperators().contains(op))
        return false;
    const QStringView value = QStringView(t).mid(std::min<qsizetype>(pos, t.size())).trimmed();
    if (op == QLatin1String("IS NULL") || op == QLatin1String("IS NOT NULL"))
        return value.isEmpty();
    // The brackets are stripped before reading, so "(1,2)" is read as "1,2", and "()" fails
    // because at least one item is required.
    if (op == QLatin1String("IN") || op == QLatin1String("NOT IN")) {
        if (value.size() < 2 || value.front() != QLatin1Char('(') || value.back() != QLatin1Char(')'))
            return false;
        return QryValueReader(value.mid(1, value.size() - 2), numberColumn).items();
    }
    return QryValueReader(value, numberColumn).items();
}

// A doubled apostrophe flips the flag twice and so leaves it as it was. In "= '?a?' OR ?b?" the
// first placeholder is passed over and "?b?" comes back with its question marks.
QString criterion_bare_placeholder(const QString& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted || line[i] != QLatin1Char('?'))
            continue;
        const qsizetype close = line.indexOf(QLatin1Char('?'), i + 1);
        if (close < 0)
            return QString();
        return line.mid(i, close - i + 1);
    }
    return QString();
}

} // namespace veltra::qry
