#pragma once
// A criterion line as the criteria grid holds it: an operator of the
// criteria editor's list, one blank, then the value. The split finds the
// operator and where the value starts; the check tells whether the value is
// made of literals only, so that no text of a stored definition can change
// the statement's shape.

#include <QString>
#include <QStringList>

namespace veltra::qry {

// The thirteen operators of the criteria editor, in list order.
const QStringList& criteriaOperators();

// The operator of a line holding a blank: the first word, upper-cased,
// widened to "NOT IN", "NOT BETWEEN", "IS NULL" or "IS NOT NULL"; pos is
// the number of characters before the value (0-based start of the value).
void peruk_criteria_with_space(const QString& text, QString& op, int& pos);
// The operator of a line without a blank: the shortest leading operator.
void peruk_criteria_with_no_space(const QString& text, QString& op, int& pos);
// Either of the two, as the line asks (the line trimmed).
void split_criterion(const QString& text, QString& op, int& pos);

// True when the trimmed line is one of the thirteen operators followed by
// items joined by AND, OR or "," (in brackets for IN and NOT IN, none for
// IS NULL and IS NOT NULL). An item is a quoted literal with its inner
// apostrophes doubled, a number (in number columns only), or a placeholder
// '?name?', ?name? or ?PARM.name? whose name holds no apostrophe and no "?".
bool criterion_is_literal(const QString& line, bool numberColumn);

// The first placeholder of the line that stands outside quotes (?name?), or
// an empty text. The host splices a value in its place as it stands, so in
// a text or date column it must be written '?name?'.
QString criterion_bare_placeholder(const QString& line);

} // namespace veltra::qry
