#pragma once
// What the statement builder may write. Table, field and alias names come
// only from the loaded dictionary, and criterion lines only as literals, so
// a definition stored on the host cannot change the statement's shape; join
// conditions come from the host's own files. The first part that breaks
// this stops the build.

#include "dictionary/dictionary_names.h"
#include "statement/sql_builder.h"

#include <optional>

namespace veltra::qry {

struct StatementFault {
    int grid = 0;   // the definition tab: 0 output columns, 1 criteria, 2 sort
    int column = 0; // the grid column (from 1)
    QString line;   // the criterion line, empty for a name
    QString placeholder; // a placeholder the line leaves unquoted in a text or date column
    // The message the user sees.
    QString message() const;
};

// The first part of the grids the builder may not write; nullopt when all
// is sound. builder gives the table list and the default criteria types.
std::optional<StatementFault> check_statement_parts(const DefinitionGrids& grids, const DictionaryNames& names,
                                                    SqlStatementBuilder& builder);

} // namespace veltra::qry
