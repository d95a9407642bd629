#pragma once
// What the spreadsheet export does with every value of one field type,
// decided once for a column by the readers of a whole grid (the same rules
// tipul_zero_at_first applies to one value).

#include <QString>
#include <QStringView>
#include <QVariant>

namespace veltra {
namespace office {
class CommaSeparatedWriter;
}

// A text kept as a formula text when it begins with "-", "0" or "+"; a date
// as its serial day number (when the flag is set or the station's
// TransferToExcel is not 1); the value as it is.
enum class SpreadsheetValueRule { ProtectedText, SerialDate, AsItIs };
SpreadsheetValueRule spreadsheet_value_rule(const QVariant& w_type, bool w_flag);
// The value under the rule, as text; `scratch` holds it when it is not the
// value itself.
QStringView spreadsheet_value(QStringView w_value, SpreadsheetValueRule rule, QString& scratch);
// The same value written to the export file, quoted, without a text made
// for it.
void write_spreadsheet_value(office::CommaSeparatedWriter& out, QStringView w_value, SpreadsheetValueRule rule);

} // namespace veltra
