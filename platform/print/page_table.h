#pragma once
// A table being built between StartTable and EndTable: its columns and its
// cells, the header row first. Only the print layer's own files read it.

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

namespace veltra::print {

struct TableCellDraft {
    QString text;
    uint32_t fore = 0;
    uint32_t back = 0xFFFFFF;
    bool hasBack = false;
    bool bold = false;
    int8_t align = -1; // -1: the table's default, left
};

struct TableDraft {
    QFont font; // twips font
    uint32_t headerShade = 0xFFFFFF;
    std::vector<double> widths; // per column, twips
    int bodyRows = 0;
    // (bodyRows + 1) rows of widths.size() cells, row by row.
    std::vector<TableCellDraft> cells;

    int cols() const { return int(widths.size()); }
    TableCellDraft& cell(int row, int col) { return cells[size_t(row) * widths.size() + size_t(col - 1)]; }
    const TableCellDraft& cell(int row, int col) const {
        return cells[size_t(row) * widths.size() + size_t(col - 1)];
    }
    // Keeps the cells that stay in the new shape.
    void reshape(int newBodyRows, int newCols);
};

} // namespace veltra::print
