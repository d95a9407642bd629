// The input screen's own grid tools over many rows:
// - sort_asc_desc over 100,000 rows × 20 fields, by a numeric column and by
//   a text column, to the grid repainted, must stay within 3× of
//   std::stable_sort of an index by the same keys (doubles; QString::compare),
//   and per row within 1.5× of its figure at 10,000 rows;
// - flex_search_str finding nothing in 100,000 × 20 cells must stay within
//   2× of a loop of QString::contains over the same texts.
// The rows are put back in their first order outside the timing before each
// sort, for the grid and the baseline alike. The screen holds the host's
// display codes beside the grid, as one the host filled does, and the sort
// moves them too.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/grid_tools_bench

#include "bench_screen.h"

#include "client_bench_main.h"
#include "component_libraries.h"

#include "grid/flex_grid.h"
#include "kelet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using namespace veltra;

constexpr int kFields = 20;
constexpr int kNumberField = 1; // field 1 holds numbers (type 5), the others texts

// Field f of record r: a number for field 1, a text for the others; neither
// is in order, and many texts repeat, as a screen's codes do.
QString cellOf(int r, int f) {
    const int scrambled = int((uint32_t(r) * 2654435761u) % 1000003u);
    if (f == kNumberField)
        return QString::number(scrambled % 100000);
    return QStringLiteral("name %1 %2").arg(scrambled % 5000).arg(f);
}

// A client with one input screen of twenty fields over that many records.
class ScreenOfRecords {
public:
    explicit ScreenOfRecords(int records) : client_(1200, 800), records_(records) {
        QStringList types;
        for (int f = 1; f <= kFields; ++f)
            types << (f == kNumberField ? QStringLiteral("5") : QStringLiteral("0"));
        screen_ = bench::showBenchScreen(client_, types);
        texts_.reserve(size_t(records) * kFields);
        for (int r = 1; r <= records; ++r)
            for (int f = 1; f <= kFields; ++f)
                texts_.push_back(cellOf(r, f));
        screen_->flex->setRows(records + 1);
        // The host's display codes of every cell, kept beside the grid as a
        // screen the host filled has them (a text of their own each): the
        // sort moves them with their rows. Their order is not put back
        // between sorts; what they hold does not change what moving them costs.
        grid::FieldRowTable& codes = screen_->rows.arr_records;
        codes.reset(kFields + 1, records);
        for (int r = 0; r < records; ++r)
            for (int f = 0; f <= kFields; ++f)
                codes.setValue(f, r, QString(kDisplayCodeWidth, QLatin1Char(' ')));
        refill();
        QApplication::processEvents();
    }
    // The records back in their first order, the first record current.
    void refill() {
        grid::FlexGrid& g = *screen_->flex;
        for (int r = 1; r <= records_; ++r)
            for (int f = 1; f <= kFields; ++f)
                g.setTextMatrix(r, f, texts_[size_t(r - 1) * kFields + size_t(f - 1)]);
        screen_->state.sw_flex_busy = true;
        g.Select(1, 1);
        screen_->state.sw_flex_busy = false;
        screen_->paging.first_row = 1;
        screen_->paging.curr_rec = 0;
    }
    void on(int col) {
        screen_->state.sw_flex_busy = true;
        screen_->flex->Select(1, col);
        screen_->state.sw_flex_busy = false;
    }
    kelet& screen() { return *screen_; }
    const std::vector<QString>& texts() const { return texts_; }

private:
    bench::FreshClient client_;
    int records_;
    kelet* screen_ = nullptr;
    std::vector<QString> texts_;
};

// The last screen is left when the program ends: the application that its
// windows need is gone by the time function statics are destroyed.
ScreenOfRecords& screenOf(int records) {
    static ScreenOfRecords* kept = nullptr;
    static int keptRecords = 0;
    if (!kept || keptRecords != records) {
        delete kept;
        kept = nullptr;
        kept = new ScreenOfRecords(records);
        keptRecords = records;
    }
    return *kept;
}

// state.range(1): 1 sorts by the numeric field, 0 by a text field.
void BM_SortAscDesc(benchmark::State& state) {
    const int records = int(state.range(0));
    const int col = state.range(1) ? kNumberField : 3;
    ScreenOfRecords& s = screenOf(records);
    // One sort untimed first, as the fills do: the sort's own working
    // memory (some 7 MB at 100,000 rows) is then the allocator's kept
    // memory, as the baseline's is after its first iteration, not pages new
    // to the process (a page fault costs about 10 us on this machine).
    s.refill();
    s.on(col);
    s.screen().sort_asc_desc(QStringLiteral("ascend"));
    for (auto _ : state) {
        state.PauseTiming();
        s.refill();
        s.on(col);
        state.ResumeTiming();
        s.screen().sort_asc_desc(QStringLiteral("ascend"));
        s.screen().flex->repaint();
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_SortAscDesc)->Args({10000, 1})->Args({100000, 1})->Args({10000, 0})->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// The same order by an index: doubles for the numeric field, texts compared
// by QString::compare (case-sensitive) for a text field.
void BM_StableSortIndex(benchmark::State& state) {
    const int records = int(state.range(0));
    const bool numeric = state.range(1) != 0;
    const int field = numeric ? kNumberField : 3;
    ScreenOfRecords& s = screenOf(records);
    std::vector<double> numbers(static_cast<size_t>(records));
    std::vector<QString> keys(static_cast<size_t>(records));
    for (int r = 0; r < records; ++r) {
        keys[size_t(r)] = s.texts()[size_t(r) * kFields + size_t(field - 1)];
        numbers[size_t(r)] = keys[size_t(r)].toDouble();
    }
    std::vector<int> index(static_cast<size_t>(records));
    for (auto _ : state) {
        std::iota(index.begin(), index.end(), 0);
        if (numeric)
            std::stable_sort(index.begin(), index.end(),
                             [&](int a, int b) { return numbers[size_t(a)] < numbers[size_t(b)]; });
        else
            std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
                return QString::compare(keys[size_t(a)], keys[size_t(b)], Qt::CaseSensitive) < 0;
            });
        benchmark::DoNotOptimize(index.data());
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_StableSortIndex)->Args({10000, 1})->Args({100000, 1})->Args({10000, 0})->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

// A text no cell holds, sought down from the first cell.
void BM_FlexSearchStrNotFound(benchmark::State& state) {
    const int records = int(state.range(0));
    ScreenOfRecords& s = screenOf(records);
    s.refill();
    for (auto _ : state) {
        s.on(1);
        s.screen().flex_search_str(QStringLiteral("DOWN"), QStringLiteral("nowhere"), QStringLiteral("1"));
    }
    state.SetItemsProcessed(state.iterations() * records * kFields);
}
BENCHMARK(BM_FlexSearchStrNotFound)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ContainsLoop(benchmark::State& state) {
    const int records = int(state.range(0));
    ScreenOfRecords& s = screenOf(records);
    const std::vector<QString>& texts = s.texts();
    const QString sought = QStringLiteral("nowhere");
    for (auto _ : state) {
        bool found = false;
        for (const QString& t : texts)
            found = found || t.contains(sought);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * records * kFields);
}
BENCHMARK(BM_ContainsLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return veltra::bench::runClientBenchmarks(argc, argv); }
