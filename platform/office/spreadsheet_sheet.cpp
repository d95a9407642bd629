#include "office/spreadsheet_sheet.h"

#include "folders/folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include <xlsxwriter.h>

namespace veltra::office {

int SpreadsheetSheet::style(const CellStyle& s) {
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == s)
            return int(i);
    styles.push_back(s);
    return int(styles.size()) - 1;
}

SheetCell& SpreadsheetSheet::at(int row, int col) {
    if (int(rows.size()) <= row)
        rows.resize(size_t(row) + 1);
    auto& line = rows[size_t(row)];
    if (int(line.size()) <= col)
        line.resize(size_t(col) + 1);
    return line[size_t(col)];
}

QString generalText(double number) { return QString::number(number, 'g', 11); }

namespace {

// xlsx holds at most this many characters in a cell.
constexpr qsizetype kLongestCellText = 32767;

lxw_format* workbookFormatOf(lxw_workbook* book, const CellStyle& s) {
    lxw_format* f = workbook_add_format(book);
    if (s.align == CellStyle::Align::Left)
        format_set_align(f, LXW_ALIGN_LEFT);
    else if (s.align == CellStyle::Align::Right)
        format_set_align(f, LXW_ALIGN_RIGHT);
    if (s.bold)
        format_set_bold(f);
    if (s.font_size > 0)
        format_set_font_size(f, s.font_size);
    if (!s.font_name.isEmpty())
        format_set_font_name(f, s.font_name.toUtf8().constData());
    if (s.font_rgb >= 0)
        format_set_font_color(f, lxw_color_t(s.font_rgb));
    if (!s.number_format.isEmpty())
        format_set_num_format(f, s.number_format.toUtf8().constData());
    return f;
}

bool writeWorkbookSheet(lxw_workbook* book, lxw_worksheet* ws, const SpreadsheetSheet& sheet, QString* error) {
    std::vector<lxw_format*> formats;
    formats.reserve(sheet.styles.size());
    for (const CellStyle& s : sheet.styles)
        formats.push_back(workbookFormatOf(book, s));
    if (sheet.right_to_left)
        worksheet_right_to_left(ws);
    for (size_t c = 0; c < sheet.column_widths.size(); ++c)
        if (sheet.column_widths[c] > 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.column_widths[c], nullptr);
    if (sheet.freeze_row >= 0 && sheet.freeze_col >= 0)
        worksheet_freeze_panes(ws, lxw_row_t(sheet.freeze_row), lxw_col_t(sheet.freeze_col));
    QByteArray utf8;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& line = sheet.rows[r];
        for (size_t c = 0; c < line.size(); ++c) {
            const SheetCell& cell = line[c];
            lxw_format* f = cell.style >= 0 && size_t(cell.style) < formats.size() ? formats[size_t(cell.style)] : nullptr;
            lxw_error e = LXW_NO_ERROR;
            switch (cell.kind) {
            case SheetCell::Kind::Number:
                e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number, f);
                break;
            case SheetCell::Kind::Text:
                utf8 = cell.text.left(kLongestCellText).toUtf8();
                e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(), f);
                break;
            case SheetCell::Kind::Blank:
                if (f)
                    e = worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
                break;
            }
            if (e != LXW_NO_ERROR) {
                if (error)
                    *error = QString::fromUtf8(lxw_strerror(e));
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool writeWorkbook(const QString& path, const QList<const SpreadsheetSheet*>& sheets, QString* error) {
    const QByteArray target = QFile::encodeName(folders::toNativePath(path));
    // The library keeps its work files in the client's private temporary
    // folder, not in a folder every user shares.
    const QByteArray work = QFile::encodeName(folders::privateTempFolder());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(work.constData());
    lxw_workbook* book = workbook_new_opt(target.constData(), &options);
    if (!book) {
        if (error)
            *error = QStringLiteral("the workbook cannot be made");
        return false;
    }
    bool ok = true;
    lxw_worksheet* last = nullptr;
    for (const SpreadsheetSheet* sheet : sheets) {
        const QByteArray name = sheet->name.toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet->name.isEmpty() ? nullptr : name.constData());
        if (!ws) {
            if (error)
                *error = QStringLiteral("the sheet name \"%1\" is refused").arg(sheet->name);
            ok = false;
            break;
        }
        if (!writeWorkbookSheet(book, ws, *sheet, error)) {
            ok = false;
            break;
        }
        last = ws;
    }
    if (ok && last)
        worksheet_activate(last);
    const lxw_error closed = workbook_close(book);
    if (ok && closed != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(closed));
        ok = false;
    }
    if (!ok)
        QFile::remove(folders::toNativePath(path));
    return ok;
}

QString quotedCommaValue(const QString& value) {
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

std::vector<QStringList> splitCommaSeparated(const QString& text) {
    // Each value is cut out of the text whole, not built a character at a
    // time: a file of a large screen holds hundreds of thousands of them.
    std::vector<QStringList> lines;
    QStringList line;
    const QChar* data = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto endsLine = [&](qsizetype at) { return at >= n || data[at] == u'\r' || data[at] == u'\n'; };
    while (i < n) {
        QString value;
        if (data[i] == u'"') {
            const qsizetype start = ++i;
            bool doubled = false;
            while (i < n) {
                if (data[i] == u'"') {
                    if (i + 1 < n && data[i + 1] == u'"') {
                        doubled = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            value = text.mid(start, i - start);
            if (doubled)
                value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            if (i < n)
                ++i;  // the closing quote
            // Anything between the closing quote and the separator belongs
            // to the value, as the spreadsheet reads it.
            const qsizetype rest = i;
            while (i < n && data[i] != u',' && !endsLine(i))
                ++i;
            if (i > rest)
                value += QStringView(data + rest, i - rest);
        } else {
            const qsizetype start = i;
            while (i < n && data[i] != u',' && !endsLine(i))
                ++i;
            value = text.mid(start, i - start);
        }
        line << value;
        if (i < n && data[i] == u',') {
            ++i;
            if (endsLine(i)) {
                // A comma before the line's end leaves an empty last value.
                line << QString();
            } else {
                continue;
            }
        }
        if (i < n && data[i] == u'\r')
            ++i;
        if (i < n && data[i] == u'\n')
            ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.isEmpty())
        lines.push_back(line);
    return lines;
}

SheetCell spreadsheetCellOf(const QString& value) {
    if (value.isEmpty())
        return {};
    if (value.size() >= 3 && value.startsWith(QLatin1String("=\"")) && value.endsWith(QLatin1Char('"')))
        return SheetCell::ofText(value.mid(2, value.size() - 3));
    // A plain decimal number: digits with an optional sign, point and
    // exponent; "inf", "nan" and blanks around stay text.
    const QChar first = value.front();
    if (first.isDigit() || first == QLatin1Char('-') || first == QLatin1Char('+') || first == QLatin1Char('.')) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok && std::isfinite(d) && !value.back().isSpace())
            return SheetCell::ofNumber(d);
    }
    return SheetCell::ofText(value);
}

} // namespace veltra::office
