/*
 * Builds a second workbook holding the exported rows and a pivot table over them. The rows are
 * read again from the export's .csv through the active screen, which also decides the place of
 * each field; the column widths are then worked out from that placing. Both sheets are written
 * first, and the table is added to the finished file. Reading and writing share one sliced wait,
 * and a stop in either ends the job without opening anything.
 */
#include "mdl_pivote_table.h"

#include "foundation_state.h"
#include "kelet.h"
#include "kelet_exported_field.h"
#include "kelet_fault.h"
#include "main_commands.h"
#include "mdl_Maintenance_files.h"
#include "sliced_wait.h"

#include "folders/folders.h"
#include "office/pivot_package.h"
#include "office/spreadsheet_sheet.h"
#include "vb/vb_values.h"

#include <QFile>
#include <algorithm>

namespace veltra {
namespace {

// The text a cell of the data shows, for the pivot sheet's widths.
QString pivotShownText(const office::SheetCell& cell) {
    return cell.kind == office::SheetCell::Kind::Number ? office::generalText(cell.number) : cell.text;
}

// The pivot sheet's columns as wide as what the table shows in them: the
// row fields' captions and items in the first column, the data fields'
// captions or the first column field's items in the columns after it.
void fitPivotColumns(const office::PivotTableDefinition& table, const office::SpreadsheetSheet& data,
                     office::SpreadsheetSheet& sheet) {
    auto caption = [&](int f) {
        return !data.rows.empty() && size_t(f) < data.rows[0].size() ? pivotShownText(data.rows[0][size_t(f)])
                                                                      : QString();
    };
    // Starts from the caption's length and then takes the items. source_rows counts the caption
    // row, so a value of 4 reads rows 1 to 3; a row too short to hold the field is passed over.
    auto longestItem = [&](int f) {
        qsizetype longest = caption(f).size();
        for (size_t r = 1; r < data.rows.size() && int(r) < table.source_rows; ++r)
            if (size_t(f) < data.rows[r].size())
                longest = std::max(longest, pivotShownText(data.rows[r][size_t(f)]).size());
        return longest;
    };
    qsizetype first = 0;
    for (int f : table.row_fields)
        first = std::max(first, longestItem(f));
    for (int f : table.page_fields)
        first = std::max(first, caption(f).size());
    qsizetype rest = 0;
    for (int f : table.data_fields)
        rest = std::max(rest, caption(f).size() + 7);
    for (int f : table.column_fields)
        rest = std::max(rest, longestItem(f));
    // One column for the row fields, then one for each data and column field, but at least one:
    // two data fields and one column field give 4, none of either gives 2. So the first column set
    // below always exists.
    const int columns = 1 + std::max<int>(1, int(table.data_fields.size()) + int(table.column_fields.size()));
    // Every column gets the shared width first, then the first gets its own. Fewer than 8
    // characters count as 8, so the narrowest width is 10; 12 characters give 14.
    sheet.column_widths.assign(size_t(columns), double(std::max<qsizetype>(rest, 8) + 2));
    sheet.column_widths[0] = double(std::max<qsizetype>(first, 8) + 2);
}

} // namespace

void create_pivote_table(office::PivotTableDefinition& table, office::SpreadsheetSheet& data,
                         office::SpreadsheetSheet& pivot_sheet, int32_t n, int32_t m) {
    reported("create_pivote_table --- mdl_pivote_table", [&] {
        data.name = QStringLiteral("DATA");
        table.name = QStringLiteral("PivotTable_1");
        table.source_sheet = data.name;
        table.source_rows = n;
        table.source_cols = m;
        table.table_sheet = 2;
        table.first_row = 3;
        table.first_col = 1;
        // One default entry for each source column, made before the screen places the fields. A
        // negative m is taken as 0, since cast to size_t it would ask for a huge count.
        table.fields.assign(size_t(std::max<int32_t>(m, 0)), office::PivotTableField{});
        auto* screen = qobject_cast<kelet*>(activeChildForm());
        if (!screen)
            throw vb::VbError(vb::ObjectNotSet);
        int freeze_row = 0, freeze_col = 0;
        screen->pivote_tbl_tipul_sade(table, freeze_row, freeze_col, table.name, 5);
        // Must follow the placing: the widths come from the table's field lists, and with these
        // still empty the sheet would get just two columns of the least width.
        fitPivotColumns(table, data, pivot_sheet);
        pivot_sheet.right_to_left = data.right_to_left;
        pivot_sheet.freeze_row = freeze_row - 1;
        pivot_sheet.freeze_col = freeze_col - 1;
    });
}

void write_xls_file(const QString& workbook_name, int32_t n, int32_t m) {
    reported("write_xls_file --- mdl_pivote_table", [&] {
        auto* screen = qobject_cast<kelet*>(activeChildForm());
        if (!screen)
            throw vb::VbError(vb::ObjectNotSet);
        // The data workbook's cells, read again from the export file it was
        // made from, and the workbook written, a slice of rows at a time.
        const QString base = workbook_name.endsWith(QLatin1String(".xlsx")) ? workbook_name.chopped(5) : workbook_name;
        // For "orders.xlsx" the rows come from "orders.csv" and the result is "orders_p.xlsx", so
        // the data workbook itself is not overwritten.
        const QString target = base + QStringLiteral("_p.xlsx");
        SlicedWait wait(screen);
        office::SpreadsheetSheet data;
        if (!screen->fill_export_sheet(base + QStringLiteral(".csv"), data, wait)) {
            noteExportStopped(target);
            return;
        }
        office::SpreadsheetSheet pivot_sheet;
        office::PivotTableDefinition table;
        create_pivote_table(table, data, pivot_sheet, n, m);
        const QString native = folders::toNativePath(target);
        // An earlier pivot workbook that cannot be removed ends the job here, before any row is
        // written.
        if (QFile::exists(native) && !QFile::remove(native))
            throw vb::VbError(70, QStringLiteral("Permission denied: ") + target);
        // The order of the sheets matters: table_sheet is 2, so the pivot sheet has to come
        // second.
        office::WorkbookWriter book(target, {&data, &pivot_sheet});
        if (!wait.run([&] { return book.rowsLeft(); }, [&] { book.writeRow(); })) {
            noteExportStopped(target);
            return;
        }
        QString error;
        // addPivotTable works on the file by name, so it runs only once finish has succeeded. If
        // either fails, the file is removed so that no workbook without its table is left behind.
        if (!book.finish(&error) || !office::addPivotTable(target, table, data, &error)) {
            QFile::remove(native);
            throw vb::VbError(1004, error);
        }
        open_written_file(target);
    });
}

} // namespace veltra
