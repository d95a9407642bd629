/*
 * Checks the definition grids against the dictionary and the literal rules, and words the message
 * for the first fault found. It goes through output, criteria and sort columns in that order and
 * stops at the first one that fails. The builder makes no such test itself, so the check belongs
 * before build, on the same grids.
 */
#include "statement/statement_guard.h"

#include "shell/mdl_general.h"
#include "statement/criterion_line.h"

#include <algorithm>

namespace veltra::qry {
namespace {

// The table (and, with a generator, its alias) and, when asked, the field
// are the dictionary's.
bool qryKnownNames(const DictionaryNames& names, bool generator, const QString& table, const QString& alias,
                   const QString* field) {
    const QString t = table.trimmed();
    if (!names.hasTable(t))
        return false;
    // Without a table list aliases are not written, so they are not tested. The cut to one letter
    // follows the single letter a FROM entry carries.
    if (generator && !names.hasAlias(t, alias.trimmed().left(1)))
        return false;
    return !field || names.hasField(t, field->trimmed());
}

} // namespace

QString StatementFault::message() const {
    static const char* const tabs[] = {"שדות", "תנאים", "מיון"};
    const QString where = QString::fromUtf8("לשונית \"") + QString::fromUtf8(tabs[grid]) +
                          QString::fromUtf8("\", עמודה ") + QString::number(column);
    // The filled members choose the message: no line means an unknown name, a placeholder means
    // missing quotes, and a line alone means a condition that is not operator and literals.
    if (line.isEmpty())
        return QString::fromUtf8("לא ניתן לבנות את משפט ה- SQL: הטבלה או השדה אינם במילון הנתונים (") + where +
               QLatin1Char(')');
    if (!placeholder.isEmpty())
        return QString::fromUtf8("לא ניתן לבנות את משפט ה- SQL: בשדה טקסט או תאריך ") + placeholder +
               QString::fromUtf8(" חייב לעמוד בין גרשיים, כ- '") + placeholder + QStringLiteral("' (") + where +
               QStringLiteral("):\r\n") + line;
    return QString::fromUtf8("לא ניתן לבנות את משפט ה- SQL: התנאי אינו אופרטור וערכים קבועים (") + where +
           QStringLiteral("):\r\n") + line;
}

std::optional<StatementFault> check_statement_parts(const DefinitionGrids& grids, const DictionaryNames& names,
                                                    SqlStatementBuilder& builder) {
    const bool generator = builder.generator();
    for (size_t i = 0; i < grids.sadot.size(); ++i) {
        const OutputColumn& c = grids.sadot[i];
        if (c.isFormula() || c.table.trimmed().isEmpty())
            continue;
        // A column without a field writes no select entry, but its table still reaches FROM and so
        // is tested.
        const bool withField = !c.field.trimmed().isEmpty();
        if (!qryKnownNames(names, generator, c.table, c.alias, withField ? &c.field : nullptr))
            return StatementFault{0, int(i) + 1, {}, {}};
    }
    for (size_t i = 0; i < grids.criteria.size(); ++i) {
        const CriteriaColumn& c = grids.criteria[i];
        // A column is checked by every line it holds, also when its first
        // line is empty: the builder writes them all.
        const bool withLines = std::any_of(c.lines.begin(), c.lines.end(),
                                           [](const QString& line) { return !line.trimmed().isEmpty(); });
        // A column with lines but no table is not skipped, since the builder would write a
        // condition for it.
        if (c.table.trimmed().isEmpty() && !withLines)
            continue;
        if (!qryKnownNames(names, generator, c.table, c.alias, withLines ? &c.field : nullptr))
            return StatementFault{1, int(i) + 1, {}, {}};
        if (!withLines)
            continue;
        const QString type =
            c.type_word.trimmed().isEmpty() ? builder.get_default_type(grids, int(i)) : c.type_word;
        for (const QString& stored : c.lines) {
            QString line = stored.trimmed();
            if (line.isEmpty())
                continue;
            // The builder runs the same step before writing, so the tests have to see the line
            // after it.
            tipul_heb_where(line);
            const bool number = type == numberTypeWord();
            if (!criterion_is_literal(line, number))
                return StatementFault{1, int(i) + 1, line, {}};
            // In a number column a placeholder may stand bare; in other types it stops the check.
            if (const QString bare = criterion_bare_placeholder(line); !number && !bare.isEmpty())
                return StatementFault{1, int(i) + 1, line, bare};
        }
    }
    for (size_t i = 0; i < grids.sort.size(); ++i) {
        const SortColumn& c = grids.sort[i];
        const bool withField = !c.field.trimmed().isEmpty();
        // A field without a table still gets an ORDER BY entry, so it goes on to the name test.
        if (c.table.trimmed().isEmpty() && !withField)
            continue;
        if (!qryKnownNames(names, generator, c.table, c.alias, withField ? &c.field : nullptr))
            return StatementFault{2, int(i) + 1, {}, {}};
    }
    return std::nullopt;
}

} // namespace veltra::qry
