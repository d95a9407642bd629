#pragma once
// The statement builder's work list (the hidden grid flex_for_sql stands
// for it): one list of entries per clause, which grows as needed, so no
// entry is ever dropped. And the texts a FROM entry and a join condition
// are made of.

#include <QString>
#include <QStringList>

#include <array>

namespace veltra::qry {

enum SqlClause : int { kSqlSelect = 0, kSqlFrom = 1, kSqlWhere = 2, kSqlOrderBy = 3 };

struct SqlWorkList {
    std::array<QStringList, 4> columns;

    // "select", "from", "where" and "order_by": row 0 of the hidden grid.
    static QString title(int column);
    void clear();
    int count(int column) const { return int(columns[size_t(column)].size()); }
    bool holds(int column, const QString& text) const { return columns[size_t(column)].contains(text); }
    void add(int column, const QString& text) { columns[size_t(column)].append(text); }
};

// A condition with every run of blanks cut to one.
QString get_join_st_without_space(const QString& text);
// A condition with a line break and five blanks before every stand-alone
// upper-case word AND (not the letters inside a name such as BRAND).
QString get_join_st_with_break_lines(const QString& text);

// A FROM entry's parts: "OUTER " (for an outer table), the table, a blank
// and the alias letter; or a bare table name.
QString get_neto_table_name(const QString& entry);
QString get_neto_alias(const QString& entry);
QString get_neto_tbl(const QString& entry);

} // namespace veltra::qry
