/*
 * Builds the generator's table list from its dictionary lines, given in file order. A change of
 * table name opens an entry and takes the next join line, and the condition is kept for that
 * table's remaining lines.
 */
#include "dictionary/duv_tables.h"

#include "grids/code_words.h"
#include "vb/vb_values.h"

namespace veltra::qry {

DuvTablesReader::DuvTablesReader(std::vector<duv_table_rec>& tables, int32_t& count, const QStringList* joins)
    : tables_(tables), count_(count), joins_(joins) {
    tables_.clear();
    count_ = 0;
}

void DuvTablesReader::add(const QString& rawLine, const duv_file_line& line) {
    if (line.table_name != lastTable_) {
        lastTable_ = line.table_name;
        if (count_ == INT32_MAX)
            throw vb::VbError(vb::Overflow);
        ++count_;
        tables_.emplace_back();
        // A table whose join line is missing or has another number must not inherit the condition
        // of the table before.
        pendingJoin_.clear();
        if (joins_ && nextJoin_ < joins_->size()) {
            // Consumed whether or not it matches: a mismatched line is not
            // tried for the next table.
            const duv_join_line join = readDuvJoinLine((*joins_)[nextJoin_++]);
            if (join.table_no == duvTableNumberText(rawLine))
                pendingJoin_ = join.join_text;
        }
    }
    // A blank name equals the initial lastTable_, so a first line without a name opens no entry
    // and ends here.
    if (tables_.empty())
        throw vb::VbError(vb::SubscriptOutOfRange);
    duv_table_rec& entry = tables_.back();
    entry.table_name = line.table_name;
    entry.alias = line.alias.left(1);
    entry.outer_flag = line.outer_flag == QLatin1String("y") ? yesLetter() : noLetter();
    entry.join_text = pendingJoin_;
    entry.table_no = duvTableNumber(rawLine);
    entry.parent_no = duvParentNumber(rawLine);
}

} // namespace veltra::qry
