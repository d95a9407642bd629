#pragma once
// The table list arr_duv_tables of a generator dictionary, read line by line
// beside its join file: the k-th join line belongs to the k-th table.

#include "dictionary/dictionary_files.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace veltra::qry {

class DuvTablesReader {
public:
    // tables and count are the control's list and its count, emptied here;
    // joins is the join file's lines, or null when it is not read.
    DuvTablesReader(std::vector<duv_table_rec>& tables, int32_t& count, const QStringList* joins);

    // One dictionary line: a new table name starts a new entry, and every
    // line rewrites the current one. A first line
    // without a table name has no entry to write.
    void add(const QString& rawLine, const duv_file_line& line);

private:
    std::vector<duv_table_rec>& tables_;
    int32_t& count_;
    const QStringList* joins_;
    qsizetype nextJoin_ = 0;
    QString lastTable_;
    QString pendingJoin_;
};

} // namespace veltra::qry
