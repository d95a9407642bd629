// Tables of the page document: built cell by cell through numbered
// settings, then laid out row by row onto as many pages as they take, the
// header row again at the top of every page.

#include "print/page_document.h"

#include "print/page_document_state.h"
#include "print/twips_font.h"
#include "vb/vb_values.h"

#include <QFontMetricsF>

#include <algorithm>

namespace veltra::print {
namespace {

// Room between a cell's edge and its text, twips.
constexpr double kCellPadX = 60;
constexpr double kCellPadY = 30;
constexpr double kDefaultColWidth = 1440;

// A part that is not a number above zero takes the default, so "1000|x|-5" gives 1000, 1440 and
// 1440. Empty text is caught first because splitting it would give one column.
std::vector<double> formatWidths(const QString& format) {
    std::vector<double> widths;
    if (format.isEmpty())
        return widths;
    for (const QString& part : format.split(QLatin1Char('|'))) {
        bool ok = false;
        const double w = part.trimmed().toDouble(&ok);
        widths.push_back(ok && w > 0 ? w : kDefaultColWidth);
    }
    return widths;
}

TableDraft& openTable(std::optional<TableDraft>& table) {
    if (!table)
        throw vb::VbError(vb::SubscriptOutOfRange);
    return *table;
}

// Keeps the low 24 bits, so a value of -1 becomes 0xFFFFFF.
uint32_t colourOf(const QVariant& value) { return uint32_t(value.toLongLong()) & 0xFFFFFF; }

} // namespace

// Cells lie row by row, so a new column count changes their indexes: going from two columns to
// three, row 1, column 1 moves from index 2 to 3. Changing only the rows adds or drops cells at
// the end. Negative counts become 0, and row 0, the header, is kept in any case.
void TableDraft::reshape(int newBodyRows, int newCols) {
    newBodyRows = std::max(0, newBodyRows);
    newCols = std::max(0, newCols);
    const int oldCols = cols();
    if (newCols != oldCols) {
        // The move uses the old row count, and cell() finds its index through the size of widths.
        // Both must therefore stay unchanged until the cells have been moved.
        std::vector<TableCellDraft> moved(size_t(bodyRows + 1) * size_t(newCols));
        for (int r = 0; r <= bodyRows; ++r)
            for (int c = 1; c <= std::min(oldCols, newCols); ++c)
                moved[size_t(r) * size_t(newCols) + size_t(c - 1)] = std::move(cell(r, c));
        cells = std::move(moved);
        widths.resize(size_t(newCols), kDefaultColWidth);
    }
    bodyRows = newBodyRows;
    cells.resize(size_t(bodyRows + 1) * size_t(newCols));
}

// Replaces a table still being built, if there is one, with an empty one.
void PageDocument::StartTable() { d_->table.emplace(); }

void PageDocument::AddTable(const QString& format, const QString& header, const QString& body,
                            uint32_t headerShade) {
    if (!d_->table)
        d_->table.emplace();
    TableDraft& t = *d_->table;
    // Takes the document's font as it is at this call; a later change to Font does not reach the
    // table by itself.
    t.font = twipsFont(Font);
    t.headerShade = headerShade & 0xFFFFFF;
    const QStringList headers = header.isEmpty() ? QStringList() : header.split(QLatin1Char('|'));
    const QStringList rows = body.isEmpty() ? QStringList() : body.split(QLatin1Char(';'));
    std::vector<double> widths = formatWidths(format);
    // The wider of the format and the header sets the column count. Body rows do not widen the
    // table: their extra cells are dropped, and missing ones stay empty.
    const int cols = std::max<int>(int(widths.size()), int(headers.size()));
    // Cleared before reshaping, since reshape would otherwise carry over cells from an earlier
    // call.
    t.cells.clear();
    t.widths.clear();
    t.bodyRows = 0;
    t.reshape(int(rows.size()), cols);
    for (int c = 1; c <= int(widths.size()); ++c)
        t.widths[size_t(c - 1)] = widths[size_t(c - 1)];
    for (int c = 1; c <= int(headers.size()); ++c)
        t.cell(0, c).text = headers[c - 1];
    for (int r = 1; r <= int(rows.size()); ++r) {
        const QStringList cells = rows[r - 1].split(QLatin1Char('|'));
        for (int c = 1; c <= std::min(cols, int(cells.size())); ++c)
            t.cell(r, c).text = cells[c - 1];
    }
}

void PageDocument::setTableCell(int setting, int row, int col, const QVariant& value) {
    setTableCell(setting, row, col, row, col, value);
}

void PageDocument::setTableCell(int setting, int row1, int col1, int row2, int col2, const QVariant& value) {
    TableDraft& t = openTable(d_->table);
    // The two counts concern the whole table, so they are handled before the range is looked at,
    // and the row and column arguments are ignored.
    if (setting == kTableRows) {
        t.reshape(value.toInt(), t.cols());
        return;
    }
    if (setting == kTableCols) {
        t.reshape(t.bodyRows, value.toInt());
        return;
    }
    // A reversed range is empty and does nothing, even when it lies outside the table, because
    // this test comes before the bounds check. Rows start at 0 for the header, columns at 1.
    if (row1 > row2 || col1 > col2)
        return;
    if (row1 < 0 || row2 > t.bodyRows || col1 < 1 || col2 > t.cols())
        throw vb::VbError(vb::SubscriptOutOfRange);
    switch (setting) {
    case kTableColWidth:
        // The width belongs to the column, so the rows matter only for the bounds check. A
        // negative width becomes 0.
        for (int c = col1; c <= col2; ++c)
            t.widths[size_t(c - 1)] = std::max(0.0, value.toDouble());
        return;
    case kTableCellText: {
        const QString text = value.toString();
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c)
                t.cell(r, c).text = text;
        return;
    }
    default:
        break;
    }
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            TableCellDraft& cell = t.cell(r, c);
            switch (setting) {
            case kTableColAlign:
                // Every value other than right is stored as left, which replaces the -1 of an
                // unset cell.
                cell.align = int8_t(value.toInt() == kTableAlignRight ? kTableAlignRight : kTableAlignLeft);
                break;
            case kTableCellBackColor:
                cell.back = colourOf(value);
                // The flag tells a white background that was set from none at all, so a header
                // cell can be white despite the header shade.
                cell.hasBack = true;
                break;
            case kTableCellForeColor:
                cell.fore = colourOf(value);
                break;
            case kTableCellBold:
                cell.bold = value.toBool();
                break;
            default:
                break;
            }
        }
}

QVariant PageDocument::TableCell(int setting, int row, int col) const {
    if (!d_->table)
        throw vb::VbError(vb::SubscriptOutOfRange);
    const TableDraft& t = *d_->table;
    if (setting == kTableRows)
        return t.bodyRows;
    if (setting == kTableCols)
        return t.cols();
    if (row < 0 || row > t.bodyRows || col < 1 || col > t.cols())
        throw vb::VbError(vb::SubscriptOutOfRange);
    const TableCellDraft& cell = t.cell(row, col);
    switch (setting) {
    case kTableColWidth:
        return t.widths[size_t(col - 1)];
    case kTableColAlign:
        return cell.align < 0 ? kTableAlignLeft : int(cell.align);
    case kTableCellText:
        return cell.text;
    case kTableCellBackColor:
        // Gives the colour the cell shows: its own if set, else the shade for a header cell, else
        // white.
        return qlonglong(cell.hasBack ? cell.back : row == 0 ? t.headerShade : 0xFFFFFF);
    case kTableCellForeColor:
        return qlonglong(cell.fore);
    case kTableCellBold:
        return cell.bold;
    default:
        return QVariant();
    }
}

void PageDocument::EndTable() {
    if (!d_->table)
        return;
    // The draft is taken out of the document before anything is drawn, so no table is open while
    // NewPage runs, and the early return below leaves none open either.
    const TableDraft t = std::move(*d_->table);
    d_->table.reset();
    if (t.cols() == 0)
        return;
    QFont boldFont = t.font;
    boldFont.setBold(true);
    const QFontMetricsF plain(t.font), bold(boldFont);
    const uint16_t plainNumber = d_->fonts.numberOf(t.font), boldNumber = d_->fonts.numberOf(boldFont);
    // One height serves all rows, since text is not wrapped: fonts 230 and 240 high give 240 + 60
    // = 300.
    const double rowHeight = std::max(plain.height(), bold.height()) + 2 * kCellPadY;
    const bool lines = TableBorder != kTableBorderNone;
    const double bottom = PageHeight() - MarginBottom;

    auto drawRow = [&](int r, double top) {
        double left = MarginLeft;
        for (int c = 1; c <= t.cols(); ++c) {
            const double width = t.widths[size_t(c - 1)];
            const TableCellDraft& cell = t.cell(r, c);
            const QRectF rect(left, top, width, rowHeight);
            // The cell's own background comes before the header shade, and a white shade counts as
            // no fill. A cell with neither fill nor border gets no rectangle; a filled one without
            // borders has its outline in the fill colour.
            const bool filled = cell.hasBack || (r == 0 && t.headerShade != 0xFFFFFF);
            const uint32_t back = cell.hasBack ? cell.back : t.headerShade;
            if (filled || lines)
                d_->add(*this, RectItem{rect, lines ? 0u : back, 0, 0, filled, back}, rect);
            if (!cell.text.isEmpty()) {
                TextRun run;
                run.text = cell.text;
                run.font = cell.bold ? boldNumber : plainNumber;
                run.color = cell.fore;
                run.stored = false;
                const QFontMetricsF& metrics = cell.bold ? bold : plain;
                // Measured in the font the cell is drawn in, as right alignment depends on it: a
                // text 400 wide in a cell at 1000, 1440 wide, starts at 1000 + 1440 - 60 - 400 =
                // 1980.
                run.width = metrics.horizontalAdvance(run.text);
                const double x = cell.align == kTableAlignRight ? left + width - kCellPadX - run.width
                                                                 : left + kCellPadX;
                run.origin = QPointF(x, top + kCellPadY + metrics.ascent());
                // The area passed is the whole cell rather than the text, so an open link region
                // takes in the full cell.
                d_->add(*this, run, rect);
            }
            left += width;
        }
    };

    double y = CurrentY;
    // A table starts on a new page when not even its header and a row fit.
    if (PageCount() > 0 && y + rowHeight * (t.bodyRows > 0 ? 2 : 1) > bottom) {
        NewPage();
        // Read again after NewPage, so the table starts at CurrentY if that is below the top
        // margin, and never above the margin.
        y = std::max(double(MarginTop), CurrentY);
    }
    drawRow(0, y);
    y += rowHeight;
    for (int r = 1; r <= t.bodyRows; ++r) {
        // Tested once per row: after the break the header and the row are drawn without another
        // check, so a row too tall for the page still gets drawn instead of asking for pages
        // without end.
        if (y + rowHeight > bottom) {
            NewPage();
            y = std::max(double(MarginTop), CurrentY);
            drawRow(0, y);
            y += rowHeight;
        }
        drawRow(r, y);
        y += rowHeight;
    }
    // Leaves the position at the left margin just under the last row, where following content can
    // go on.
    CurrentX = MarginLeft;
    CurrentY = y;
}

} // namespace veltra::print
