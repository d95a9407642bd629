#pragma once
// The grid's contents in compact form: one text array per row (allocated on
// the first text written into the row), row attributes packed beside it, and
// cell formatting stored sparsely, only for the cells that have any, in the
// row that holds them (so formatting moves with its row).

#include "grid_types.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace veltra::grid {

struct CellBorder {
    QRgb color = 0;
    quint8 left = 0, top = 0, right = 0, bottom = 0; // pixels
    bool operator==(const CellBorder&) const = default;
};

// Formatting and user data of one cell; unset parts follow the column and
// the grid.
struct CellStyle {
    int alignment = -1; // -1: the column's
    QString picture;    // picture key; empty: none
    QColor back, fore;  // invalid: the grid's
    QFont font;
    bool hasFont = false;
    QVariant data;
    CellBorder border;
    bool hasBorder = false;

    bool isEmpty() const {
        return alignment < 0 && picture.isEmpty() && !back.isValid() && !fore.isValid() && !hasFont &&
               !data.isValid() && !hasBorder;
    }
};

struct ColumnInfo {
    int widthTwips = -1; // -1: the grid's default width
    bool hidden = false;
    int alignment = AlignGeneral;
    int dataType = DataTypeEmpty;
    int sort = SortNone;
    QString format;
    QString comboList;
};

class GridStorage {
public:
    int rows() const { return int(rows_.size()); }
    int cols() const { return cols_; }

    // Truncate or extend; new rows and columns are empty.
    void setRows(int count);
    void setCols(int count);
    void insertRow(int at);
    void removeRow(int at);
    // Puts the rows first .. first + order.size() - 1 into the given order
    // (order[i] is the old row that becomes row first + i).
    void reorderRows(int first, const std::vector<int>& order);

    const QString& text(int row, int col) const;
    // Inline: a fill writes every cell through here.
    void setText(int row, int col, const QString& text) {
        Row& r = rows_[size_t(row)];
        if (!r.cells) {
            if (text.isEmpty())
                return;
            r.cells.reset(new QString[size_t(cols_)]);
        }
        QString kept(text); // copied and swapped in inline, the old text let go as kept goes
        r.cells[size_t(col)].swap(kept);
    }

    // nullptr when the cell has no formatting.
    const CellStyle* style(int row, int col) const;
    // The cell's formatting, created when missing; call dropEmptyStyle after
    // changing it so cells that lost all formatting cost nothing again.
    CellStyle& editStyle(int row, int col);
    void dropEmptyStyle(int row, int col);
    void clearStyles(int row, int firstCol, int lastCol);

    const QVariant& rowData(int row) const;
    void setRowData(int row, const QVariant& data);
    int rowHeightTwips(int row) const { return rows_[size_t(row)].heightTwips; }
    void setRowHeightTwips(int row, int twips) { rows_[size_t(row)].heightTwips = twips; }

    // Outline attributes.
    bool isNode(int row) const { return rows_[size_t(row)].node; }
    void setNode(int row, bool node);
    int level(int row) const { return rows_[size_t(row)].level; }
    void setLevel(int row, int level) { rows_[size_t(row)].level = qint16(level); }
    int outlineState(int row) const { return rows_[size_t(row)].state; }
    void setOutlineState(int row, int state) { rows_[size_t(row)].state = quint8(state); }
    bool outlineHidden(int row) const { return rows_[size_t(row)].outlineHidden; }
    void setOutlineHidden(int row, bool hidden) { rows_[size_t(row)].outlineHidden = hidden; }
    bool userHidden(int row) const { return rows_[size_t(row)].userHidden; }
    void setUserHidden(int row, bool hidden) { rows_[size_t(row)].userHidden = hidden; }
    bool rowHidden(int row) const { return rows_[size_t(row)].outlineHidden || rows_[size_t(row)].userHidden; }
    // Rows flagged as nodes; the outline does no work while there are none.
    int nodeCount() const { return nodeCount_; }

    ColumnInfo& column(int col) { return columns_[size_t(col)]; }
    const ColumnInfo& column(int col) const { return columns_[size_t(col)]; }

private:
    struct StyledCell {
        int col;
        CellStyle style;
    };
    struct RowExtras {
        QVariant data;
        std::vector<StyledCell> styles; // sorted by column
    };
    struct Row {
        std::unique_ptr<QString[]> cells; // nullptr until a text is written
        std::unique_ptr<RowExtras> extras;
        int heightTwips = -1;
        qint16 level = 0;
        quint8 state = OutlineExpanded;
        bool node = false;
        bool outlineHidden = false;
        bool userHidden = false;
    };

    RowExtras& extras(int row);
    void resizeCells(Row& row, int newCols) const;

    std::vector<Row> rows_;
    std::vector<ColumnInfo> columns_;
    int cols_ = 0;
    int nodeCount_ = 0;
};

} // namespace veltra::grid
