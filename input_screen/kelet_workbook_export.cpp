// The export file made into a workbook for the user: the file read as the
// spreadsheet reads it (a number text a number, ="x" the text x, a day
// number a date in the field's format), right to left, the caption row in
// the screen's dark red, each visible field's alignment and number format,
// the columns as wide as their longest text. The workbook goes beside the
// file under its name with the ending ".xlsx".

#include "kelet.h"
#include "kelet_exported_field.h"

#include "foundation_state.h"
#include "kelet_fault.h"
#include "kelet_letters.h"
#include "mdl_arr_window.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_values.h"
#include "mdl_system_services.h"
#include "sliced_wait.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "grid/flex_grid.h"
#include "office/spreadsheet_sheet.h"
#include "vb/vb_values.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace veltra {
namespace {

// The caption row's look: right-aligned, bold, 14 points, dark red, in the
// font the screen's workbooks have always named.
office::CellStyle workbookCaptionStyle() {
    office::CellStyle s;
    s.align = office::CellStyle::Align::Right;
    s.bold = true;
    s.font_size = 14;
    s.font_name = QStringLiteral("Ariel");
    s.font_rgb = 0x800000;
    return s;
}

// The length of the number's General text (eleven significant digits, as
// printf's %.11g), counted on the stack rather than by making the text for
// every number of the sheet. A number whose shortest exact form has at most
// eleven significant digits shows those digits (its General text is that
// form laid out), so its length follows from their count and the exponent;
// any other number (and a subnormal one, whose shortest form is shorter than
// its General text) has its text made.
qsizetype workbookGeneralLength(double number) {
    if (number == 0)
        return 1; // "0", whatever its sign
    char shortest[40];
    const auto s = std::to_chars(shortest, shortest + sizeof shortest, number, std::chars_format::scientific);
    if (s.ec == std::errc() && std::abs(number) >= std::numeric_limits<double>::min()) {
        const char* p = shortest;
        const int negative = *p == '-' ? 1 : 0;
        p += negative;
        int digits = 0;
        for (; p < s.ptr && *p != 'e'; ++p)
            if (*p != '.')
                ++digits;
        int exponent = 0;
        if (p < s.ptr)
            std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), s.ptr, exponent);
        if (digits <= 11) {
            if (exponent >= 11 || exponent < -4) {
                // d.ddde+XX: the exponent has two digits at least.
                const int e = std::abs(exponent);
                return negative + digits + (digits > 1 ? 1 : 0) + 2 + (e >= 100 ? 3 : 2);
            }
            if (exponent >= 0)
                return negative + exponent + 1 + (digits > exponent + 1 ? 1 + digits - (exponent + 1) : 0);
            return negative + 2 + (-exponent - 1) + digits; // 0.000ddd
        }
    }
    return office::generalText(number).size();
}

// The characters a cell shows, for the column's width.
qsizetype workbookShownLength(const office::SheetCell& cell, const office::CellStyle* style) {
    switch (cell.kind) {
    case office::SheetCell::Kind::Blank: return 0;
    case office::SheetCell::Kind::Text: return cell.text.size();
    case office::SheetCell::Kind::Number:
        if (style && !style->number_format.isEmpty())
            return std::max(style->number_format.size(), workbookGeneralLength(cell.number));
        return workbookGeneralLength(cell.number);
    }
    return 0;
}

} // namespace

void kelet::restore_uncoded_characters(std::vector<office::SheetCell>& row, size_t r,
                                       const std::vector<ExportedField>& fields, QString& scratch) {
    // The file is in the Hebrew code page and the workbook in Unicode: a
    // character the code page has no byte for reached the file as '?'. Such
    // a text cell takes its characters from the grid's value, when that
    // value read as the file reads it is the very cell the file holds.
    // A workbook is made only from an export whose dates are day numbers
    // (the pivot table's, or with TransferToExcel 0), and no text that
    // holds a '?' is a date: the rules are those of such an export.
    if (int(r) >= flex->Rows())
        return;
    for (size_t k = 0; k < row.size() && k < fields.size(); ++k) {
        office::SheetCell& cell = row[k];
        const ExportedField& field = fields[k];
        if (cell.kind != office::SheetCell::Kind::Text || !cell.text.contains(QLatin1Char('?')) ||
            (field.masked && r > 0))
            continue;
        QString value = flex->TextMatrix(int(r), field.col);
        if (field.display_order)
            value = displayOrderExportText(value);
        const QStringView exported = spreadsheet_value(value, field.rule, scratch);
        const office::SheetCell in_file = office::spreadsheetCellOf(codepage::decode(codepage::encode(exported)));
        if (in_file.kind == cell.kind && in_file.text == cell.text)
            cell.text = office::spreadsheetCellOf(exported).text;
    }
}

QString kelet::export_workbook_name(const QString& csv_name) {
    return csv_name.endsWith(QLatin1String(".csv")) ? csv_name.chopped(4) + QStringLiteral(".xlsx")
                                                    : csv_name + QStringLiteral(".xlsx");
}

bool kelet::fill_export_sheet(const QString& csv_name, office::SpreadsheetSheet& sheet, SlicedWait& wait) {
    QFile file(folders::toNativePath(csv_name));
    if (!file.open(QIODevice::ReadOnly))
        throw vb::VbError(53, QStringLiteral("File not found: ") + csv_name);
    const QString text = codepage::decode(file.readAll());
    file.close();
    office::CommaSeparatedReader lines(text);
    if (!wait.run([&] { return !lines.atEnd(); }, [&] { sheet.rows.push_back(lines.nextLine()); }))
        return false;

    sheet.right_to_left = true;
    const int C = flex->Cols();
    const int R = flex->Rows();
    const int caption = sheet.style(workbookCaptionStyle());

    // The data cells' look of each visible field, by its spreadsheet column.
    std::vector<int> column_style;
    for (int16_t i = 1; i <= C - 2; ++i) {
        int16_t field = i;
        if (flex->ColHidden(calc_col(field)))
            continue;
        const QString type = i - 1 <= arr_sade.upperBound() ? vb::Trim(arr_sade[i - 1].type) : QString();
        office::CellStyle s;
        const QString align = get_alignment(type);
        if (align == QLatin1String("LEFT_ALIGN"))
            s.align = office::CellStyle::Align::Left;
        else if (align == QLatin1String("RIGHT_ALIGN"))
            s.align = office::CellStyle::Align::Right;
        if (type == QLatin1String("7")) {
            // A field without a format shows its dates as the grid does.
            const QString format = vb::Trim(arr_sade[i - 1].format);
            s.number_format = format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format;
        } else if (type == QLatin1String("5"))
            s.number_format = QStringLiteral("0.00");
        column_style.push_back(sheet.style(s));
    }
    const size_t visible = column_style.size();

    // The blank row waiting for a new record is no row.
    size_t kept = std::clamp<size_t>(sheet.rows.size(), 1, size_t(std::max(R, 1)));
    if (kept > 1 && kept == size_t(R) && vb::Trim(get_sw_new_rec(win_num)) == kelet_letters::kYes &&
        check_blank_line(R - 1, QString()))
        --kept;
    sheet.rows.resize(kept);

    // Each row in turn, a slice at a time: only the data go into the sheet
    // (the empty value that ends each line of the file is no column), the
    // caption row's look reaches over the field columns and the data look
    // covers the data rows, and no automatic fitting in the file: each
    // column is as wide as its longest text, the caption's larger bold
    // letters counted wider.
    const std::vector<ExportedField> fields = exported_fields(true);
    QString scratch;
    std::vector<qsizetype> longest;
    size_t r = 0;
    const bool whole = wait.run([&] { return r < kept; }, [&] {
        std::vector<office::SheetCell>& row = sheet.rows[r];
        if (row.size() > visible)
            row.resize(visible);
        restore_uncoded_characters(row, r, fields, scratch);
        if (row.size() < visible)
            row.resize(visible);
        for (size_t k = 0; k < visible; ++k)
            row[k].style = r == 0 ? caption : column_style[k];
        if (longest.size() < row.size())
            longest.resize(row.size(), 0);
        for (size_t c = 0; c < row.size(); ++c) {
            const office::SheetCell& cell = row[c];
            const office::CellStyle* style = cell.style >= 0 ? &sheet.styles[size_t(cell.style)] : nullptr;
            qsizetype shown = workbookShownLength(cell, style);
            if (r == 0)
                shown = (shown * 14 + 9) / 10;
            longest[c] = std::max(longest[c], shown);
        }
        ++r;
    });
    if (!whole)
        return false;
    sheet.column_widths.assign(longest.size(), 0);
    for (size_t c = 0; c < longest.size(); ++c)
        if (longest[c] > 0)
            sheet.column_widths[c] = std::min<double>(255, double(longest[c]) + 2);
    return true;
}

void kelet::write_excel_file_table_des(QString& FileName, bool, bool XlsVisible) {
    reported("write_excel_file_table_des", [&] {
        // The sheet is read from the file and the workbook written a slice
        // of rows at a time, in one wait.
        SlicedWait wait(this);
        office::SpreadsheetSheet sheet;
        QString workbook = export_workbook_name(FileName);
        if (fill_export_sheet(FileName, sheet, wait)) {
            // A workbook the user was shown may still be open in the
            // spreadsheet program: a new one never takes its name.
            if (XlsVisible)
                set_excel_file_follow_name(workbook);
            office::WorkbookWriter book(workbook, {&sheet});
            if (wait.run([&] { return book.rowsLeft(); }, [&] { book.writeRow(); })) {
                QString error;
                if (!book.finish(&error))
                    throw vb::VbError(1004, error);
                if (XlsVisible)
                    open_written_file(workbook);
                return;
            }
        }
        // Stopped: the workbook begun is dropped, and the screen may be gone.
        noteExportStopped(workbook);
    });
}

} // namespace veltra
