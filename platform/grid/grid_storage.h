#pragma once
// The grid's contents in compact form: one text array per row (taken from a
// pool of such arrays on the first text written into the row, its texts made
// as far as texts are written: the cells beyond read as empty), row
// attributes packed beside it, and cell formatting stored sparsely, only for
// the cells that have any, in the row that holds them (so formatting moves
// with its row).

#include "cell_array_pool.h"
#include "grid_types.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <new>
#include <utility>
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
    // The cell's own font; none: the grid's. Made only when one is set: a
    // screen formats nearly every cell (its colour) and sets few fonts.
    std::optional<QFont> font;
    QVariant data;
    CellBorder border;
    bool hasBorder = false;

    bool isEmpty() const {
        return alignment < 0 && picture.isEmpty() && !back.isValid() && !fore.isValid() && !font &&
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
    bool masked = false; // a password column: its texts are drawn and edited as asterisks
};

class GridStorage {
public:
    GridStorage() = default;
    GridStorage(const GridStorage&) = delete;
    GridStorage& operator=(const GridStorage&) = delete;
    ~GridStorage();

    int rows() const { return int(rows_.size()); }
    int cols() const { return cols_; }

    // Truncate or extend; new rows and columns are empty.
    void setRows(int count);
    void setCols(int count);
    void insertRow(int at);
    void removeRow(int at);
    // Empty rows put in at once: one before each of the given rows
    // (ascending, numbered as before; the row count appends), every row
    // moved once however many go in.
    void insertRows(const std::vector<int>& before);
    // Removes, in one pass, the rows the subtotals made.
    void removeSubtotalRows();
    // Puts the rows first .. first + order.size() - 1 into the given order
    // (order[i] is the old row that becomes row first + i; each of those rows
    // once).
    void reorderRows(int first, const std::vector<int>& order);
    // Takes column `from` out and puts it back at `to`, the columns between
    // shifting by one: texts, formatting and the column's settings travel.
    void moveColumn(int from, int to);

    // Inline: a sort reads a whole column's texts through it.
    const QString& text(int row, int col) const {
        const Row& r = rows_[size_t(row)];
        return col < r.cells.made ? r.cells.texts[size_t(col)] : kEmptyText;
    }
    // Hints for loops over many rows, whose cells lie spread over memory:
    // the row's array of texts (at a column), then a cell's text (the count
    // of its sharers and the characters after it), asked for some rows
    // ahead of their reading.
    void prefetchRow(int row, int col = 0) const {
        if (const QString* texts = rows_[size_t(row)].cells.texts)
            prefetchLine(texts + col);
    }
    void prefetchText(int row, int col) const {
        const RowCells& cells = rows_[size_t(row)].cells;
        if (col < cells.made)
            prefetchLine(cells.texts[size_t(col)].data_ptr().d_ptr());
    }
    // The row's made texts (the columns after them are empty).
    std::span<const QString> rowTexts(int row) const {
        const RowCells& cells = rows_[size_t(row)].cells;
        return {cells.texts, size_t(cells.made)};
    }
    // A fill's case alone: a text that is not empty, written just after the
    // texts the row has made. Inline and free of calls, so a fill's cell
    // costs no more than the copy of its text; false, with nothing done, for
    // every other case.
    Q_ALWAYS_INLINE bool appendText(int row, int col, const QString& text) {
        RowCells& cells = rows_[size_t(row)].cells;
        ++revision_;
        if (col != cells.made || !cells.texts || text.isEmpty())
            return false;
        new (cells.texts + col) QString(text);
        cells.made = col + 1;
        return true;
    }
    // Any write: a fill's case inline, the others handed on.
    Q_ALWAYS_INLINE void setText(int row, int col, const QString& text) {
        if (Q_LIKELY(appendText(row, col, text)))
            return;
        setTextRest(rows_[size_t(row)].cells, col, text);
    }

    // nullptr when the cell has no formatting. Inline for the rows without
    // any: a block of every row asks it of each.
    const CellStyle* style(int row, int col) const {
        const Row& r = rows_[size_t(row)];
        return r.extras ? styleIn(*r.extras, col) : nullptr;
    }
    // The cell's formatting, created when missing and made the cell's own
    // when it was shared; call dropEmptyStyle after changing it, so that
    // cells that lost all formatting cost nothing again and a plain format
    // goes back to being shared.
    CellStyle& editStyle(int row, int col);
    // The cell, which has no formatting, given a background colour alone.
    void setPlainBack(int row, int col, const QColor& back);
    // Room for that many formatted cells in the row, asked once before a
    // row's cells are formatted one after another.
    void reserveStyles(int row, int count);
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
    void setLevel(int row, int level) {
        ++revision_;
        rows_[size_t(row)].level = qint16(level);
    }
    int outlineState(int row) const { return rows_[size_t(row)].state; }
    void setOutlineState(int row, int state) { rows_[size_t(row)].state = quint8(state); }
    bool outlineHidden(int row) const { return rows_[size_t(row)].outlineHidden; }
    void setOutlineHidden(int row, bool hidden) { rows_[size_t(row)].outlineHidden = hidden; }
    bool userHidden(int row) const { return rows_[size_t(row)].userHidden; }
    void setUserHidden(int row, bool hidden) { rows_[size_t(row)].userHidden = hidden; }
    bool rowHidden(int row) const { return rows_[size_t(row)].outlineHidden || rows_[size_t(row)].userHidden; }
    // The group column of a row the subtotals made (-1: the grand total),
    // kNoSubtotal for every other row.
    static constexpr int kNoSubtotal = -2;
    int subtotalGroup(int row) const { return rows_[size_t(row)].subtotalGroup; }
    void setSubtotalGroup(int row, int group) {
        ++revision_;
        rows_[size_t(row)].subtotalGroup = qint16(group);
    }
    // Rows flagged as nodes; the outline does no work while there are none.
    int nodeCount() const { return nodeCount_; }
    // Counts the changes to texts, rows and formatting, so that work done
    // on the rows as they stood can tell whether they still stand so.
    quint64 revision() const { return revision_; }
    // The subtotal calls applied since the rows last changed otherwise, and
    // the revision they left.
    struct SubtotalCall {
        int function = 0, groupOn = 0, totalOn = 0;
        QString format;
        QColor back, fore;
        bool bold = false;
        int fixedRows = 0, fixedCols = 0, position = 0;
        QFont font;
        QString caption;
        bool operator==(const SubtotalCall&) const = default;
    };
    std::vector<SubtotalCall> subtotalCalls;
    quint64 subtotalCallsRevision = 0;
    // What the subtotal calls read of the data rows, kept for the next call
    // while the calls above stand (subtotal rows come and go between the
    // data rows, which keep their order): the data rows are counted from
    // `firstRow` (`dataRowCount` of them); per data row after the first, the first key column (from
    // `keyStart`) whose text differs from the data row before, up to
    // `keyChecked` (kSameKeys: none there); per total column, each data
    // row's number or kind.
    struct SubtotalScan {
        static constexpr int kSameKeys = std::numeric_limits<int>::max();
        enum CellKind : quint8 { Blank, Text, Number };
        struct Totals {
            int col = 0;
            std::vector<double> numbers;
            std::vector<CellKind> kinds;
        };
        int firstRow = -1;
        size_t dataRowCount = 0;
        int keyStart = 0, keyChecked = -1;
        std::vector<int> keyBreaks;
        std::vector<Totals> totals;
    };
    SubtotalScan subtotalScan;

    ColumnInfo& column(int col) { return columns_[size_t(col)]; }
    const ColumnInfo& column(int col) const { return columns_[size_t(col)]; }

private:
    // Cells whose formats are plain (an alignment and colours only, as a
    // screen gives nearly every cell) and equal share one format, so that a
    // screen of many rows keeps a pointer a cell rather than a format. A
    // format with more than one owner is copied before it is changed.
    struct StyledCell {
        int col;
        std::shared_ptr<CellStyle> style;
    };
    struct RowExtras {
        QVariant data;
        std::vector<StyledCell> styles; // sorted by column
    };
    // A row's texts: an array of cells_ (nullptr until a text is written)
    // whose first `made` texts are made, the rest raw memory. Moved, the row
    // it left has none.
    struct RowCells {
        QString* texts = nullptr;
        int made = 0;

        RowCells() = default;
        RowCells(RowCells&& other) noexcept
            : texts(std::exchange(other.texts, nullptr)), made(std::exchange(other.made, 0)) {}
        RowCells& operator=(RowCells&& other) noexcept {
            // Rows are moved only onto rows whose texts went or moved on.
            Q_ASSERT(!texts);
            texts = std::exchange(other.texts, nullptr);
            made = std::exchange(other.made, 0);
            return *this;
        }
    };
    struct Row {
        RowCells cells;
        std::unique_ptr<RowExtras> extras;
        int heightTwips = -1;
        qint16 level = 0;
        qint16 subtotalGroup = kNoSubtotal;
        quint8 state = OutlineExpanded;
        bool node = false;
        bool outlineHidden = false;
        bool userHidden = false;
    };

    // The compiler's prefetch is dropped in some of these loops, where the
    // hint is the point: it is written out.
    static void prefetchLine(const void* p) {
#if defined(__x86_64__)
        asm volatile("prefetcht0 (%0)" : : "r"(p));
#else
        __builtin_prefetch(p);
#endif
    }

    RowExtras& extras(int row);
    static const CellStyle* styleIn(const RowExtras& extras, int col);
    // setText's cases other than a fill's: a made text replaced, a text past
    // the made ones (the row's array taken when it has none).
    void setTextRest(RowCells& cells, int col, const QString& text);
    // Takes the row's array when it has none and makes its empty texts up to
    // the column (not including it).
    void makeCellsBefore(RowCells& cells, int col);
    // Destroys the texts of the rows first .. last and gives their arrays back
    // to the pool.
    void releaseCells(int first, int last);
    // Moves every row's texts into arrays of a fresh pool of the given length
    // (the texts of columns beyond it destroyed), the old pool freed.
    void repool(int length);
    // After rows went: repools when most of the pool's arrays wait unused.
    void compactCells();

    static inline const QString kEmptyText;

    // Where the cell of the column is or would go in a row's styles.
    template <class Styles>
    static auto placeOf(Styles& styles, int col);
    // The kept format of a plain format's alignment and colours, or null.
    std::shared_ptr<CellStyle> keptPlain(const CellStyle& plain) const;
    // The plain format equal to `style` kept for sharing, the style itself
    // kept as that format when there is none yet and room for it.
    void share(std::shared_ptr<CellStyle>& style);
    static bool isPlain(const CellStyle& s) {
        return s.picture.isEmpty() && !s.font && !s.data.isValid() && !s.hasBorder;
    }
    static constexpr size_t kSharedStyles = 32;
    std::vector<std::shared_ptr<CellStyle>> sharedStyles_;

    std::vector<Row> rows_;
    CellArrayPool cells_;
    std::vector<ColumnInfo> columns_;
    int cols_ = 0;
    int nodeCount_ = 0;
    quint64 revision_ = 0;
};

} // namespace veltra::grid
