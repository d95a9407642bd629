/*
 * Turns the definition grids into one SQL statement through a shared SqlWorkList: the
 * flex_for_sql_add steps fill one entry list per clause, then the get methods join each list into
 * text. The order of the steps matters. FROM entries must stand before the where step, which walks
 * them to find the joins, and select entries before the order step, which looks sort fields up in
 * them. With a table list loaded, the joins may add further FROM entries; without one, columns
 * carry the table name and no joins are written.
 */
#include "statement/sql_builder.h"

#include "grids/code_words.h"
#include "shell/mdl_general.h"

namespace veltra::qry {
namespace {

const QString& qryCrLf() {
    static const QString text = QStringLiteral("\r\n");
    return text;
}

} // namespace

QString descendingOrderWord() { return QString::fromUtf8("דרוי רדס"); }
QString englishTypeWord() { return QString::fromUtf8("תילגנא"); }
QString numberTypeWord() { return QString::fromUtf8("רפסמ"); }

// The table list is kept by reference, so it has to outlive the builder. count is cut to the
// list's size, which lets the loops up to count_ index tables_ directly; with 0 those loops do
// nothing and generator() is false.
SqlStatementBuilder::SqlStatementBuilder(QWidget* owner, const std::vector<duv_table_rec>& tables, int32_t count)
    : owner_(owner), tables_(tables), count_(std::min<int32_t>(count, int32_t(tables.size()))) {}

// Both grids and hidden are changed on the way: the where step fills blank criteria types and the
// order step appends sort fields to grids.sadot. hidden is appended to and not cleared, so entries
// the caller left in it stay.
QString SqlStatementBuilder::build(DefinitionGrids& grids, SqlWorkList& work, std::vector<new_sade_rec>& hidden) {
    work.clear();
    flex_for_sql_add_select(grids.sadot, work);
    flex_for_sql_add_from(tablesOf(grids.sadot), work);
    flex_for_sql_add_from(tablesOf(grids.criteria), work);
    flex_for_sql_add_from(tablesOf(grids.sort), work);
    flex_for_sql_add_where(grids, work);
    flex_for_sql_add_order_by(grids, work, hidden);

    const QString select = get_select_sql(work);
    const QString from = get_from_sql(work);
    const QString where = get_where_sql(work);
    const QString order = get_order_by_sql(work);
    QString statement;
    // A keyword is written only for a clause that has entries. No separator is needed before the
    // next one, since the text of a filled clause ends with a line break.
    if (work.count(kSqlSelect) > 0)
        statement = QStringLiteral("SELECT ") + select;
    if (work.count(kSqlFrom) > 0)
        statement += QStringLiteral("FROM ") + from;
    if (work.count(kSqlWhere) > 0)
        statement += QStringLiteral("WHERE ") + where;
    if (work.count(kSqlOrderBy) > 0)
        statement += QStringLiteral("ORDER BY ") + order;
    return statement;
}

void SqlStatementBuilder::flex_for_sql_add_select(const std::vector<OutputColumn>& sadot, SqlWorkList& work) {
    trap_designer(owner_, designerLabel(QStringLiteral("flex_for_sql_add_select")), [&] {
        for (const OutputColumn& column : sadot) {
            if (column.isFormula()) {
                // Each formula column keeps its own place in the list.
                work.add(kSqlSelect, QStringLiteral("' '"));
                continue;
            }
            const QString table = column.table.trimmed();
            if (table.isEmpty())
                continue;
            const QString qualifier = generator() ? column.alias.trimmed() : table;
            const QString field = column.field.trimmed();
            if (field.isEmpty())
                continue;
            const QString entry = qualifier + QLatin1Char('.') + field;
            if (entry != QLatin1String(".") && !work.holds(kSqlSelect, entry))
                work.add(kSqlSelect, entry);
        }
    });
}

void SqlStatementBuilder::flex_for_sql_add_from(const std::vector<TableUse>& uses, SqlWorkList& work) {
    trap_designer(owner_, designerLabel(QStringLiteral("flex_for_sql_add_from")), [&] {
        for (const TableUse& use : uses) {
            const QString table = use.table.trimmed();
            if (table.isEmpty())
                continue;
            QString entry = table;
            if (generator()) {
                // The record's own form of the entry brings in OUTER and the alias, such as OUTER
                // ORDERS B. A table and alias pair the list does not hold goes in as the bare
                // table name.
                const int k = findTable(table, use.alias);
                if (k >= 0)
                    entry = get_whole_table_name(k, table);
            }
            add_tbl_2_flex_for_sql(entry, work);
        }
    });
}

void SqlStatementBuilder::flex_for_sql_add_where(DefinitionGrids& grids, SqlWorkList& work) {
    trap_designer(owner_, designerLabel(QStringLiteral("flex_for_sql_add_where")), [&] {
        // Joins come from the table list alone. The loop ends although get_join appends to the
        // list it reads: added entries are built from the finite table list, and repeated ones are
        // refused.
        if (generator()) {
            // Entries the joins add are read too.
            for (int row = 0; row < work.count(kSqlFrom) && !work.columns[kSqlFrom][row].isEmpty(); ++row) {
                const QString entry = work.columns[kSqlFrom][row];
                const QString name = get_neto_table_name(entry);
                const QString alias = get_neto_alias(entry).trimmed();
                for (int k = 0; k < int(count_); ++k) {
                    const duv_table_rec& t = tables_[size_t(k)];
                    if (t.table_name.trimmed() != name || t.alias.trimmed() != alias)
                        continue;
                    if (t.join_text.isEmpty() && k != 0)
                        continue;
                    get_join(k, t.table_no, work);
                    // Often a repeat that add_join_2_where_column drops, since get_join starts at
                    // this same table. It counts when the table's number is 0: the walk then
                    // writes the base condition alone.
                    add_join_2_where_column(t.join_text.trimmed(), work);
                    break;
                }
            }
        }

        for (int c = 0; c < int(grids.criteria.size()); ++c) {
            CriteriaColumn& column = grids.criteria[size_t(c)];
            const QString table = column.table.trimmed();
            const QString field = column.field.trimmed();
            if (!table.isEmpty() && !field.isEmpty() && column.type_word.trimmed().isEmpty())
                column.type_word = get_default_type(grids, c);
            QString qualifier = table;
            if (generator()) {
                const int k = findTable(table, column.alias);
                if (k >= 0)
                    qualifier = tables_[size_t(k)].alias.trimmed();
            }
            // Lines of one column are alternatives and share a bracket, while columns are joined
            // by AND. Lines = 5 and = 7 on ORDERS.QTY, if tipul_heb_where leaves them unchanged,
            // become the entries ( ORDERS.QTY = 5 and OR ORDERS.QTY = 7 ). The leading OR is a
            // mark that get_where_sql takes off again.
            bool opened = false;
            for (int line = 0; line < 4; ++line) {
                QString text = column.lines[size_t(line)].trimmed();
                if (text.isEmpty())
                    continue;
                tipul_heb_where(text);
                QString item = qualifier + QLatin1Char('.') + field + QLatin1Char(' ') + text.trimmed();
                if (opened)
                    item = QStringLiteral("OR ") + item;
                // The column's first filled line opens its bracket, whichever
                // row it stands in. A line equal to one already written stays:
                // each group needs all its own alternatives.
                work.add(kSqlWhere, opened ? item : QStringLiteral("( ") + item);
                opened = true;
            }
            // Closes the bracket on the entry just added. Without the test, a column with no lines
            // would put its bracket on an earlier entry, or call back() on an empty list.
            if (opened)
                work.columns[kSqlWhere].back() += QStringLiteral(" )");
        }
    });
}

void SqlStatementBuilder::flex_for_sql_add_order_by(DefinitionGrids& grids, SqlWorkList& work,
                                                    std::vector<new_sade_rec>& hidden) {
    trap_designer(owner_, designerLabel(QStringLiteral("flex_for_sql_add_order_by")), [&] {
        // The table forms written so far: the duplicate check compares
        // those, also where the entry carries the alias.
        QStringList written;
        for (const SortColumn& column : grids.sort) {
            const QString table = column.table.trimmed();
            const QString field = column.field.trimmed();
            const QString alias = generator() ? column.alias.trimmed() : QString();
            if (field.isEmpty())
                continue;
            const bool descending = column.order == descendingOrderWord();
            const QString tableForm = table + QLatin1Char('.') + field;
            const QString compared = tableForm + (descending ? QStringLiteral(" DESC ") : QString());
            if (compared != QLatin1String(".") && !written.contains(compared)) {
                written.append(compared);
                work.add(kSqlOrderBy, (alias.isEmpty() ? table : alias) + QLatin1Char('.') + field +
                                          (descending ? QStringLiteral(" DESC ") : QString()));
            }
            if (work.holds(kSqlSelect, tableForm))
                continue;
            const QString sortAlias = column.alias.trimmed();
            bool exists = false;
            for (const OutputColumn& out : grids.sadot)
                if (out.table.trimmed() == table && out.field.trimmed() == field && out.alias.trimmed() == sortAlias) {
                    exists = true;
                    break;
                }
            if (exists)
                continue;
            new_sade_rec added;
            added.teur = QString::fromUtf8("שדה לא גלוי");
            added.type_code = QStringLiteral("0");
            added.table_name = table;
            added.alias_letter = column.alias.left(1);
            added.sade_name = field;
            added.sw_display = noLetter();
            hidden.push_back(added);
            // The column also joins grids.sadot, so a second sort column on the same field, with
            // the same one-letter or blank alias, finds it and does not add it twice. In build the
            // select step has already run, so the select list being made does not include this
            // column.
            OutputColumn shown;
            shown.caption = added.teur;
            shown.table = table;
            shown.field = field;
            shown.alias = added.alias_letter;
            grids.sadot.push_back(shown);
        }
    });
}

// Entries A, B and C give A , B , C and a line break; an empty list gives an empty text. The where
// clause has its own routine, since its entries are joined by AND or OR.
QString SqlStatementBuilder::clauseText(const SqlWorkList& work, int column) {
    const QStringList& entries = work.columns[size_t(column)];
    QString text;
    for (qsizetype i = 0; i < entries.size(); ++i)
        text += entries[i] + (i + 1 < entries.size() ? QStringLiteral(" , ") : qryCrLf());
    return text;
}

QString SqlStatementBuilder::get_select_sql(const SqlWorkList& work) {
    return trap_designer(owner_, designerLabel(QStringLiteral("get_select_sql")), QString(),
                         [&] { return clauseText(work, kSqlSelect); });
}

QString SqlStatementBuilder::get_from_sql(const SqlWorkList& work) {
    return trap_designer(owner_, designerLabel(QStringLiteral("get_from_sql")), QString(),
                         [&] { return clauseText(work, kSqlFrom); });
}

QString SqlStatementBuilder::get_order_by_sql(const SqlWorkList& work) {
    return trap_designer(owner_, designerLabel(QStringLiteral("get_order_by_sql")), QString(),
                         [&] { return clauseText(work, kSqlOrderBy); });
}

// Works on the list itself: the OR marks are cut off the entries as they are joined. Call it once
// per filled list, as a second call would find no marks and join the alternatives with AND.
QString SqlStatementBuilder::get_where_sql(SqlWorkList& work) {
    return trap_designer(owner_, designerLabel(QStringLiteral("get_where_sql")), QString(), [&] {
        QStringList& entries = work.columns[kSqlWhere];
        QString text;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (i + 1 == entries.size()) {
                text += entries[i] + qryCrLf();
                break;
            }
            // The connector after an entry depends on the next one. ( ORDERS.QTY = 5 followed by
            // OR ORDERS.QTY = 7 ) gets OR on the new line, and mid(2) leaves the second entry with
            // its leading blank.
            QString connector = QStringLiteral(" AND ");
            if (entries[i + 1].startsWith(QLatin1String("OR "))) {
                connector = QStringLiteral(" OR ");
                entries[i + 1] = entries[i + 1].mid(2);
            }
            text += entries[i] + qryCrLf() + QStringLiteral("     ") + connector;
        }
        return text;
    });
}

// Only the alias's first letter is written, or a blank when it is empty, so the entry ends in a
// blank and one character. get_neto_table_name and get_neto_alias cut it apart by those last two
// characters, so the three must change together.
QString SqlStatementBuilder::get_whole_table_name(int index, const QString& name) {
    return trap_designer(owner_, designerLabel(QStringLiteral("get_whole_table_name")), QString(), [&] {
        const duv_table_rec& t = tables_.at(size_t(index));
        const QString alias = t.alias.isEmpty() ? QStringLiteral(" ") : t.alias.left(1);
        return (t.outer_flag == yesLetter() ? QStringLiteral("OUTER ") : QString()) + name + QLatin1Char(' ') + alias;
    });
}

void SqlStatementBuilder::add_tbl_2_flex_for_sql(const QString& entry, SqlWorkList& work) {
    trap_designer(owner_, designerLabel(QStringLiteral("add_tbl_2_flex_for_sql")), [&] {
        if (!work.holds(kSqlFrom, entry))
            work.add(kSqlFrom, entry);
    });
}

void SqlStatementBuilder::add_join_2_where_column(const QString& condition, SqlWorkList& work) {
    trap_designer(owner_, designerLabel(QStringLiteral("add_join_2_where_column")), [&] {
        if (condition.isEmpty())
            return;
        const QString text = get_join_st_with_break_lines(get_join_st_without_space(condition));
        if (!work.holds(kSqlWhere, text))
            work.add(kSqlWhere, text);
    });
}

void SqlStatementBuilder::get_join(int index, int16_t tableNo, SqlWorkList& work) {
    trap_designer(owner_, designerLabel(QStringLiteral("get_join")), [&] {
        std::vector<bool> walked(tables_.size(), false);
        joinChain(index, tableNo, work, walked);
    });
}

// Climbs to the parent first and writes on the way back, so conditions run from the base down.
// With table 3 under table 1 and table 1 under 0, it writes the base condition, then the join and
// FROM entry of 1, then those of 3.
void SqlStatementBuilder::joinChain(int, int16_t tableNo, SqlWorkList& work, std::vector<bool>& walked) {
    if (tableNo == 0) {
        add_join_2_where_column(get_base_join(), work);
        return;
    }
    // A number the list does not hold leaves p at -1: the walk ends there without the base
    // condition, and the tables already passed still write their joins.
    int p = -1;
    for (int k = 0; k < int(count_); ++k)
        if (tables_[size_t(k)].table_no == tableNo) {
            p = k;
            break;
        }
    // A chain that comes back to a table already on it stops there: tables
    // whose parents name each other would never reach the base table.
    if (p < 0 || walked[size_t(p)])
        return;
    walked[size_t(p)] = true;
    const duv_table_rec& t = tables_[size_t(p)];
    joinChain(p, t.parent_no, work, walked);
    add_join_2_where_column(t.join_text.trimmed(), work);
    add_tbl_2_flex_for_sql(get_whole_table_name(p, t.table_name), work);
}

QString SqlStatementBuilder::get_base_join() {
    return trap_designer(owner_, designerLabel(QStringLiteral("get_base_join")), QString(), [&] {
        const QString a = tables_.empty() ? QString() : tables_.front().alias;
        return a + QStringLiteral(".conc = '?SP.conc?' AND ") + a + QStringLiteral(".hevra = '?SP.hevra?'");
    });
}

// Both parts are compared trimmed and by exact case, so a column without an alias finds only a
// record without one. With no table list loaded the result is -1.
int SqlStatementBuilder::findTable(const QString& table, const QString& alias) const {
    const QString name = table.trimmed(), letter = alias.trimmed();
    for (int k = 0; k < int(count_); ++k)
        if (tables_[size_t(k)].table_name.trimmed() == name && tables_[size_t(k)].alias.trimmed() == letter)
            return k;
    return -1;
}

QString SqlStatementBuilder::get_default_type(const DefinitionGrids& grids, int criteriaIndex) {
    return trap_designer(owner_, designerLabel(QStringLiteral("get_default_type")), QString(), [&] {
        const CriteriaColumn& column = grids.criteria.at(size_t(criteriaIndex));
        static const QStringList words = {QString::fromUtf8("תילגנא"), QString::fromUtf8("תירבע"),
                                          QString::fromUtf8("רפסמ"), QString::fromUtf8("ךיראת")};
        // check_statement_parts calls this too for a column without a type, so check and build
        // settle on the same one. The loop has no break, which is what makes the last matching
        // output column win.
        QString word = englishTypeWord();
        for (const OutputColumn& out : grids.sadot)
            if (out.field.trimmed() == column.field.trimmed() && out.table.trimmed() == column.table.trimmed())
                // English Z2U, like any type without a criteria word, is
                // compared as English.
                word = words.contains(out.type_word) ? out.type_word : englishTypeWord();
        return word;
    });
}

std::vector<TableUse> SqlStatementBuilder::tablesOf(const std::vector<OutputColumn>& sadot) {
    std::vector<TableUse> uses;
    for (const OutputColumn& column : sadot)
        if (!column.isFormula())
            uses.push_back({column.table, column.alias});
    return uses;
}

// A column without a filled line still counts, so its table enters FROM and, with a table list,
// can bring its joins along.
std::vector<TableUse> SqlStatementBuilder::tablesOf(const std::vector<CriteriaColumn>& criteria) {
    std::vector<TableUse> uses;
    for (const CriteriaColumn& column : criteria)
        uses.push_back({column.table, column.alias});
    return uses;
}

std::vector<TableUse> SqlStatementBuilder::tablesOf(const std::vector<SortColumn>& sort) {
    std::vector<TableUse> uses;
    for (const SortColumn& column : sort)
        uses.push_back({column.table, column.alias});
    return uses;
}

} // namespace veltra::qry
