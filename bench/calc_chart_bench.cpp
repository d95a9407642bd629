// The chart's table over 100,000 grid rows (50 X values by 10 Y values)
// must stay within 3x of summing the same keys in a std::map read from the
// same grid; the calculated column's sum over 100,000 rows within 2x of a
// plain loop converting the same texts.

#include "frm_graph_easy.h"
#include "mdl_calc_col.h"
#include "mdl_graph.h"
#include "tipul_calc_col.h"
#include "tipul_graph.h"

#include "grid/flex_grid.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace veltra;

// Data rows only: the grid is one row taller, since row 0 is left unfilled and the loops run from
// 1 to this number.
constexpr int kChartRows = 100000;

// Customer, series code and amount per row.
grid::FlexGrid& chartGrid() {
    // Built on the first call and shared by the four benchmarks. It is a widget, so that call must
    // come after main has made the QApplication; it is never deleted, so its destructor cannot run
    // after the application is gone.
    static grid::FlexGrid* flex = [] {
        auto* g = new grid::FlexGrid;
        g->setRows(kChartRows + 1);
        g->setCols(5);
        for (int r = 1; r <= kChartRows; ++r) {
            // 10 divides 50, so a customer always meets the same series code: row 73 gives cust23,
            // 3 and 73.5, row 123 gives cust23, 3 and 26.5. The rows hold 50 distinct pairs.
            g->setTextMatrix(r, 1, QStringLiteral("cust%1").arg(r % 50));
            g->setTextMatrix(r, 2, QString::number(r % 10));
            g->setTextMatrix(r, 3, QString::number(r % 97) + QStringLiteral(".5"));
        }
        return g;
    }();
    return *flex;
}

void BM_ChartTable(benchmark::State& state) {
    grid::FlexGrid& flex = chartGrid();
    register_ChartPane();
    const std::unique_ptr<QObject> graph(ObjectFactory::create(QStringLiteral("ChartPane.tipul_graph")));
    graph->setProperty("IsVeltraPlusExe", true);
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(graph.get(), "initilize_arr", Q_ARG(int, i), Q_ARG(QString, i < 2 ? "0" : "5"),
                                  Q_ARG(QString, QString()));
    graph->setProperty("set_num_sadot", 3);
    // Q_ARG passes the type's name and Qt matches it against the method's signature, hence the
    // cast to QObject*.
    QMetaObject::invokeMethod(graph.get(), "set_flex", Q_ARG(QObject*, static_cast<QObject*>(&flex)));
    for (const char* list : {"AddElement_Combo_X", "AddElement_Combo_Y", "AddElement_Combo_Z"})
        for (int f = 1; f <= 3; ++f)
            QMetaObject::invokeMethod(graph.get(), list, Q_ARG(QString, QString::number(f)), Q_ARG(int, f));
    chart_pane::frm_graph_easy& frm = chart_pane::mdl_graph::form().get();
    // Fields 1 to 3 were added to each list in order, so these indexes pick customer for X, series
    // code for Y and amount for Z.
    frm.combo_x->setCurrentIndex(0);
    frm.combo_y->setCurrentIndex(1);
    frm.combo_z->setCurrentIndex(2);
    for (auto _ : state)
        frm.build_graph_easy(0);
    state.SetItemsProcessed(state.iterations() * kChartRows);
}
BENCHMARK(BM_ChartTable)->Unit(benchmark::kMillisecond);

void BM_ChartStdMapBaseline(benchmark::State& state) {
    grid::FlexGrid& flex = chartGrid();
    for (auto _ : state) {
        // A new map in each iteration, so inserting the keys is timed along with reading, trimming
        // and converting the texts.
        std::map<std::pair<QString, QString>, double> sums;
        for (int r = 1; r <= kChartRows; ++r)
            sums[{vb::Trim(flex.TextMatrix(r, 1)), vb::Trim(flex.TextMatrix(r, 2))}] +=
                flex.TextMatrix(r, 3).toDouble();
        benchmark::DoNotOptimize(sums.size());
    }
    state.SetItemsProcessed(state.iterations() * kChartRows);
}
BENCHMARK(BM_ChartStdMapBaseline)->Unit(benchmark::kMillisecond);

void BM_CalcColumnSum(benchmark::State& state) {
    grid::FlexGrid& flex = chartGrid();
    // sum_column is not passed the grid, so the module's shared state must point to it first.
    expr_field::mdl_calc_col::state().flex = &flex;
    for (auto _ : state)
        benchmark::DoNotOptimize(expr_field::mdl_calc_col::sum_column(kChartRows, 3));
    state.SetItemsProcessed(state.iterations() * kChartRows);
}
BENCHMARK(BM_CalcColumnSum)->Unit(benchmark::kMillisecond);

void BM_PlainConvertingLoop(benchmark::State& state) {
    grid::FlexGrid& flex = chartGrid();
    for (auto _ : state) {
        // A float is enough here: the sum is 4,849,775, below 2^23, so every partial sum ending in
        // .5 is held exactly.
        float total = 0;
        for (int r = 1; r <= kChartRows; ++r)
            total += flex.TextMatrix(r, 3).trimmed().toFloat();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kChartRows);
}
BENCHMARK(BM_PlainConvertingLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which reads the variable when it is constructed; a
    // platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
