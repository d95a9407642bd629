#pragma once
// The statement builder: the three definition grids, read into the values
// below, become one SELECT ... FROM ... WHERE ... ORDER BY statement through
// the work list. With a generator dictionary loaded (its table list not
// empty) columns are qualified by alias, outer tables carry OUTER, and every
// join condition on the way from a used table up to the base table is
// added together with the base condition.
//
// Each routine reports its own faults in the error box with its name and
// then returns its empty value.

#include "dictionary/dictionary_files.h"
#include "grids/flex_sadot.h"
#include "statement/sql_work_list.h"

#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace veltra::qry {

// One output column (flex_sadot column i + 1) as the builder reads it.
struct OutputColumn {
    QString caption;
    QString type_word; // row 2
    QString table;     // row 4
    QString field;     // row 5
    QString alias;     // row 8
    QString formula;   // row 17; "=" first makes a formula column
    bool isFormula() const { return formula.startsWith(QLatin1Char('=')); }
};

// One criteria column (flex_criteria column i + 1).
struct CriteriaColumn {
    QString table;     // row 1
    QString field;     // row 2
    QString type_word; // row 3
    std::array<QString, 4> lines; // rows 4 to 7
    QString alias;     // row 8
};

// One sort column (flex_sort column i + 1).
struct SortColumn {
    QString table; // row 1
    QString field; // row 2
    QString order; // row 3; "דרוי רדס" descending
    QString alias; // row 4
};

struct DefinitionGrids {
    std::vector<OutputColumn> sadot;
    std::vector<CriteriaColumn> criteria;
    std::vector<SortColumn> sort;
};

// A table a grid column uses, for the FROM list.
struct TableUse {
    QString table;
    QString alias;
};

class SqlStatementBuilder {
public:
    // tables and count: the loaded generator's table list (count 0 for the
    // general dictionary).
    SqlStatementBuilder(QWidget* owner, const std::vector<duv_table_rec>& tables, int32_t count);

    bool generator() const { return count_ > 0; }

    // The whole build into work: the select, FROM (output, criteria, sort),
    // where and order steps, then the statement. It fills the missing
    // criteria types of grids and returns in hidden the output columns to
    // add for sort fields.
    QString build(DefinitionGrids& grids, SqlWorkList& work, std::vector<new_sade_rec>& hidden);

    // ---- The steps ----
    void flex_for_sql_add_select(const std::vector<OutputColumn>& sadot, SqlWorkList& work);
    void flex_for_sql_add_from(const std::vector<TableUse>& uses, SqlWorkList& work);
    void flex_for_sql_add_where(DefinitionGrids& grids, SqlWorkList& work);
    void flex_for_sql_add_order_by(DefinitionGrids& grids, SqlWorkList& work, std::vector<new_sade_rec>& hidden);

    QString get_select_sql(const SqlWorkList& work);
    QString get_from_sql(const SqlWorkList& work);
    QString get_where_sql(SqlWorkList& work);
    QString get_order_by_sql(const SqlWorkList& work);

    // ---- The table list ----
    QString get_whole_table_name(int index, const QString& name);
    void add_tbl_2_flex_for_sql(const QString& entry, SqlWorkList& work);
    void add_join_2_where_column(const QString& condition, SqlWorkList& work);
    void get_join(int index, int16_t tableNo, SqlWorkList& work);
    QString get_base_join();
    // The first table-list entry with that trimmed table and alias; -1.
    int findTable(const QString& table, const QString& alias) const;

    // The type word of a criteria column without one: that of the last
    // output column of the same table and field, "תילגנא" when none (or
    // when its type has no criteria word, as English Z2U).
    QString get_default_type(const DefinitionGrids& grids, int criteriaIndex);

    // The tables each grid uses, in column order (formula columns skipped).
    static std::vector<TableUse> tablesOf(const std::vector<OutputColumn>& sadot);
    static std::vector<TableUse> tablesOf(const std::vector<CriteriaColumn>& criteria);
    static std::vector<TableUse> tablesOf(const std::vector<SortColumn>& sort);

private:
    void joinChain(int index, int16_t tableNo, SqlWorkList& work, std::vector<bool>& walked);
    QString clauseText(const SqlWorkList& work, int column);

    QWidget* owner_;
    const std::vector<duv_table_rec>& tables_;
    int32_t count_;
};

// The descending order word and the type words the builder reads.
QString descendingOrderWord();
QString englishTypeWord();
QString numberTypeWord();

} // namespace veltra::qry
