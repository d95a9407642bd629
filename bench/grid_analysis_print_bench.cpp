// The input screen's data analysis and grid printing over 10,000 rows:
// - flex_analyze with 2 grouping and 2 total columns (the copy, the sort on
//   every column and the subtotal rows) must stay within 3× of
//   std::stable_sort of an index by the same four keys plus one pass
//   summing both totals per group at both levels;
// - final_print_flex of 10 columns until the last page is laid out must
//   stay within 1.3× of the print layer's table filled with the same cells
//   (text, back and fore colour) directly and laid out.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/grid_analysis_print_bench

#include "bench_screen.h"

#include "client_bench_main.h"

#include "frm_cols_to_select.h"
#include "frm_preview_cols_to_print.h"
#include "frm_total.h"
#include "grid/flex_grid.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "reports_state.h"
#include "station_settings.h"
#include "vb/vb_color.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using namespace veltra;

constexpr int kColumns = 10;
// Fields 1 and 2 group (few values), 3 and 4 are numbers (type 1), the
// rest texts.
QString analysedCell(int r, int f) {
    const uint32_t h = (uint32_t(r) * 2654435761u) % 1000003u;
    switch (f) {
    case 1: return QStringLiteral("branch %1").arg(h % 20);
    case 2: return QStringLiteral("agent %1").arg((h / 20) % 15);
    case 3: return QString::number(h % 1000);
    case 4: return QString::number((h / 7) % 5000);
    default: return QStringLiteral("text %1 %2").arg(h % 3000).arg(f);
    }
}

class AnalysedScreen {
public:
    explicit AnalysedScreen(int rows) : client_(1200, 800), rows_(rows) {
        QStringList types;
        for (int f = 1; f <= kColumns; ++f)
            types << (f == 3 || f == 4 ? QStringLiteral("1") : QStringLiteral("0"));
        screen_ = bench::showBenchScreen(client_, types);
        grid::FlexGrid& g = *screen_->flex;
        g.setRows(rows + 1);
        for (int r = 1; r <= rows; ++r)
            for (int f = 1; f <= kColumns; ++f)
                g.setTextMatrix(r, f, analysedCell(r, f));
        for (int f = 1; f <= kColumns; ++f) {
            g.setTextMatrix(0, f, QStringLiteral("col%1").arg(f));
            g.setColWidth(f, 900);
        }
        StationSettings& st = stationSettings();
        st.g_grid_font_size = QStringLiteral("10");
        st.g_gtw420_klt_2 = QStringLiteral("Arial");
        st.g_font_name = QStringLiteral("Arial");
        st.sw_to_print_color_table = true;
        QApplication::processEvents();
    }
    kelet& screen() { return *screen_; }
    int rows() const { return rows_; }

    // The chooser loaded as its OK leaves it, in the mode, with the columns
    // chosen and the fields ticked.
    frm_cols_to_select& choose(const char* mode, const QList<int>& columns, const QList<int>& totals) {
        chooser_.reset();
        reportsState().g_cols_to_select_caller = QString::fromLatin1(mode);
        chooser_ = std::make_unique<frm_cols_to_select>(&client_.main());
        chooser_->before_print_flex();
        screen_->fill_frm_cols_to_select();
        for (int col : columns)
            for (int i = 0; i < chooser_->list_all_cols->count(); ++i)
                if (chooser_->list_all_cols->item(i)->data(Qt::UserRole).toInt() == col)
                    chooser_->list_selected_cols->addItem(chooser_->list_all_cols->takeItem(i));
        grid::FlexGrid& numeric = *chooser_->flex_numeric_fields;
        for (int r = 1; r < numeric.Rows(); ++r)
            if (totals.contains(numeric.TextMatrix(r, 0).toInt()))
                numeric.setTextMatrix(r, 2, QStringLiteral("-1"));
        return *chooser_;
    }

private:
    bench::FreshClient client_;
    int rows_;
    kelet* screen_ = nullptr;
    std::unique_ptr<frm_cols_to_select> chooser_;
};

std::unique_ptr<AnalysedScreen> keptScreen;

AnalysedScreen& screenOf(int rows) {
    if (!keptScreen || keptScreen->rows() != rows) {
        if (!keptScreen)
            // The screen goes while the application still stands.
            qAddPostRoutine([] { keptScreen.reset(); });
        keptScreen.reset();
        keptScreen = std::make_unique<AnalysedScreen>(rows);
    }
    return *keptScreen;
}

void BM_FlexAnalyze(benchmark::State& state) {
    AnalysedScreen& s = screenOf(int(state.range(0)));
    s.choose("group_flex", {1, 2}, {3, 4});
    // The window's grid is what each timed analysis fills.
    frm_total& analysis = frm_total::get();
    for (auto _ : state)
        s.screen().flex_analyze();
    state.counters["rows"] = analysis.flex_group->Rows();
    delete &analysis;
}
BENCHMARK(BM_FlexAnalyze)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same order by an index over the four keys (the two texts by
// QString::compare, the two numbers as doubles), then one pass summing both
// totals per group of the first key and of both keys.
void BM_StableSortAndSum(benchmark::State& state) {
    const int rows = int(state.range(0));
    std::vector<QString> key1(static_cast<size_t>(rows)), key2(static_cast<size_t>(rows));
    std::vector<double> total1(static_cast<size_t>(rows)), total2(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        key1[size_t(r)] = analysedCell(r + 1, 1);
        key2[size_t(r)] = analysedCell(r + 1, 2);
        total1[size_t(r)] = analysedCell(r + 1, 3).toDouble();
        total2[size_t(r)] = analysedCell(r + 1, 4).toDouble();
    }
    std::vector<int> index(static_cast<size_t>(rows));
    for (auto _ : state) {
        std::iota(index.begin(), index.end(), 0);
        std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
            if (const int c = QString::compare(key1[size_t(a)], key1[size_t(b)]); c != 0)
                return c < 0;
            if (const int c = QString::compare(key2[size_t(a)], key2[size_t(b)]); c != 0)
                return c < 0;
            if (total1[size_t(a)] != total1[size_t(b)])
                return total1[size_t(a)] < total1[size_t(b)];
            return total2[size_t(a)] < total2[size_t(b)];
        });
        std::vector<double> sums;
        double outer1 = 0, outer2 = 0, inner1 = 0, inner2 = 0;
        for (size_t i = 0; i < index.size(); ++i) {
            const int r = index[i];
            if (i > 0 && key2[size_t(r)] != key2[size_t(index[i - 1])]) {
                sums.push_back(inner1);
                sums.push_back(inner2);
                inner1 = inner2 = 0;
            }
            if (i > 0 && key1[size_t(r)] != key1[size_t(index[i - 1])]) {
                sums.push_back(outer1);
                sums.push_back(outer2);
                outer1 = outer2 = 0;
            }
            inner1 += total1[size_t(r)];
            inner2 += total2[size_t(r)];
            outer1 += total1[size_t(r)];
            outer2 += total2[size_t(r)];
        }
        benchmark::DoNotOptimize(sums.data());
    }
}
BENCHMARK(BM_StableSortAndSum)->Arg(10000)->Unit(benchmark::kMillisecond);

QList<int> everyColumn() {
    QList<int> columns;
    for (int f = 1; f <= kColumns; ++f)
        columns << f;
    return columns;
}

void BM_FinalPrintFlex(benchmark::State& state) {
    AnalysedScreen& s = screenOf(int(state.range(0)));
    s.choose("print_flex", everyColumn(), {});
    auto preview = std::make_unique<frm_preview_cols_to_print>();
    for (auto _ : state)
        s.screen().final_print_flex();
    state.counters["pages"] = preview->vp_cols_to_print->PageCount();
}
BENCHMARK(BM_FinalPrintFlex)->Arg(10000)->Unit(benchmark::kMillisecond);

// The layer's table with the same cells, set directly from texts and
// colours read beforehand.
void BM_LayerTableFilledDirectly(benchmark::State& state) {
    AnalysedScreen& s = screenOf(int(state.range(0)));
    const grid::FlexGrid& g = *s.screen().flex;
    const int rows = s.rows();
    std::vector<QString> texts;
    std::vector<qint64> backs, fores;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            texts.push_back(g.TextMatrix(r, c));
            backs.push_back(vb::colorNumber(g.BackColor()));
            fores.push_back(vb::colorNumber(g.ForeColor()));
        }
    QStringList format, header;
    for (int c = 1; c <= kColumns; ++c) {
        format << QStringLiteral("2300");
        header << g.TextMatrix(0, c);
    }
    print::PageDocument doc;
    int pages = 0;
    for (auto _ : state) {
        doc.KillDoc();
        doc.MarginLeft = 360;
        doc.MarginRight = 460;
        doc.MarginTop = 1000;
        doc.StartDoc();
        doc.StartTable();
        doc.AddTable(format.join(QLatin1Char('|')), header.join(QLatin1Char('|')), QString(), 0xEFD0BC);
        doc.setTableCell(print::kTableRows, 0, 0, rows);
        doc.setTableCell(print::kTableCols, 0, 0, kColumns);
        for (int c = 1; c <= kColumns; ++c) {
            doc.setTableCell(print::kTableColWidth, 1, c, rows, c, 900 + 155);
            doc.setTableCell(print::kTableColAlign, 1, c, rows, c, print::kTableAlignLeft);
            for (int r = 1; r <= rows; ++r) {
                const size_t i = size_t(r - 1) * kColumns + size_t(c - 1);
                doc.setTableCell(print::kTableCellText, r, c, texts[i]);
                doc.setTableCell(print::kTableCellBackColor, r, c, backs[i]);
                doc.setTableCell(print::kTableCellForeColor, r, c, fores[i]);
            }
        }
        doc.EndTable();
        doc.EndDoc();
        pages = doc.PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayerTableFilledDirectly)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return veltra::bench::runClientBenchmarks(argc, argv); }
