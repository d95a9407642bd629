#pragma once
// A pivot table added to an xlsx workbook: its cache over a range of a data
// sheet (refreshed when the spreadsheet program opens the file, with the
// records it holds now) and the table itself on another sheet, each field
// placed as a row, column, page or data field.

#include "office/spreadsheet_sheet.h"

#include <QString>
#include <vector>

namespace veltra::office {

struct PivotTableField {
    enum class Axis { None, Row, Column, Page, Data };
    enum class Function { Sum, Average, Count };
    Axis axis = Axis::None;
    Function function = Function::Sum;  // data fields
    bool subtotals = true;              // row and column fields
};

struct PivotTableDefinition {
    QString name;               // "PivotTable_1"
    QString source_sheet;       // the data sheet's name
    int source_rows = 0;        // captions included
    int source_cols = 0;
    int table_sheet = 2;        // 1-based sheet of the workbook that holds the table
    int first_row = 3;          // 1-based cell of the table's top left corner
    int first_col = 1;
    std::vector<PivotTableField> fields;  // one per source column
    // Field indexes in the order they stand in each area.
    std::vector<int> row_fields, column_fields, page_fields, data_fields;
};

// The range text of a block of the sheet: "A1:F25".
QString rangeText(int first_row, int first_col, int last_row, int last_col);

// Adds the table to the workbook at path, whose sheet source_sheet holds the
// data in `data` (the same cells, row 0 the captions). False with the reason
// when the package cannot be read or written.
bool addPivotTable(const QString& path, const PivotTableDefinition& table, const SpreadsheetSheet& data,
                   QString* error);

} // namespace veltra::office
