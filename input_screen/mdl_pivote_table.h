#pragma once
// The pivot workbook of a query window: the exported rows on the sheet
// "DATA" and, on a second sheet, the table "PivotTable_1" over them with
// each field placed by its pivot code; the spreadsheet program opens it.

#include <QString>
#include <cstdint>

namespace veltra {
namespace office {
struct PivotTableDefinition;
struct SpreadsheetSheet;
}

// The pivot workbook of the data workbook of that name, n rows (captions
// included) by m columns: written beside it with "_p" before ".xlsx" (an
// earlier one replaced) and opened for the user.
void write_xls_file(const QString& workbook_name, int32_t n, int32_t m);

// Names the data sheet "DATA", sets the table over its n by m cells at A3
// of the pivot sheet and has the active screen place the fields; the pivot
// sheet gets its frozen panes and column widths.
void create_pivote_table(office::PivotTableDefinition& table, office::SpreadsheetSheet& data,
                         office::SpreadsheetSheet& pivot_sheet, int32_t n, int32_t m);

} // namespace veltra
