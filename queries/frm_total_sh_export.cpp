// The totals window to the spreadsheet: the designed sheet, written as a
// workbook from the grid with each column's number format, alignment,
// colours and bold, the headings styled; or the query window's own rows as
// a comma-separated file. Either file is then opened with the desktop's
// program for it.

#include "frm_total_sh.h"

#include "event_guard.h"
#include "foundation_state.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_Maintenance_values.h"
#include "mdl_system.h"
#include "mdl_system_components.h"
#include "mdl_system_services.h"
#include "station_settings.h"

#include "grid/flex_grid.h"
#include "office/spreadsheet_sheet.h"
#include "vb/vb_values.h"

#include <QDate>
#include <algorithm>

namespace veltra {

namespace {

// Turns the totals grid into a workbook, or has the query window write its own rows as a
// comma-separated file, as excel_mode chooses. For the workbook, a column's type code is sorted
// into one of the groups below, which decides the number format, how the cell texts are prepared
// and whether a cell may become a number. The grid is read column by column into a sheet in
// memory, and text lengths gathered on the way give the column widths. The workbook writer opens
// its own file; the comma-separated one is opened by export_to_excel.
enum class SheetGroup { ReorderedText, Text, Number, Date, Other };

// A blank code reads as 0 and so lands in Text. That is also the group of a grid column without a
// descriptor, since write_excel_file_table_des passes an empty code for it.
SheetGroup sheetGroupOf(const QString& typeCode) {
    const int type = vb::CInt(vb::Val(typeCode));
    switch (type) {
    case 141: case 384: case 128: case 14: case 999:
        return SheetGroup::ReorderedText;
    case 13: case 256: case 0: case 12: case 998: case 555:
        return SheetGroup::Text;
    case 1: case 261: case 5:
        return SheetGroup::Number;
    case 7: case 263:
        return SheetGroup::Date;
    default:
        return SheetGroup::Other;
    }
}

// The number format of a column's data rows; a type in no group gets the
// General format.
QString sheetNumberFormat(SheetGroup group, const QString& displayFormat) {
    switch (group) {
    case SheetGroup::ReorderedText:
    case SheetGroup::Text:
        return QStringLiteral("@");
    case SheetGroup::Number: {
        if (vb::Trim(displayFormat).isEmpty())
            return QStringLiteral("0");
        QString f = convert_to_vb_format(vb::Trim(displayFormat));
        // In a spreadsheet format a leading minus is printed as it stands, so with "-0" the value
        // 12 would show as -12. One such sign is dropped.
        if (f.startsWith(QLatin1Char('-')))
            f.remove(0, 1);
        return f;
    }
    case SheetGroup::Date: {
        const QString f = vb::Trim(displayFormat);
        return f.isEmpty() ? QStringLiteral("dd/mm/yyyy") : f;
    }
    case SheetGroup::Other:
        break;
    }
    return QString();
}

// A date text as the spreadsheet's serial day number (days from
// 30/12/1899), for the formats that read as a whole date.
QString dateCellText(const QString& text, const QString& displayFormat) {
    if (vb::Trim(text).isEmpty())
        return text;
    // Upper case lets "dd/mm/yyyy" and "DD/MM/YYYY" take the same branch.
    const QString f = vb::Trim(displayFormat).toUpper();
    if (f == QLatin1String("DD/MM/YY") || f == QLatin1String("DD/MM/YYYY")) {
        const QDate date = vb::dateFromDayFirst(vb::Trim(text));
        // 01/01/1900 gives 2, being two days after the base date. The digits later pass the
        // IsNumeric test in write_excel_file_table_des, so the cell holds a number that the date
        // format can show.
        if (date.isValid())
            return QString::number(QDate(1899, 12, 30).daysTo(date));
        // A text that is no date but is numeric is taken as a day number already and only trimmed.
        if (vb::IsNumeric(text))
            return vb::Trim(text);
        return text;
    }
    if (f == QLatin1String("DD/MM") && text.left(2) <= QLatin1String("09") && text.size() >= 5)
        return text.mid(3, 2) + QLatin1Char('/') + text.left(2);
    return text;
}

// The mask drops the alpha byte, so opaque red 0xFFFF0000 becomes 0xFF0000. An invalid colour
// gives -1, which no masked colour can equal.
int32_t sheetRgb(const QColor& c) { return c.isValid() ? int32_t(c.rgb() & 0xFFFFFF) : -1; }

} // namespace

void frm_total_sh::export_to_excel() {
    guarded(QStringLiteral("export_to_excel"), [&] {
        // Tested before the wait notice goes up, so this early return leaves no notice behind to
        // remove.
        if (!sw_create_object(QStringLiteral("EXCEL")))
            return;
        display_hodaa(QStringLiteral("pleas_wait"), QStringLiteral("אקסל"));
        const QString base = QStringLiteral("operation_sh_data");
        const QString folder = vb::Trim(stationSettings().g_my_files_path);
        // The base name is joined on without a separator, so the folder setting has to end with
        // its own.
        QString path = !folder.isEmpty() ? stationSettings().g_my_files_path + base
                                         : foundationState().g_general->get_windows_temporary_path(base);
        // Set by the comma-separated branch alone. It stays false for a workbook, which keeps the
        // opening step below from acting on a file that write_excel_file_table_des has opened
        // itself.
        bool written = false;
        switch (excel_mode) {
        case 0: {
            // A workbook the desktop opens: saved, under a name no earlier
            // export (perhaps still open) holds.
            path += QStringLiteral(".xlsx");
            bool save = true;
            write_excel_file_table_des(path, save);
            break;
        }
        case 1: {
            path += QStringLiteral(".csv");
            kelet* query = screen();
            if (!query)
                throw vb::VbError(vb::ObjectNotSet);
            written = query->write_excel_file_table_reg(path);
            break;
        }
        default:
            break;
        }
        if (written && path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            open_written_file(path);
        force_del_hodaa();
    });
}

// Builds the whole sheet in memory, then names, writes and opens the file. file_name comes in as a
// proposal and is passed by reference to set_excel_file_follow_name, so the caller's path can
// change as well.
void frm_total_sh::write_excel_file_table_des(QString& file_name, bool&) {
    // Marks the step reached, for the name handed to guarded in the catch block. A failing
    // writeWorkbook, for example, is reported with 80.
    int line = 0;
    try {
        line = 10;
        const grid::FlexGrid& g = *flex_group_sh;
        office::SpreadsheetSheet sheet;
        sheet.right_to_left = foundationState().sw_rtl;
        line = 20;
        // next_lines_mode is the mode the next click on the lines command will use, so 1 means
        // that the grid's lines are off now.
        sheet.hide_grid_lines = next_lines_mode == 1;
        const QFont gridFont = g.font();
        const QString reversedTotal = QStringLiteral("יללכ בושיח");
        const QString grandTotal = QStringLiteral("חישוב כללי");
        std::vector<qsizetype> longest;
        line = 30;
        // Sheet column, counted apart from grid column c so that hidden columns leave no gap. With
        // grid column 2 hidden, columns 1 and 3 become sheet columns 0 and 1.
        int x = -1;
        for (int c = 1; c < g.Cols(); ++c) {
            if (g.ColHidden(c))
                continue;
            ++x;
            // Descriptors count from 0 and grid columns from 1, so column c is described by entry
            // c - 1.
            const bool described = size_t(c - 1) < arr_sade_operation.size();
            const QString type = described ? vb::Trim(arr_sade_operation[size_t(c - 1)].type_code) : QString();
            const QString displayFormat = described ? arr_sade_operation[size_t(c - 1)].format : QString();
            const SheetGroup group = sheetGroupOf(type);
            line = 40;
            office::CellStyle columnStyle;
            columnStyle.number_format = sheetNumberFormat(group, displayFormat);
            const QString align = get_alignment(type);
            if (align == QLatin1String("LEFT_ALIGN"))
                columnStyle.align = office::CellStyle::Align::Left;
            else if (align == QLatin1String("RIGHT_ALIGN"))
                columnStyle.align = office::CellStyle::Align::Right;
            // Qt gives -1 as the point size of a font that was sized in pixels; 0 is stored in
            // that case.
            columnStyle.font_size = gridFont.pointSizeF() > 0 ? gridFont.pointSizeF() : 0;
            columnStyle.font_name = gridFont.family();
            line = 50;
            office::CellStyle heading;
            heading.font_size = 14;
            heading.font_rgb = 0x800000;
            heading.font_name = QStringLiteral("Ariel");
            heading.bold = true;
            sheet.at(0, x) = office::SheetCell::ofText(g.TextMatrix(0, c));
            sheet.at(0, x).style = sheet.style(heading);
            if (size_t(x) >= longest.size())
                longest.resize(size_t(x) + 1, 0);
            // The heading is set at size 14, so its length counts 1.4 times, rounded up: 8
            // characters give (112 + 9) / 10 = 12.
            longest[size_t(x)] = (g.TextMatrix(0, c).size() * 14 + 9) / 10;
            line = 60;
            // Sheet rows keep the grid's row numbers, with the heading at 0. Row visibility is not
            // tested, so rows folded away by the outline are written too.
            for (int r = 1; r < g.Rows(); ++r) {
                QString text = g.TextMatrix(r, c);
                if (group == SheetGroup::ReorderedText)
                    text = FixTeur_kelet(text, true);
                else if (group == SheetGroup::Date)
                    text = dateCellText(text, displayFormat);
                get_reverse_str(text, type);
                // The total's label can stand in the grid with its letters in reverse order; the
                // workbook gets it in reading order. The replacement works on the text as
                // get_reverse_str leaves it.
                text.replace(reversedTotal, grandTotal);
                if (g.RowOutlineLevel(r) > 0 && g.IsSubtotal(r))
                    text = QStringLiteral("    ") + text;
                office::CellStyle style = columnStyle;
                const QColor back = g.CellBackColor(r, c);
                // Black counts as no fill, so a cell whose background reads as 0 is not painted
                // black.
                if (back.isValid() && (back.rgb() & 0xFFFFFF) != 0)
                    style.fill_rgb = sheetRgb(back);
                office::SheetCell cell;
                // A blank cell keeps the column's style and its fill, but takes no font colour or
                // bold and does not count towards the width.
                if (!vb::Trim(text).isEmpty()) {
                    style.font_rgb = sheetRgb(g.CellForeColor(r, c));
                    style.bold = g.CellFont(r, c).bold();
                    // The two text groups never become numbers, so a code such as "007" keeps its
                    // zeros.
                    const bool number = group != SheetGroup::ReorderedText && group != SheetGroup::Text &&
                                        vb::IsNumeric(text);
                    cell = number ? office::SheetCell::ofNumber(vb::Val(text)) : office::SheetCell::ofText(text);
                    longest[size_t(x)] = std::max(longest[size_t(x)], text.size());
                }
                cell.style = sheet.style(style);
                sheet.at(r, x) = cell;
            }
        }
        line = 70;
        // Fitted to the texts: the workbook is written, not shown by a
        // spreadsheet program that could fit them itself.
        sheet.column_widths.assign(longest.size(), 0);
        // Two characters of margin are added, so a longest text of 12 gives 14 and an empty column
        // gives 3. 255 is the widest column a spreadsheet accepts.
        for (size_t k = 0; k < longest.size(); ++k)
            sheet.column_widths[k] = std::min<double>(255, double(std::max<qsizetype>(longest[k], 1)) + 2);
        line = 80;
        set_excel_file_follow_name(file_name);
        QString error;
        if (!office::writeWorkbook(file_name, {&sheet}, &error))
            throw vb::VbError(1004, error);
        line = 90;
        open_written_file(file_name);
    } catch (...) {
        // The bare throw raises the exception now being handled once more, inside guarded, so it
        // has to stay within this catch block.
        guarded(QStringLiteral("frm_total_sh.write_excel_file_table_des at line-> ") + QString::number(line),
                [] { throw; }, false);
    }
}

} // namespace veltra
