#include "mdl_arr_doch.h"

#include "mdl_arr_doch_trap.h"
#include "mdl_word.h"
#include "mdl_Maintenance_text_order.h"
#include "report_delivery.h"
#include "reports_state.h"
#include "station_settings.h"

#include "flex_grid.h"

#include "vb/vb_values.h"

#include <array>

namespace veltra {
namespace {

const QString kBizAndWord = QStringLiteral("biz_and_word");
// The last piece of a report's rich text ends with this mark (the byte 0xC7
// of the Hebrew code page); the host writes a backslash as the pair of
// bytes 0xBE 0xC0.
constexpr char16_t kRtfEndMark = 0x05B7;
const QString kRtfBackslash = QString(QChar(0x00BE)) + QChar(0x05B0);
// A blank inside rich text comes as the byte 0xBF.
constexpr char16_t kRtfBlank = 0x00BF;

// The columns of the line from start (1-based), as Mid gives them, without
// a text made of them.
QStringView columns(const QString& line, qsizetype start, qsizetype length) {
    if (start > line.size())
        return {};
    return QStringView(line).mid(start - 1, std::min(length, line.size() - start + 1));
}

// The columns without their leading and trailing blanks, as Trim leaves them.
QStringView trimmedColumns(const QString& line, qsizetype start, qsizetype length) {
    return doch::trimmedBlanks(columns(line, start, length));
}

// A text of the columns: the one kept from the record before where the
// columns are the same (a report's fields mostly repeat their font, colour
// and letters), else a new one kept for the next.
const QString& sharedColumns(QString& kept, QStringView part) {
    if (kept != part)
        kept = part.toString();
    return kept;
}

// The leading number of a column run of the line, as a 16-bit integer.
int16_t lineNumberAt(const QString& line, int start, int length) {
    return vb::CInt(vb::Val(trimmedColumns(line, start, length)));
}

// The type code as fixed to its five columns, the text kept for it from an
// earlier field: a report's line mostly repeats a few types field by field.
const QString& fixedTypeCode(QStringView type) {
    struct Kept {
        QString columns;
        QString code;
    };
    static std::array<Kept, 8> kept;
    static size_t next = 0;
    for (const Kept& k : kept)
        if (!k.code.isNull() && k.columns == type)
            return k.code;
    Kept& slot = kept[next];
    next = (next + 1) % kept.size();
    slot.columns = type.toString();
    slot.code = vb::Fixed(type, 5);
    return slot.code;
}

grid::FlexGrid& exportTable() { return *doch::preview().flex_vp_to_excel; }

// The field goes to its row of the export table, with its type code beside
// it; the table keeps types for its first 8000 rows only.
void copyToExportTable(const sade_doch& record, const QString& line) {
    ReportsState& r = reportsState();
    grid::FlexGrid& flex = exportTable();
    DochCellTypes& types = r.arr_doch_cell_types;
    if (flex.Cols() <= r.g_doch_grid_col)
        flex.setCols(flex.Cols() + 1);
    if (record.row > flex.Rows()) {
        if (types.upperRow() < record.row && record.row <= 7000)
            types.setUpperRow(types.upperRow() + 1000);
        flex.setRows(record.row);
    }
    if (flex.Rows() > types.upperRow() && flex.Rows() <= 7000)
        types.setUpperRow(flex.Rows() + 1000);
    // The fields of a report mostly share their type: each cell keeps the
    // text of the one before where it is the same.
    static QString trimmedType;
    if (flex.Rows() <= 8000)
        types.set(r.g_doch_grid_col, flex.Rows() - 1,
                  sharedColumns(trimmedType, doch::trimmedBlanks(record.type_code)));
    flex.Select(record.row - 1, r.g_doch_grid_col);
    const bool tableFont = trimmedColumns(line, 430, 20).compare(QLatin1String("veltra_tbl"), Qt::CaseInsensitive) == 0;
    flex.setTextMatrix(flex.Rows() - 1, r.g_doch_grid_col, tableFont ? QString() : record.text);
    r.g_doch_grid_col += 1;
}

} // namespace

void reset_arr_doch_printers() {
    reportsState().arr_doch_printers = {doch_printer{1, stationSettings().g_printer_name}};
}

void nihul_doch(const QString& command, const QString& line, const QString& mode) {
    doch::trapped(QStringLiteral("nihul_doch"), [&] {
        ReportsState& r = reportsState();
        doch_cursor_rec& cursor = r.doch_cursor;
        const bool textReport = r.g_doch_output == QLatin1String("direct_text");
        if (!textReport) {
            if (mode == kBizAndWord && command == QLatin1String("IPUS")) {
                cursor.curr_row = 1;
                cursor.sade_count = 0;
                r.g_doch_row_bottom = 0;
                return;
            }
            if (command == QLatin1String("IPUS_FIX_TOP")) {
                cursor.curr_y = 100;
                cursor.sade_count = 0;
                r.sw_keep_row_height = false;
                return;
            }
            if (cursor.row_height == 0)
                cursor.row_height = 16;
        }
        sade_doch record;
        set_w_sade_doch_values(record, line, cursor.curr_row, cursor.curr_y, cursor.row_height, mode);
        if (textReport)
            return;
        // An empty printer argument names the station's report printer.
        if (record.text.isEmpty() && r.g_kov == QLatin1String("#KOV_PRINTER:"))
            record.text = stationSettings().g_printer_name;
        if (!vb::Trim(record.text).isEmpty() || !vb::Trim(r.g_kov).isEmpty()) {
            cursor.sade_count += 1;
            if (doch::isRichText(record.type_code)) {
                cursor.rtf_text += record.text;
                if (!cursor.rtf_text.endsWith(QChar(kRtfEndMark)))
                    return;
                cursor.rtf_text.chop(1);
                if (!cursor.rtf_text.isEmpty())
                    cursor.rtf_text.replace(kRtfBackslash, QStringLiteral("\\"));
                record.text = cursor.rtf_text;
                cursor.rtf_text.clear();
            }
            sade_doch_to_preview(record, cursor.sade_count, cursor.curr_y, mode);
            return;
        }
        const QString type = vb::Trim(record.type_code);
        if (type == QLatin1String("13") || type == QLatin1String("14")) {
            cursor.sade_count += 1;
            sade_doch_to_preview(record, cursor.sade_count, cursor.curr_y, mode);
        } else if (mode == kBizAndWord) {
            // An empty field of another type is not drawn, but keeps its
            // place in the word-processor document's line.
            sade_doch copy = record;
            copy.font_name = vb::Trim(get_sade_font_name(copy.font_name));
            if (vb::Trim(copy.color).isEmpty())
                copy.color = QStringLiteral("0");
            word_tipul_sade(copy, record.text);
        }
    });
}

void set_w_sade_doch_values(sade_doch& record, const QString& line, int16_t& curr_row, int32_t& curr_y,
                            int16_t& row_height, const QString& mode) {
    int step = 0;
    doch::trapped(QStringLiteral("set_w_sade_doch_values"), [&] {
        ReportsState& r = reportsState();
        const bool textReport = r.g_doch_output == QLatin1String("direct_text");
        step = 1;
        if (line.size() < 300) {
            // Not a field line: the whole line joins the line built last.
            record.type_code = vb::Fixed(u"0", 5);
            record.text = line;
            record.width = 1;
            record.col = 1;
            record.row = int16_t(exportTable().Row() + 1);
        } else {
            record.type_code = fixedTypeCode(trimmedColumns(line, 301, 5));
            if (doch::isRichText(record.type_code)) {
                record.text = vb::RTrim(columns(line, 1, 300));
                record.text.replace(QChar(kRtfBlank), QLatin1Char(' '));
            } else {
                record.text = trimmedColumns(line, 1, 300).toString();
            }
            step = 2;
            record.width = lineNumberAt(line, 306, 4);
            record.row = lineNumberAt(line, 400, 4);
            record.col = lineNumberAt(line, 404, 4);
        }
        step = 3;
        if (!record.text.isEmpty() && record.width == 1) {
            record.width = 3;
            record.type_code = vb::Fixed(u"0", 5);
        }
        step = 4;
        if (curr_row != record.row) {
            const bool lineStarted = curr_row != 0;
            curr_row = record.row;
            if (textReport) {
                if (lineStarted)
                    file_text_new_line(QStringLiteral("כ"));
                file_text_set_sade(record.text, record.width, record.col, record.type_code);
            } else {
                if (mode == kBizAndWord) {
                    word_line_2_word_new(QString());
                    word_add_sade_2_line(true, sade_doch{});
                    word_open_new_line();
                }
                r.g_doch_grid_col = 0;
                grid::FlexGrid& flex = exportTable();
                flex.setRows(flex.Rows() + 1);
                DochCellTypes& types = r.arr_doch_cell_types;
                if (types.upperRow() < flex.Rows() && flex.Rows() <= 8000)
                    types.setUpperRow(types.upperRow() + 1000);
                step = 5;
                // The line pitch of the report's width band (CLng rounds
                // halves to even).
                curr_y = curr_y + vb::CLng(double(row_height) * 210.0 / r.g_doch_line_divisor);
                if (r.sw_keep_row_height && r.g_doch_row_bottom > curr_y)
                    curr_y = curr_y > r.g_doch_row_bottom - 150 ? r.g_doch_row_bottom - 100 : r.g_doch_row_bottom - 200;
                row_height = 16;
            }
        } else if (textReport) {
            file_text_set_sade(record.text, record.width, record.col, record.type_code);
        }
        step = 6;
        if (!textReport)
            copyToExportTable(record, line);
        step = 7;
        set_w_sade_font_properties(record, line);
    }, &step);
}

void set_w_sade_font_properties(sade_doch& record, const QString& line) {
    int step = 0;
    doch::trapped(QStringLiteral("set_w_sade_font_properties"), [&] {
        // The texts of the record before, shared where this one's are the same.
        static QString color, sizeColumns, size, fontColumns, fontName, bold, underline, border;
        // The report's base size as a text, made again only when it changes.
        static int16_t baseSize = 0;
        static QString baseSizeText;
        step = 1;
        record.color = sharedColumns(color, trimmedColumns(line, 408, 20));
        step = 2;
        const QStringView sizePart = trimmedColumns(line, 428, 2);
        if (sizePart.isEmpty()) {
            const int16_t base = reportsState().g_doch_font_size;
            if (baseSizeText.isNull() || base != baseSize) {
                baseSize = base;
                baseSizeText = QString::number(base);
            }
            record.font_size = baseSizeText;
        } else {
            if (sizeColumns != sizePart) {
                sizeColumns = sizePart.toString();
                // Sizes above 80 stand for the large sizes: 81 is 96, 90 is 240.
                const int16_t points = vb::CInt(sizePart);
                size = QString::number(points > 80 ? (points - 80) * 16 + 80 : points);
            }
            record.font_size = size;
        }
        step = 3;
        const QStringView fontPart = trimmedColumns(line, 430, 20);
        if (fontColumns != fontPart || fontName.isNull()) {
            fontColumns = fontPart.toString();
            fontName = vb::Fixed(vb::Trim(get_sade_font_name(fontColumns)), 20);
        }
        record.font_name = fontName;
        step = 4;
        // A letter missing from a short line is a blank.
        const auto letter = [&line](QString& kept, qsizetype column) -> const QString& {
            const QStringView part = columns(line, column, 1);
            return part.isEmpty() ? sade_doch_blanks<1>() : sharedColumns(kept, part);
        };
        record.bold = letter(bold, 450);
        record.underline = letter(underline, 451);
        record.border = letter(border, 452);
    }, &step);
}

QString get_sade_font_name(const QString& name) {
    const QString trimmed = vb::Trim(name);
    return trimmed.isEmpty() ? QStringLiteral("Veltra_Z2U") : trimmed;
}

QString sade_doch_to_str(const QString& line, const QString& text, int width, int& start_col, const QString& flag) {
    QString result = line;
    doch::trapped(QStringLiteral("sade_doch_to_str"), [&] {
        QString piece = text;
        if (flag == QStringLiteral("כ")) {
            piece = FixTeur_kelet(piece, true);
            if (reportsState().sw_email_in_doch) {
                // The text ends at the field's right edge.
                if (piece.size() < width)
                    piece = QString(width - piece.size(), QLatin1Char(' ')) + piece;
            } else {
                piece = vb::StrReverse(piece);
            }
        }
        if (start_col < 1)
            throw vb::VbError(vb::InvalidProcedureCall);
        const qsizetype from = start_col - 1;
        if (from >= result.size())
            return;
        const qsizetype count = std::min(piece.size(), result.size() - from);
        result.replace(from, count, piece.left(count));
    });
    return result;
}

} // namespace veltra
