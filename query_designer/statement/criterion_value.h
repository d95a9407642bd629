#pragma once
// The value of a criterion line typed in the criteria editor, made into
// literals before it is stored in a text or date column: each alternative
// (the parts between " AND ", " OR " and " , ", outside quotes) that is not
// already a quoted literal becomes one, with its apostrophes doubled, so
// that no typed text can change the shape of the statement built from the
// line; a bare placeholder ?name? takes its quoted form '?name?'.

#include <QString>

namespace veltra::qry {

// inBrackets: an IN list, whose brackets stay around the alternatives.
QString criterion_value_as_literals(const QString& value, bool inBrackets);
// One item picked from a tree into a text or date column's line: a quoted
// literal stays as it is; anything else, a placeholder too, is quoted with
// its apostrophes doubled.
QString criterion_item_as_literal(const QString& item);

} // namespace veltra::qry
