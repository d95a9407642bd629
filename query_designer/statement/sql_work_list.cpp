/*
 * Holds the clause lists the statement builder fills, tidies join conditions and takes FROM
 * entries apart. The builder runs the two join helpers in turn, blanks first and then line breaks,
 * and compares the result to find repeats. The get_neto functions read back the entry form that
 * get_whole_table_name writes.
 */
#include "statement/sql_work_list.h"

#include "shell/mdl_general.h"

namespace veltra::qry {
namespace {

// A character that may stand inside a name or a number of a condition.
bool qryNameCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

// The entry without a leading "OUTER" (its five characters).
QString qryWithoutOuter(const QString& entry) {
    return entry.contains(QLatin1String("OUTER")) ? entry.mid(5) : entry;
}

} // namespace

QString SqlWorkList::title(int column) {
    static const char* const titles[] = {"select", "from", "where", "order_by"};
    return QString::fromLatin1(titles[column]);
}

void SqlWorkList::clear() {
    for (QStringList& column : columns)
        column.clear();
}

QString get_join_st_without_space(const QString& text) {
    return trap_designer(nullptr, designerLabel(QStringLiteral("get_join_st_without_space")), QString(), [&] {
        QString out;
        out.reserve(text.size());
        for (const QChar c : text)
            if (c != QLatin1Char(' ') || !out.endsWith(QLatin1Char(' ')))
                out.append(c);
        return out;
    });
}

QString get_join_st_with_break_lines(const QString& text) {
    return trap_designer(nullptr, designerLabel(QStringLiteral("get_join_st_with_break_lines")), QString(), [&] {
        static const QString word = QStringLiteral("AND");
        QString out;
        out.reserve(text.size() + 16);
        qsizetype i = 0;
        while (i < text.size()) {
            // AND counts as a word only when no letter, digit, underscore or dot touches it; the
            // ends of the text count as free. BRAND and AND_CODE pass through unchanged.
            const bool standsAlone = text.mid(i, 3) == word && (i == 0 || !qryNameCharacter(text[i - 1])) &&
                                     (i + 3 >= text.size() || !qryNameCharacter(text[i + 3]));
            if (standsAlone) {
                out += QStringLiteral("\r\n     AND");
                i += 3;
            } else {
                out.append(text[i++]);
            }
        }
        return out;
    });
}

// Cuts from both ends: OUTER ORDERS B loses its first five characters, then its last two, and
// trimming leaves ORDERS. A bare name holds no blank and is returned whole.
QString get_neto_table_name(const QString& entry) {
    return trap_designer(nullptr, designerLabel(QStringLiteral("get_neto_table_name")), QString(), [&] {
        QString rest = qryWithoutOuter(entry);
        if (rest.contains(QLatin1Char(' '))) {
            rest.chop(2);
            rest = rest.trimmed();
        }
        return rest;
    });
}

// Reads the last two characters, so ORDERS B gives B. A bare name gives one blank, not an empty
// text, so a caller that compares must trim.
QString get_neto_alias(const QString& entry) {
    return trap_designer(nullptr, designerLabel(QStringLiteral("get_neto_alias")), QString(), [&] {
        const QString rest = qryWithoutOuter(entry);
        if (rest.contains(QLatin1Char(' ')))
            return rest.right(2).trimmed();
        return QStringLiteral(" ");
    });
}

QString get_neto_tbl(const QString& entry) {
    return trap_designer(nullptr, QStringLiteral("Ocx_formula_editor --- get_neto_tbl"), QString(), [&] {
        QString rest = entry.startsWith(QLatin1String("OUTER ")) ? entry.mid(6) : entry;
        // Unlike get_neto_table_name, this cuts at the first blank, whatever follows it.
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        return blank < 0 ? rest : rest.left(blank);
    });
}

} // namespace veltra::qry
