#include "office/spreadsheet_sheet.h"

#include "folders/folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <charconv>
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
    if (s.fill_rgb >= 0) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(s.fill_rgb));
    }
    return f;
}

// The text as UTF-8, zero-ended, in `buffer` (kept from cell to cell, so
// that a sheet's texts make no array each); ASCII, most cells, is copied
// over byte by byte.
const char* workbookCellUtf8(QStringView text, QByteArray& buffer) {
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    buffer.resize(n);
    char* dst = buffer.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (src[i] >= 0x80) {
            buffer = text.toUtf8();
            return buffer.constData();
        }
        dst[i] = char(src[i]);
    }
    return buffer.constData();
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The text as the workbook's cell holds it: the file reads "_xHHHH_" as the
// character of that number, so an underscore that begins such a run is
// written as "_x005F_", and a NUL, which ends the library's text, as
// "_x0000_". Other texts stand as they are.
QStringView workbookCellText(QStringView text, QString& escaped) {
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && plain; ++i)
        plain = text[i] != u'\0' && text[i] != u'_';
    if (plain)
        return text;
    escaped.clear();
    escaped.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\0') {
            escaped += QLatin1String("_x0000_");
        } else if (c == u'_' && i + 6 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
                   isHexDigit(text[i + 2]) && isHexDigit(text[i + 3]) && isHexDigit(text[i + 4]) &&
                   isHexDigit(text[i + 5]) && text[i + 6] == u'_') {
            escaped += QLatin1String("_x005F_");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString& path, QList<const SpreadsheetSheet*> sheets)
    : path_(path), sheets_(std::move(sheets)) {
    const QByteArray target = QFile::encodeName(folders::toNativePath(path));
    // The library keeps its work files in the client's private temporary
    // folder, not in a folder every user shares.
    work_folder_ = QFile::encodeName(folders::privateTempFolder());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(work_folder_.constData());
    book_ = workbook_new_opt(target.constData(), &options);
    if (!book_)
        error_ = QStringLiteral("the workbook cannot be made");
}

WorkbookWriter::~WorkbookWriter() {
    // Nothing of a workbook not finished is written.
    if (book_)
        lxw_workbook_free(book_);
}

bool WorkbookWriter::rowsLeft() const { return book_ && error_.isEmpty() && next_sheet_ < sheets_.size(); }

void WorkbookWriter::fail(const QString& reason) {
    if (error_.isEmpty())
        error_ = reason;
}

bool WorkbookWriter::beginSheet() {
    const SpreadsheetSheet& sheet = *sheets_[next_sheet_];
    const QByteArray name = sheet.name.toUtf8();
    sheet_ = workbook_add_worksheet(book_, sheet.name.isEmpty() ? nullptr : name.constData());
    if (!sheet_) {
        fail(QStringLiteral("the sheet name \"%1\" is refused").arg(sheet.name));
        return false;
    }
    formats_.clear();
    formats_.reserve(sheet.styles.size());
    for (const CellStyle& s : sheet.styles)
        formats_.push_back(workbookFormatOf(book_, s));
    if (sheet.right_to_left)
        worksheet_right_to_left(sheet_);
    for (size_t c = 0; c < sheet.column_widths.size(); ++c)
        if (sheet.column_widths[c] > 0)
            worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), sheet.column_widths[c], nullptr);
    if (sheet.freeze_row >= 0 && sheet.freeze_col >= 0)
        worksheet_freeze_panes(sheet_, lxw_row_t(sheet.freeze_row), lxw_col_t(sheet.freeze_col));
    if (sheet.hide_grid_lines)
        worksheet_gridlines(sheet_, LXW_HIDE_ALL_GRIDLINES);
    next_row_ = 0;
    return true;
}

void WorkbookWriter::writeRow() {
    if (!rowsLeft() || (!sheet_ && !beginSheet()))
        return;
    const SpreadsheetSheet& sheet = *sheets_[next_sheet_];
    if (next_row_ < sheet.rows.size()) {
        const size_t r = next_row_++;
        const auto& line = sheet.rows[r];
        for (size_t c = 0; c < line.size(); ++c) {
            const SheetCell& cell = line[c];
            lxw_format* f = cell.style >= 0 && size_t(cell.style) < formats_.size() ? formats_[size_t(cell.style)] : nullptr;
            lxw_error e = LXW_NO_ERROR;
            switch (cell.kind) {
            case SheetCell::Kind::Number:
                e = worksheet_write_number(sheet_, lxw_row_t(r), lxw_col_t(c), cell.number, f);
                break;
            case SheetCell::Kind::Text:
                e = worksheet_write_string(
                    sheet_, lxw_row_t(r), lxw_col_t(c),
                    workbookCellUtf8(workbookCellText(QStringView(cell.text).left(kLongestCellText), escaped_), utf8_),
                    f);
                break;
            case SheetCell::Kind::Blank:
                if (f)
                    e = worksheet_write_blank(sheet_, lxw_row_t(r), lxw_col_t(c), f);
                break;
            }
            if (e != LXW_NO_ERROR) {
                fail(QString::fromUtf8(lxw_strerror(e)));
                return;
            }
        }
    }
    if (next_row_ >= sheet.rows.size()) {
        last_ = sheet_;
        sheet_ = nullptr;
        ++next_sheet_;
    }
}

bool WorkbookWriter::finish(QString* error) {
    if (!book_) {
        if (error)
            *error = error_;
        return false;
    }
    while (rowsLeft())
        writeRow();
    bool ok = error_.isEmpty();
    if (ok && last_)
        worksheet_activate(last_);
    const lxw_error closed = workbook_close(book_);
    book_ = nullptr;
    if (ok && closed != LXW_NO_ERROR) {
        fail(QString::fromUtf8(lxw_strerror(closed)));
        ok = false;
    }
    if (!ok) {
        if (error)
            *error = error_;
        QFile::remove(folders::toNativePath(path_));
    }
    return ok;
}

bool writeWorkbook(const QString& path, const QList<const SpreadsheetSheet*>& sheets, QString* error) {
    return WorkbookWriter(path, sheets).finish(error);
}

QString quotedCommaValue(const QString& value) {
    QString quoted;
    quoted.reserve(value.size() + 2);
    appendQuotedCommaValue(quoted, value);
    return quoted;
}

void appendQuotedCommaValue(QString& out, QStringView value) {
    out += QLatin1Char('"');
    qsizetype from = 0;
    for (qsizetype q = value.indexOf(QLatin1Char('"')); q >= 0; q = value.indexOf(QLatin1Char('"'), q + 1)) {
        out += value.sliced(from, q + 1 - from);
        out += QLatin1Char('"');
        from = q + 1;
    }
    out += value.sliced(from);
    out += QLatin1Char('"');
}

namespace {

// Walks the values of the line at `i` of a comma-separated file as the
// spreadsheet splits it, handing each value (as a view into the text, or
// into `scratch` when its quotes had to be undone) to onValue; the position
// after the line's end. Each value is cut out of the text whole, not built a
// character at a time: a file of a large screen holds hundreds of thousands
// of them.
template <class OnValue>
qsizetype walkCommaSeparatedLine(QStringView text, qsizetype i, QString& scratch, OnValue onValue) {
    const QChar* data = text.constData();
    const qsizetype n = text.size();
    auto endsLine = [&](qsizetype at) { return at >= n || data[at] == u'\r' || data[at] == u'\n'; };
    for (;;) {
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
            const QStringView quoted(data + start, i - start);
            if (i < n)
                ++i;  // the closing quote
            // Anything between the closing quote and the separator belongs
            // to the value, as the spreadsheet reads it.
            const qsizetype rest = i;
            while (i < n && data[i] != u',' && !endsLine(i))
                ++i;
            if (!doubled && i == rest) {
                onValue(quoted);
            } else {
                scratch = quoted.toString();
                if (doubled)
                    scratch.replace(QStringLiteral("\"\""), QStringLiteral("\""));
                scratch += QStringView(data + rest, i - rest);
                onValue(QStringView(scratch));
            }
        } else {
            const qsizetype start = i;
            while (i < n && data[i] != u',' && !endsLine(i))
                ++i;
            onValue(QStringView(data + start, i - start));
        }
        if (i < n && data[i] == u',') {
            ++i;
            if (!endsLine(i))
                continue;
            // A comma before the line's end leaves an empty last value.
            onValue(QStringView());
        }
        if (i < n && data[i] == u'\r')
            ++i;
        if (i < n && data[i] == u'\n')
            ++i;
        return i;
    }
}

} // namespace

std::vector<QStringList> splitCommaSeparated(const QString& text) {
    std::vector<QStringList> lines;
    QString scratch;
    for (qsizetype i = 0; i < text.size();) {
        QStringList line;
        i = walkCommaSeparatedLine(text, i, scratch, [&](QStringView value) { line << value.toString(); });
        lines.push_back(line);
    }
    return lines;
}

std::vector<SheetCell> CommaSeparatedReader::nextLine() {
    std::vector<SheetCell> line;
    if (atEnd())
        return line;
    line.reserve(width_);
    at_ = walkCommaSeparatedLine(text_, at_, scratch_,
                                 [&](QStringView value) { line.push_back(spreadsheetCellOf(value)); });
    width_ = line.size();
    return line;
}

std::vector<std::vector<SheetCell>> commaSeparatedCells(QStringView text) {
    std::vector<std::vector<SheetCell>> rows;
    for (CommaSeparatedReader reader(text); !reader.atEnd();)
        rows.push_back(reader.nextLine());
    return rows;
}

namespace {

// A number in the form an export writes most: an optional sign, digits, and
// a point with digits after it. Read straight from its characters (to the
// same double as Qt's reading, both rounding correctly); false, with nothing
// read, for any other form, which Qt's reading then decides.
bool readPlainDecimal(QStringView value, double& number) {
    constexpr qsizetype kLongest = 40;
    const qsizetype n = value.size();
    if (n == 0 || n > kLongest)
        return false;
    const char16_t* c = value.utf16();
    char ascii[kLongest];
    qsizetype i = 0, used = 0;
    if (c[0] == u'-' || c[0] == u'+') {
        if (c[0] == u'-')
            ascii[used++] = '-';
        ++i;
    }
    auto digits = [&] {
        const qsizetype from = i;
        for (; i < n && c[i] >= u'0' && c[i] <= u'9'; ++i)
            ascii[used++] = char(c[i]);
        return i > from;
    };
    if (!digits())
        return false;
    if (i < n) {
        if (c[i] != u'.')
            return false;
        ascii[used++] = '.';
        ++i;
        if (!digits() || i < n)
            return false;
    }
    const auto read = std::from_chars(ascii, ascii + used, number);
    return read.ec == std::errc() && read.ptr == ascii + used;
}

} // namespace

SheetCell spreadsheetCellOf(QStringView value) {
    if (value.isEmpty())
        return {};
    if (value.size() >= 3 && value.startsWith(QLatin1String("=\"")) && value.endsWith(QLatin1Char('"')))
        return SheetCell::ofText(value.mid(2, value.size() - 3).toString());
    // A plain decimal number: digits with an optional sign, point and
    // exponent; "inf", "nan" and blanks around stay text.
    const QChar first = value.front();
    if (first.isDigit() || first == QLatin1Char('-') || first == QLatin1Char('+') || first == QLatin1Char('.')) {
        if (double plain = 0; readPlainDecimal(value, plain))
            return SheetCell::ofNumber(plain);
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok && std::isfinite(d) && !value.back().isSpace())
            return SheetCell::ofNumber(d);
    }
    return SheetCell::ofText(value.toString());
}

} // namespace veltra::office
