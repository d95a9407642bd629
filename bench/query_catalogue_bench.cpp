// The designer's query catalogue as the client fills it when the designer
// opens: 10,000 and 100,000 queries of 100 users through add_num_sheilta,
// then refresh_list_user (the catalogue sorted by user, the user list
// filled) and refresh_list_sh_according_to_user (the first user's number
// and name lists), against the same records sorted by std::stable_sort and
// the same three QComboBox fills. The fill must stay within 2 times that
// at 10,000 queries and linear up to 100,000 (the time per query at
// 100,000 within 1.3 times that at 10,000). And the catalogue's records as
// they reach an open designer, where each is found again by number and
// owner: linear in the records.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/query_catalogue_bench

#include "empty_designer.h"

#include "flex_grid.h"
#include "message_box/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace veltra;

constexpr int kUsers = 100;

struct StoredQuery {
    QVariant number, name;
    bool status = false;
    QString user, generator, automatic;
    int type = 0;
    QString longName;
};

// The queries as the host sends them: by number, the users interleaved.
std::vector<StoredQuery> storedQueries(int count) {
    std::vector<StoredQuery> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        StoredQuery q;
        q.number = QString::number(100000 + i);
        q.name = QStringLiteral("query %1").arg(i);
        q.status = i % 3 == 0;
        q.user = QStringLiteral("user_%1").arg((i * 37) % kUsers, 3, 10, QLatin1Char('0'));
        q.generator = QStringLiteral("-1");
        q.automatic = QString::fromUtf8(i % 2 ? "כ" : "ל");
        q.type = i % 3;
        q.longName = QStringLiteral("the long name of query %1").arg(i);
        out.push_back(std::move(q));
    }
    return out;
}

// A new menu entry (the empty catalogue), and the queries to send to it.
std::vector<StoredQuery> freshEntry(qry::FormulaEditor* editor, const std::vector<StoredQuery>& queries) {
    editor->TxtMenuEnter_KeyUp(13);
    return queries;
}

void addQuery(qry::FormulaEditor* editor, StoredQuery& q) {
    editor->add_num_sheilta(q.number, q.name, q.status, q.user, q.generator, q.automatic, q.type, q.longName);
}

void BM_CatalogueFill(benchmark::State& state) {
    const int count = int(state.range(0));
    bench::EmptyDesigner designer;
    qry::FormulaEditor* editor = &designer.editor();
    std::vector<StoredQuery> queries = storedQueries(count);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<StoredQuery> sent = freshEntry(editor, queries);
        state.ResumeTiming();
        for (StoredQuery& q : sent)
            addQuery(editor, q);
        editor->refresh_list_user();
        editor->refresh_list_sh_according_to_user();
        state.PauseTiming();
        if (editor->combo_user->count() != kUsers || editor->combo_NoSheilta->count() != count / kUsers)
            state.SkipWithError("the lists are not the catalogue's");
        state.ResumeTiming();
    }
    state.counters["us_per_query"] = benchmark::Counter(
        double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StableSortAndComboFills(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<StoredQuery> queries = storedQueries(count);
    QComboBox users, numbers, names;
    for (QComboBox* box : {&users, &numbers, &names})
        box->setEditable(true);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<StoredQuery> sent = queries;
        state.ResumeTiming();
        std::stable_sort(sent.begin(), sent.end(),
                         [](const StoredQuery& a, const StoredQuery& b) { return a.user < b.user; });
        users.clear();
        QStringList distinct;
        for (const StoredQuery& q : sent)
            if (distinct.isEmpty() || distinct.back() != q.user)
                distinct.append(q.user);
        users.addItems(distinct);
        numbers.clear();
        names.clear();
        const QString first = distinct.front();
        for (int r = 0; r < int(sent.size()); ++r) {
            if (sent[size_t(r)].user != first)
                continue;
            numbers.addItem(sent[size_t(r)].number.toString().leftJustified(5, QLatin1Char(' '), true), r);
            names.addItem(sent[size_t(r)].name.toString().leftJustified(20, QLatin1Char(' '), true), r);
        }
        benchmark::DoNotOptimize(numbers.count());
    }
    state.counters["us_per_query"] = benchmark::Counter(
        double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The catalogue's records as they reach an open designer, one by one: each
// query added to its hidden catalogue, then found again by number and owner
// for its status, name and automatic letter, as every catalogue record
// does. The time per record at 20,000 must stay within 1.3 times that at
// 2,000.
void BM_CatalogueRecordsIntoTheOpenDesigner(benchmark::State& state) {
    const int count = int(state.range(0));
    bench::EmptyDesigner designer;
    qry::FormulaEditor* editor = &designer.editor();
    const std::vector<StoredQuery> queries = storedQueries(count);
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<StoredQuery> sent = freshEntry(editor, queries);
        found = 0;
        state.ResumeTiming();
        for (StoredQuery& q : sent) {
            addQuery(editor, q);
            qint32 number = q.number.toInt();
            const int row = editor->idx_sheilta(number, q.user);
            found += row >= 0;
            editor->update_ok_sql(row, q.status);
            editor->update_sheilta_name(row, q.name.toString());
            editor->update_sheilta_auto(row, q.automatic);
        }
        state.PauseTiming();
        if (found != count)
            state.SkipWithError("a query was not found again");
        state.ResumeTiming();
    }
    state.counters["us_per_record"] = benchmark::Counter(
        double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_CatalogueFill)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000);
BENCHMARK(BM_StableSortAndComboFills)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CatalogueRecordsIntoTheOpenDesigner)->Unit(benchmark::kMillisecond)->Arg(2000)->Arg(20000)->Iterations(1);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
