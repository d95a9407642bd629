// The totals window's build over a query window's rows: two leading fields
// (100 × 100 groups) and one summed column, from the filled screen grid
// through frm_total_sh_Initialize (copy, sort, copy back, subtotal rows,
// labels and layout) to the reorganised grid. Against SQLite in memory
// (through Qt SQL) grouping the same rows by both keys and by the first,
// each with its ORDER BY, it must stay within 3×, and grow no more than
// 12× from 10,000 rows to 100,000.
// Runs headless (offscreen) unless QT_QPA_PLATFORM names another platform.

#include "bench_screen.h"

#include "frm_total_sh.h"
#include "grid/flex_grid.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace veltra;

constexpr int kTotalsFields = 3; // k1, k2 (texts), amount (a number)

struct TotalsRow {
    QString k1, k2, amount;
};

// Rows in no order: each key has 100 values, every pair occurs.
std::vector<TotalsRow> totalsRows(int records) {
    std::vector<TotalsRow> rows;
    rows.reserve(size_t(records));
    for (int r = 0; r < records; ++r) {
        const uint32_t scrambled = uint32_t(r) * 2654435761u;
        const int pair = int(scrambled % 10007u) % 10000;
        rows.push_back({QStringLiteral("k%1").arg(pair / 100, 3, 10, QLatin1Char('0')),
                        QStringLiteral("s%1").arg(pair % 100, 3, 10, QLatin1Char('0')),
                        QString::number(int(scrambled % 1000u))});
    }
    return rows;
}

// A client with one query window over that many rows.
class QueryWindowOfRows {
public:
    explicit QueryWindowOfRows(int records) : client_(1200, 800), rows_(totalsRows(records)) {
        screen_ = bench::showBenchScreen(client_, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")},
                                         QStringLiteral("SH_BENCH"));
        refill();
        QApplication::processEvents();
    }
    // The query's rows back in the screen's grid, as the host left them.
    void refill() {
        grid::FlexGrid& g = *screen_->flex;
        g.setRows(int(rows_.size()) + 1);
        for (int r = 0; r < int(rows_.size()); ++r) {
            g.setTextMatrix(r + 1, 0, QString::number(r + 1));
            g.setTextMatrix(r + 1, 1, rows_[size_t(r)].k1);
            g.setTextMatrix(r + 1, 2, rows_[size_t(r)].k2);
            g.setTextMatrix(r + 1, 3, rows_[size_t(r)].amount);
        }
    }
    // A fresh totals window described as the query loader describes it.
    frm_total_sh& totals() {
        delete frm_total_sh::loaded();
        frm_total_sh& t = frm_total_sh::instance();
        const QString sortWord = vb::StrReverse(QStringLiteral("מיון"));
        const QString sumCaption = vb::StrReverse(QStringLiteral("סיכום"));
        const QString yes = QStringLiteral("כ");
        t.add_element_arr_sade_operation(QStringLiteral("1"), QStringLiteral("0"), QString(), sortWord, yes, QString(),
                                         QStringLiteral("0"), QStringLiteral("16777215"), QStringLiteral("0"),
                                         QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), QString(),
                                         QString());
        t.add_element_arr_sade_operation(QStringLiteral("2"), QStringLiteral("0"), QString(), sortWord, yes, QString(),
                                         QStringLiteral("0"), QStringLiteral("16777215"), QStringLiteral("0"),
                                         QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), QString(),
                                         QString());
        t.add_element_arr_sade_operation(QStringLiteral("3"), QStringLiteral("1"), QString(),
                                         vb::StrReverse(QStringLiteral("מחושב")), QString(), QString(),
                                         QStringLiteral("0"), QStringLiteral("16777215"), QStringLiteral("0"),
                                         QStringLiteral("0"), QStringLiteral("0"), sumCaption, QString(), QString(),
                                         QString());
        t.sw_total_sum = yes;
        t.sw_middle_sum = QStringLiteral("למטה");
        return t;
    }
    int16_t index() const { return int16_t(loadedForms().indexOf(screen_)); }
    const std::vector<TotalsRow>& rows() const { return rows_; }

private:
    bench::FreshClient client_;
    std::vector<TotalsRow> rows_;
    kelet* screen_ = nullptr;
};

// The query window of the last size asked for, kept between benchmarks.
// Its widgets go before the application does (a static left to the
// program's exit would delete them after it).
std::unique_ptr<QueryWindowOfRows>& keptQueryWindow() {
    static std::unique_ptr<QueryWindowOfRows> kept;
    return kept;
}

void releaseQueryWindow() {
    delete frm_total_sh::loaded();
    keptQueryWindow().reset();
}

QueryWindowOfRows& queryWindowOf(int records) {
    static int keptRecords = 0;
    std::unique_ptr<QueryWindowOfRows>& kept = keptQueryWindow();
    if (!kept || keptRecords != records) {
        releaseQueryWindow();
        kept = std::make_unique<QueryWindowOfRows>(records);
        keptRecords = records;
    }
    return *kept;
}

void BM_TotalsBuild(benchmark::State& state) {
    const int records = int(state.range(0));
    QueryWindowOfRows& q = queryWindowOf(records);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        q.refill();
        frm_total_sh& t = q.totals();
        state.ResumeTiming();
        t.frm_total_sh_Initialize(q.index());
        rows = t.flex_group_sh->Rows();
    }
    state.counters["grid_rows"] = rows;
    state.SetItemsProcessed(state.iterations() * records);
    delete frm_total_sh::loaded();
}
BENCHMARK(BM_TotalsBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// SQLite in memory: the same rows grouped by both keys and by the first.
void BM_SqliteGroupBy(benchmark::State& state) {
    const int records = int(state.range(0));
    const std::vector<TotalsRow> rows = totalsRows(records);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("totals_bench"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery create(db);
        create.exec(QStringLiteral("CREATE TABLE t (k1 TEXT, k2 TEXT, amount REAL)"));
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"));
        for (const TotalsRow& r : rows) {
            insert.addBindValue(r.k1);
            insert.addBindValue(r.k2);
            insert.addBindValue(r.amount.toDouble());
            insert.exec();
        }
        db.commit();
        double sink = 0;
        for (auto _ : state) {
            for (const char* sql : {"SELECT k1, k2, SUM(amount) FROM t GROUP BY k1, k2 ORDER BY k1, k2",
                                    "SELECT k1, SUM(amount) FROM t GROUP BY k1 ORDER BY k1"}) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.exec(QString::fromLatin1(sql));
                while (q.next())
                    sink += q.value(q.record().count() - 1).toDouble();
            }
        }
        benchmark::DoNotOptimize(sink);
        state.SetItemsProcessed(state.iterations() * records);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("totals_bench"));
}
BENCHMARK(BM_SqliteGroupBy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return veltra::bench::runBenchmarksIn<QApplication>(argc, argv, releaseQueryWindow); }
