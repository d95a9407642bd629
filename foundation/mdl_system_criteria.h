#pragma once
// The check of a search criterion typed into a number or date field of an
// input screen that takes criteria: an optional comparison operator of one
// or two characters, then a number, a date or a range of two values joined
// by ":". An unacceptable value is told on the message line with the
// field's name.

#include <QString>
#include <QVariant>

namespace veltra {

// True when the value is acceptable; the value comes back with its dates in
// the field's display format and without blanks around it (a number keeps
// the signs it was typed with).
bool check_criteria_values(QString& value, const QString& field_type, const QString& format,
                           const QVariant& field_name);

} // namespace veltra
