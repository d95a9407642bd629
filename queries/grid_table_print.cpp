// A grid drawn into a print document as a table item.

#include "grid_table_print.h"

#include "grid/flex_grid.h"
#include "print/page_document.h"
#include "vb/vb_color.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace veltra {

namespace {

// The shown columns, left to right.
QList<int> printedGridColumns(const grid::FlexGrid& g) {
    QList<int> cols;
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.ColHidden(c) && g.ColWidth(c) > 0)
            cols << c;
    return cols;
}

// The columns in runs that each fit across the page between its margins,
// the first columns first; a column wider than the page has a run of its
// own.
QList<QList<int>> columnsByPage(const print::PageDocument& doc, const grid::FlexGrid& g, const QList<int>& cols) {
    const double room = doc.PageWidth() - doc.MarginLeft - doc.MarginRight;
    QList<QList<int>> runs;
    double used = 0;
    for (int c : cols) {
        if (runs.isEmpty() || (used > 0 && used + g.ColWidth(c) > room)) {
            runs.append(QList<int>());
            used = 0;
        }
        runs.last() << c;
        used += g.ColWidth(c);
    }
    return runs;
}

// One table of those columns (drawn right to left when rtl) and rows.
void columnsTable(print::PageDocument& doc, const grid::FlexGrid& g, QList<int> cols, const QList<int>& rows,
                  bool rtl) {
    if (rtl)
        std::reverse(cols.begin(), cols.end());
    QStringList format, header;
    for (int c : cols) {
        format << QString::number(g.ColWidth(c));
        header << g.TextDisplay(0, c);
    }
    doc.StartTable();
    doc.AddTable(format.join(QLatin1Char('|')), header.join(QLatin1Char('|')), QString(), 0xFFFFFF);
    doc.setTableCell(print::kTableRows, 0, 0, int(rows.size()));
    const QColor gridFore = g.ForeColor(), gridBack = g.BackColor();
    for (int k = 0; k < cols.size(); ++k) {
        const int c = cols[k], tc = k + 1;
        auto cell = [&](int tableRow, int r) {
            doc.setTableCell(print::kTableCellText, tableRow, tc, g.TextDisplay(r, c));
            const QColor fore = g.CellForeColor(r, c), back = g.CellBackColor(r, c);
            doc.setTableCell(print::kTableCellForeColor, tableRow, tc,
                             vb::colorNumber(fore.isValid() ? fore : gridFore));
            if (back.isValid() || r == 0)
                doc.setTableCell(print::kTableCellBackColor, tableRow, tc,
                                 vb::colorNumber(back.isValid() ? back : gridBack));
            if (g.CellFont(r, c).bold())
                doc.setTableCell(print::kTableCellBold, tableRow, tc, true);
            if (rtl)
                doc.setTableCell(print::kTableColAlign, tableRow, tc, print::kTableAlignRight);
        };
        cell(0, 0);
        for (int i = 0; i < rows.size(); ++i)
            cell(i + 1, rows[i]);
    }
    doc.TableBorder = g.GridLines() == grid::GridNone ? print::kTableBorderNone : print::kTableBorderAll;
    doc.EndTable();
}

} // namespace

// The grid as a table item: its heading row, then every row it shows
// (collapsed groups stay collapsed), with the cells' colours and bold.
void grid_table_to_document(print::PageDocument& doc, const grid::FlexGrid& g, bool rtl) {
    const QList<int> cols = printedGridColumns(g);
    if (cols.isEmpty() || g.Rows() < 1)
        return;
    QList<int> rows;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.RowHidden(r))
            rows << r;
    const QFont gridFont = g.font();
    doc.Font.name = gridFont.family();
    doc.Font.size = gridFont.pointSizeF() > 0 ? gridFont.pointSizeF() : doc.Font.size;
    doc.Font.bold = false;
    doc.Font.italic = false;
    doc.Font.underline = false;
    // The columns that do not fit across the page follow on pages of their
    // own, every row again, each page with its heading.
    const QList<QList<int>> runs = columnsByPage(doc, g, cols);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i > 0)
            doc.NewPage();
        columnsTable(doc, g, runs[i], rows, rtl);
    }
}


} // namespace veltra
