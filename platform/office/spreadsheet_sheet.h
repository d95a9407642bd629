#pragma once
// A spreadsheet sheet as plain values: its cells row by row, the styles
// they use, column widths, reading direction and frozen panes. The workbook
// writer saves such sheets as an xlsx workbook; the comma-separated reader
// fills one as the spreadsheet program reads such a file.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

// The workbook library's own, for the writer below.
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace veltra::office {

struct CellStyle {
    enum class Align { Unchanged, Left, Right };
    Align align = Align::Unchanged;
    bool bold = false;
    double font_size = 0;   // 0: the workbook's default
    QString font_name;      // empty: the workbook's default
    int32_t font_rgb = -1;  // 0xRRGGBB; -1: automatic
    int32_t fill_rgb = -1;  // 0xRRGGBB; -1: no fill
    QString number_format;  // empty: General

    bool operator==(const CellStyle&) const = default;
};

struct SheetCell {
    enum class Kind { Blank, Number, Text };
    Kind kind = Kind::Blank;
    double number = 0;
    QString text;
    int style = -1;  // index into SpreadsheetSheet::styles; -1 none

    static SheetCell ofNumber(double n) { return {Kind::Number, n, {}, -1}; }
    static SheetCell ofText(const QString& t) { return {Kind::Text, 0, t, -1}; }
};

struct SpreadsheetSheet {
    QString name;  // empty: the writer's default name
    bool right_to_left = false;
    bool hide_grid_lines = false;
    std::vector<CellStyle> styles;
    std::vector<std::vector<SheetCell>> rows;
    std::vector<double> column_widths;  // in characters; 0 or missing: default
    // The first cell below and right of the frozen panes (0-based); -1: none.
    int freeze_row = -1;
    int freeze_col = -1;

    // The index of the style, added when the sheet has none like it.
    int style(const CellStyle& s);
    // The cell at (row, col), the sheet grown to hold it.
    SheetCell& at(int row, int col);
};

// The text of a number as the spreadsheet shows it in a General cell.
QString generalText(double number);

// The sheets saved as an xlsx workbook at path (UTF-8 inside, as xlsx is);
// the last sheet is the active one. False with the reason when it cannot
// be written.
bool writeWorkbook(const QString& path, const QList<const SpreadsheetSheet*>& sheets, QString* error);

// The same workbook written a row at a time, so that its caller can let
// other work run between rows: writeRow while rowsLeft, then finish. The
// sheets are read as the rows are written, and must stay as they are until
// then. A workbook dropped before its finish leaves no file.
class WorkbookWriter {
public:
    WorkbookWriter(const QString& path, QList<const SpreadsheetSheet*> sheets);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Whether rows are still to be written; none once one could not be.
    bool rowsLeft() const;
    // The next row; where a sheet begins, the sheet's own settings first.
    void writeRow();
    // The rows left, then the workbook closed and saved: false with the
    // reason when it cannot be written, and no file left at the path.
    bool finish(QString* error);

private:
    bool beginSheet();
    void fail(const QString& reason);

    QString path_;
    QByteArray work_folder_;  // the library's work files, until the close
    QList<const SpreadsheetSheet*> sheets_;
    ::lxw_workbook* book_ = nullptr;
    ::lxw_worksheet* sheet_ = nullptr;  // the sheet being written
    ::lxw_worksheet* last_ = nullptr;   // the last sheet written whole
    std::vector<::lxw_format*> formats_;
    qsizetype next_sheet_ = 0;
    size_t next_row_ = 0;
    QString error_;
    // Kept from cell to cell: a sheet's texts make no array each.
    QByteArray utf8_;
    QString escaped_;
};

// A value of a comma-separated file: between double quotes, a double quote
// inside it doubled, so that the spreadsheet reads the value back exactly
// and a quote cannot end the value early.
QString quotedCommaValue(const QString& value);
// The same, appended to a file's text being built.
void appendQuotedCommaValue(QString& out, QStringView value);

// The values of a comma-separated file as the spreadsheet splits it: a value
// between double quotes may hold commas and line ends, and a doubled quote
// in it is one quote. Lines end with CR LF or LF.
std::vector<QStringList> splitCommaSeparated(const QString& text);

// A value of such a file as the spreadsheet reads it into a cell: a number
// text is a number, ="x" the text x, an empty value a blank cell, anything
// else text as it stands.
SheetCell spreadsheetCellOf(QStringView value);

// The cells of such a file, line by line: its values as splitCommaSeparated
// splits them, each read by spreadsheetCellOf, without a text made for a
// value that is no text.
std::vector<std::vector<SheetCell>> commaSeparatedCells(QStringView text);

// The same cells a line at a time, so that its caller can let other work
// run between lines. The text must outlive the reader.
class CommaSeparatedReader {
public:
    explicit CommaSeparatedReader(QStringView text) : text_(text) {}
    bool atEnd() const { return at_ >= text_.size(); }
    // The next line's cells.
    std::vector<SheetCell> nextLine();

private:
    QStringView text_;
    qsizetype at_ = 0;
    size_t width_ = 0;  // the line before's, room for the next
    QString scratch_;
};

} // namespace veltra::office
