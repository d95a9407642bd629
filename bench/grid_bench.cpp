// The grid with 10,000 and 100,000 rows × 50 columns of ordinary text:
// - filling it through TextMatrix or BindToArray and painting it the first
//   time must take under 100 ms at 10,000 rows, and at 100,000 rows within
//   1.3× of a bare QTableView over a minimal vector model filled with the
//   same texts (the baseline); the fill of a QTableWidget with
//   QTableWidgetItems is measured beside them at 10,000 rows;
// - changing one cell must repaint that cell only (painted_cells ≈ 1);
// - scrolling a page must cost under 2 ms (measured at two grid sizes; the
//   cost follows the number of cells a page shows, cells_per_page);
// - the grid must hold under 100 bytes per text cell, its text included
//   (bytes_per_cell), and under 40 more for a cell given a background colour
//   of its own as a screen paints its rows (bytes_per_painted_cell);
// - and, for the menu tree, building 3,000 nodes row by row and opening or
//   closing a folder (menu_tree_bench measures the host's menu records).
//
// The fills are measured alike: the texts are made once, outside the timing,
// and each benchmark fills and paints once untimed before its timed passes;
// the allocator keeps what is freed (no memory handed back to the system and
// fetched fresh again), so neither the grid nor the baseline pays for fresh
// pages that the other gets from earlier passes.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/grid_bench

#include "grid/field_row_table.h"
#include "grid/flex_grid.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kMostRows = 100000;
constexpr int kCols = 50;
const QSize kWindow(1200, 800);

QString cellText(int r, int c) { return QStringLiteral("item %1-%2").arg(r).arg(c); }

const std::vector<QString>& texts() {
    static const std::vector<QString> all = [] {
        std::vector<QString> t;
        t.reserve(size_t(kMostRows) * kCols);
        for (int r = 0; r < kMostRows; ++r)
            for (int c = 0; c < kCols; ++c)
                t.push_back(cellText(r, c));
        return t;
    }();
    return all;
}

std::unique_ptr<veltra::grid::FlexGrid> emptyGrid(int rows = kRows) {
    auto g = std::make_unique<veltra::grid::FlexGrid>();
    g->resize(kWindow);
    g->setRows(rows + 1);
    g->setCols(kCols + 1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    return g;
}

void showAndPaint(QWidget& w) {
    w.show();
    QApplication::processEvents();
    w.repaint();
}

void fillThroughTextMatrix(veltra::grid::FlexGrid& g, int rows = kRows) {
    const auto& t = texts();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            g.setTextMatrix(r + 1, c + 1, t[size_t(r) * kCols + size_t(c)]);
}

// One fill and first paint, then what it made is dropped (untimed).
template <class Pass>
void timedPasses(benchmark::State& state, Pass pass) {
    {
        auto made = pass();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    for (auto _ : state) {
        std::optional made(pass());
        state.PauseTiming();
        made.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Argument: the rows.
void BM_GridFillTextMatrixAndFirstPaint(benchmark::State& state) {
    const int rows = int(state.range(0));
    texts();
    timedPasses(state, [rows] {
        auto g = emptyGrid(rows);
        fillThroughTextMatrix(*g, rows);
        showAndPaint(*g);
        return g;
    });
}

// Argument: the rows.
void BM_GridBindToArrayAndFirstPaint(benchmark::State& state) {
    const int rows = int(state.range(0));
    veltra::grid::FieldRowTable table(kCols, rows);
    const auto& t = texts();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            table.setValue(c, r, t[size_t(r) * kCols + size_t(c)]);
    timedPasses(state, [&table] {
        auto g = std::make_unique<veltra::grid::FlexGrid>();
        g->resize(kWindow);
        g->setRows(1);
        g->setCols(1);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->BindToArray(table);
        showAndPaint(*g);
        return g;
    });
}

// The baseline: the least a Qt table view needs, a model over one vector
// of the cells' texts.
class VectorModel : public QAbstractTableModel {
public:
    VectorModel(int rows, int cols) : rows_(rows), cols_(cols) { cells_.reserve(size_t(rows) * size_t(cols)); }
    void append(const QString& text) { cells_.push_back(text); }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return rows_; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return cols_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return QVariant();
        return cells_[size_t(index.row()) * size_t(cols_) + size_t(index.column())];
    }

private:
    int rows_, cols_;
    std::vector<QString> cells_;
};

// Argument: the rows.
void BM_QTableViewFillAndFirstPaint(benchmark::State& state) {
    const int rows = int(state.range(0));
    const auto& t = texts();
    struct Made {
        std::unique_ptr<VectorModel> model;
        std::unique_ptr<QTableView> view; // goes first
    };
    timedPasses(state, [&t, rows] {
        Made made;
        made.model = std::make_unique<VectorModel>(rows, kCols);
        for (size_t i = 0; i < size_t(rows) * kCols; ++i)
            made.model->append(t[i]);
        made.view = std::make_unique<QTableView>();
        made.view->resize(kWindow);
        made.view->setModel(made.model.get());
        showAndPaint(*made.view);
        return made;
    });
}

void BM_QTableWidgetFillAndFirstPaint(benchmark::State& state) {
    const auto& t = texts();
    timedPasses(state, [&t] {
        auto w = std::make_unique<QTableWidget>(kRows, kCols);
        w->resize(kWindow);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                w->setItem(r, c, new QTableWidgetItem(t[size_t(r) * kCols + size_t(c)]));
        showAndPaint(*w);
        return w;
    });
}

// Counts the painted area of the grid's panes.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& w) {
        for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>())
            v->viewport()->installEventFilter(this);
    }
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += qint64(r.width()) * r.height();
        return false;
    }
};

void BM_GridOneCellRepaint(benchmark::State& state) {
    auto g = emptyGrid();
    fillThroughTextMatrix(*g);
    showAndPaint(*g);
    PaintCounter counter(*g);
    const QRect cell = g->CellRect(5, 3);
    const qint64 cellPixels = qint64(cell.width() / 15) * (cell.height() / 15);
    int n = 0;
    for (auto _ : state) {
        g->setTextMatrix(5, 3, QString::number(n++));
        QApplication::processEvents();
    }
    state.counters["painted_cells"] = double(counter.pixels) / double(cellPixels) / double(state.iterations());
}

// Arguments: the grid's width and height in pixels.
void BM_GridScrollPage(benchmark::State& state) {
    auto g = emptyGrid();
    g->resize(int(state.range(0)), int(state.range(1)));
    fillThroughTextMatrix(*g);
    showAndPaint(*g);
    const int page = g->BottomRow() - g->TopRow();
    state.counters["cells_per_page"] = double((page + 1) * (g->RightCol() - g->LeftCol() + 1));
    int top = 1;
    for (auto _ : state) {
        top += page;
        if (top > kRows - 2 * page)
            top = 1;
        g->setTopRow(top);
        QApplication::processEvents(); // paints what the scroll made dirty
    }
}

void BM_QTableWidgetScrollPage(benchmark::State& state) {
    const auto& t = texts();
    QTableWidget w(kRows, kCols);
    w.resize(int(state.range(0)), int(state.range(1)));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            w.setItem(r, c, new QTableWidgetItem(t[size_t(r) * kCols + size_t(c)]));
    showAndPaint(w);
    const int page = w.rowAt(w.viewport()->height() - 1) - w.rowAt(0);
    int top = 0;
    for (auto _ : state) {
        top += page;
        if (top > kRows - 2 * page)
            top = 0;
        w.verticalScrollBar()->setValue(top);
        QApplication::processEvents();
    }
}

// The heap in use, the large blocks the allocator maps on their own included.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Argument: the rows.
void BM_GridBytesPerCell(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto g = emptyGrid(rows);
        // Fresh texts that only the grid holds, as the host's records give.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                g->setTextMatrix(r + 1, c + 1, cellText(r, c));
        showAndPaint(*g);
        const size_t after = heapInUse();
        state.counters["bytes_per_cell"] = double(after - before) / (double(rows) * kCols);
        state.PauseTiming();
        g.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A screen's rows painted as its new records are: every field cell given
// its column's background colour (a few colours, by the field's state),
// beyond its text. Argument: the rows.
void BM_GridBytesPerPaintedCell(benchmark::State& state) {
    const int rows = int(state.range(0));
    QList<QColor> colours;
    for (int c = 0; c < kCols; ++c)
        colours.append(QColor(0xF0, 0xF0, 0xD0 + 16 * (c % 4)));
    for (auto _ : state) {
        auto g = emptyGrid(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                g->setTextMatrix(r + 1, c + 1, cellText(r, c));
        const size_t before = heapInUse();
        for (int r = 1; r <= rows; ++r)
            g->setRowsBackColors(r, r, 1, colours);
        const size_t after = heapInUse();
        state.counters["bytes_per_painted_cell"] = double(after - before) / (double(rows) * kCols);
        state.PauseTiming();
        g.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A menu tree of 3,000 nodes built row by row at insertion points, as the
// host's menu arrives, then closed to its roots and shown; and opening and
// closing one folder of it.
void buildTree(veltra::grid::FlexGrid& g, int roots, int perFolder) {
    g.setRedraw(veltra::grid::RedrawNone);
    for (int f = 0; f < roots; ++f) {
        const int folderRow = g.Rows();
        g.AddItem(QStringLiteral("%1     folder %1").arg(f, 5));
        g.setIsSubtotal(folderRow, true);
        g.setRowOutlineLevel(folderRow, 0);
        for (int e = 0; e < perFolder; ++e) {
            const int row = folderRow + 1 + e; // below the folder's earlier children
            g.AddItem(QStringLiteral("%1     entry %2").arg(f * 100 + e, 5).arg(e), row);
            g.setIsSubtotal(row, true);
            g.setRowOutlineLevel(row, 1);
        }
    }
    g.Outline(0);
    g.setRedraw(veltra::grid::RedrawBuffered);
}

void BM_MenuTreeBuildAndShow(benchmark::State& state) {
    for (auto _ : state) {
        veltra::grid::FlexGrid g;
        g.resize(400, 700);
        g.setCols(2);
        g.setColHidden(1, true);
        buildTree(g, 100, 29);
        showAndPaint(g);
    }
}

void BM_MenuTreeToggleFolder(benchmark::State& state) {
    veltra::grid::FlexGrid g;
    g.resize(400, 700);
    g.setCols(2);
    buildTree(g, 100, 29);
    showAndPaint(g);
    for (auto _ : state) {
        g.setIsCollapsed(0, veltra::grid::OutlineExpanded);
        QApplication::processEvents();
        g.setIsCollapsed(0, veltra::grid::OutlineCollapsed);
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_MenuTreeBuildAndShow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MenuTreeToggleFolder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFillTextMatrixAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(kRows)->Arg(kMostRows);
BENCHMARK(BM_GridBindToArrayAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(kRows)->Arg(kMostRows);
BENCHMARK(BM_QTableViewFillAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(kRows)->Arg(kMostRows);
BENCHMARK(BM_QTableWidgetFillAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridOneCellRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollPage)->Unit(benchmark::kMicrosecond)->Args({1200, 800})->Args({800, 500});
BENCHMARK(BM_QTableWidgetScrollPage)->Unit(benchmark::kMicrosecond)->Args({1200, 800})->Args({800, 500});
BENCHMARK(BM_GridBytesPerCell)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kRows)->Arg(kMostRows);
BENCHMARK(BM_GridBytesPerPaintedCell)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kMostRows);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Freed memory stays with the process (see the header).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
