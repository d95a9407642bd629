// The host's query records as the client meets them: the catalogue's
// SHEILTA|ACCEPT records for both query menus handed one by one to the
// session's dispatch, at 2,000 and 20,000 records, and statement lines
// added to the open designer's statement, at 400 and 4,000 lines of 80
// characters. The statement lines must stay linear: the time per line at
// 4,000 within 1.3 times that at 400. The catalogue's items go into the
// menus, where Qt's own insert looks the menu through for the item, so
// that the menus alone take three times as long per item at 20,000 as at
// 2,000 (BM_ThreeMenusOfItems): the records must stay within 2 times those
// plain menus, and their time per record at 20,000 within 4 times theirs at
// 2,000, which is about what the plain menus grow by themselves.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/query_records_bench

#include "client_bench_main.h"
#include "empty_designer.h"
#include "fresh_client.h"
#include "no_host.h"
#include "TovrelWinSockModule.h"
#include "VORIREV.h"
#include "queries_state.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace veltra;

// A catalogue line: number (1-6), name (7-26), enabled letter (27), owner
// (28-47), generator (48-51), automatic letter (52), kind (53-72), long
// name (73-122).
std::vector<host_record> catalogueRecords(int count) {
    std::vector<host_record> records;
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString data = QString::number(100000 + i).leftJustified(6) +
                             QStringLiteral("query %1").arg(i).leftJustified(20) + QString::fromUtf8("כ") +
                             QStringLiteral("user_%1").arg(i % 100, 3, 10, QLatin1Char('0')).leftJustified(20) +
                             QStringLiteral("-1").leftJustified(4) + QString::fromUtf8("ל") + QString(20, u' ') +
                             QStringLiteral("the long name of query %1").arg(i).leftJustified(50);
        records.push_back({QStringLiteral("SHEILTA"), QStringLiteral("ACCEPT"), QStringLiteral("2"), data});
    }
    return records;
}

void BM_CatalogueRecordsThroughTheDispatch(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<host_record> records = catalogueRecords(count);
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh main window: its menus hold no item of an earlier run.
        auto client = std::make_unique<bench::FreshClient>(1000, 700);
        client->form().setRecordWriter(std::make_unique<bench::NoHost>());
        queriesState().reset();
        std::vector<host_record> copy = records;
        state.ResumeTiming();
        clock.start();
        for (host_record& r : copy)
            DataTreatement(r.OP.size() + r.OBJ.size() + r.OBJ_NUM.size() + r.DATA.size() + 33, r);
        nanoseconds += clock.nsecsElapsed();
        state.PauseTiming();
        if (queriesState().arr_sh_menu_count[0] != count || queriesState().arr_sh_menu_count[1] != count)
            state.SkipWithError("the menus do not hold the catalogue");
        client.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_record"] = double(nanoseconds) / 1e3 / double(state.iterations()) / double(count);
}

// The floor of the catalogue: the three menus' items made and put into
// plain menus, whose own insert looks the menu through for the item.
void BM_ThreeMenusOfItems(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto menus = std::make_unique<std::array<QMenu, 3>>();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            for (QMenu& menu : *menus) {
                auto* item = new QAction(&menu);
                menu.insertAction(nullptr, item);
                item->setText(QStringLiteral("   %1   the long name of query %2").arg(100000 + i).arg(i));
                item->setVisible(true);
            }
        state.PauseTiming();
        menus.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_record"] = benchmark::Counter(
        double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StatementLinesIntoTheDesigner(benchmark::State& state) {
    const int count = int(state.range(0));
    bench::EmptyDesigner designer;
    qry::FormulaEditor* editor = &designer.editor();
    const QString line = QStringLiteral("SELECT a.x, b.y FROM orders a, lines b WHERE a.no = b.no AND b.qty > 1").leftJustified(80);
    for (auto _ : state) {
        state.PauseTiming();
        QString empty;
        editor->setText(empty);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            editor->appendText(line + QStringLiteral("\r\n"));
        state.PauseTiming();
        if (editor->Text().size() != qsizetype(count) * 82)
            state.SkipWithError("the statement is not the lines");
        state.ResumeTiming();
    }
    state.counters["us_per_line"] = benchmark::Counter(
        double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_CatalogueRecordsThroughTheDispatch)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThreeMenusOfItems)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatementLinesIntoTheDesigner)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return veltra::bench::runClientBenchmarks(argc, argv); }
