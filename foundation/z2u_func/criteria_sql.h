#pragma once
// Query-by-example criteria turned into the condition that follows a
// column's name in the query's WHERE text. A value the user typed always
// reaches the condition as a quoted literal (or, on a numeric column, as a
// plain number), never as SQL text of its own.

#include <QString>

namespace veltra::z2u {

// The pattern dialect of the host's database.
enum CriteriaDialect : int {
    MatchesDialect = 0, // " MATCHES " with * and ?
    LikeDialect = 1,    // " LIKE " with % and _ (typed * and ? are translated)
};

// The condition for the criterion typed into a field. numericColumn takes
// numbers without quotes; column names the column again in the second half
// of an alternative ("a|b"). A dialect other than the two above has no
// pattern form.
QString criterionCondition(const QString& criterion, bool numericColumn, const QString& column,
                           int dialect);

// Whether a comparison sign may stand at the place of a criterion's
// operator: "ONE" (the only sign), "FIRST" or "SECOND" of two.
bool signAllowed(const QString& place, const QString& sign);

} // namespace veltra::z2u
