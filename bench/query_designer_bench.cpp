// The designer's start-up over a large general dictionary: Load_Editor from
// its call to the dictionary tree painted, at 10,000 and 100,000 fields (25
// groups of 20 tables each), against a QTreeWidget filled with the same
// nodes, closed, and painted. Load_Editor must stay within 1.5 times the
// QTreeWidget at 10,000 fields and linear up to 100,000 (the time per field
// at 100,000 within 1.26 times that at 10,000: an exponent of at most 1.1).
//
// A generator's pick and a search over the same dictionaries: load_db to the
// finished tree, then find_str for the last field, against reading the same
// file and splitting its lines into their columns alone. The pair must stay
// within 3 times the reading and grow linearly (time per field at 100,000
// within 1.26 times that at 10,000).
//
// The designer is a window of the client, so the program starts with the
// client's heap (keep_freed_memory_for_reuse), as the client does: without
// it each Load_Editor paid for the heap that the editor before it gave back
// to the system (a run of Load_Editor alone twice the time it takes after
// the load_db runs have grown the heap), and the baselines run on the same
// heap.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/query_designer_bench

#include "register_qrycomposer.h"
#include "shell/FormulaEditor.h"

#include "codepage/codepage.h"
#include "flex_grid.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "program_memory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace veltra;

constexpr int kGroups = 25;
constexpr int kTables = 500;

struct DictionaryShape {
    QString group(int g) const { return QString::fromUtf8("תוריכמ") + QString::number(g); }
    QString table(int t) const { return QStringLiteral("table_%1").arg(t); }
    QString tableTitle(int t) const { return QString::fromUtf8("תונמזה ") + QString::number(t); }
    QString field(int f) const { return QStringLiteral("field_%1").arg(f); }
    QString fieldTitle(int f) const { return QString::fromUtf8("הנמזה 'סמ ") + QString::number(f); }
};

// The general dictionary of `fields` fields, in the host's layout.
QString writeDictionary(const QString& folder, int fields) {
    QDir().mkpath(folder + QStringLiteral("/duv_files"));
    const DictionaryShape s;
    QByteArray bytes;
    const int perTable = fields / kTables;
    for (int t = 0; t < kTables; ++t) {
        const int g = t * kGroups / kTables;
        for (int f = 0; f < perTable; ++f) {
            const QString line = s.group(g).leftJustified(20) + s.table(t).leftJustified(20) +
                                 s.tableTitle(t).leftJustified(20) + s.field(f).leftJustified(20) +
                                 s.fieldTitle(f).leftJustified(18) + QStringLiteral("128  ");
            bytes += codepage::encode(line) + "\r\n";
        }
    }
    const QString path = folder + QStringLiteral("/duv_files/veltra_dic.rec");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    QFile formulas(folder + QStringLiteral("/duv_files/excel_func.z2u"));
    formulas.open(QIODevice::WriteOnly);
    formulas.write("SUM=SUM()\r\n");
    return path;
}

void BM_LoadEditorGeneralDictionary(benchmark::State& state) {
    const int fields = int(state.range(0));
    QTemporaryDir dir;
    const QString dictionary = writeDictionary(dir.path(), fields);
    msgbox::setAnswerer([](const msgbox::Request&) { return int(msgbox::Ok); });
    register_QryComposer();
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<qry::FormulaEditor>();
        editor->resize(1200, 900);
        editor->show();
        QApplication::processEvents();
        QString statement, path = dir.path() + QLatin1Char('/'), entry;
        state.ResumeTiming();
        editor->Load_Editor(dictionary, QString(), QString(), statement, path, QString(), QString(),
                            QStringLiteral("user"), 800, 600, 800, 600, &entry);
        editor->flex_db->repaint();
        state.PauseTiming();
        if (editor->flex_db->Rows() < fields)
            state.SkipWithError("the tree lacks fields");
        editor.reset();
        state.ResumeTiming();
    }
    msgbox::setAnswerer({});
    state.counters["us_per_field"] =
        benchmark::Counter(double(fields) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_QTreeWidgetSameNodes(benchmark::State& state) {
    const int fields = int(state.range(0));
    const DictionaryShape s;
    const int perTable = fields / kTables;
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<QTreeWidget>();
        tree->setColumnCount(1);
        tree->resize(200, 300);
        tree->show();
        QApplication::processEvents();
        state.ResumeTiming();
        QList<QTreeWidgetItem*> groups;
        QTreeWidgetItem* group = nullptr;
        for (int t = 0; t < kTables; ++t) {
            const int g = t * kGroups / kTables;
            if (!group || groups.size() <= g) {
                group = new QTreeWidgetItem(QStringList{s.group(g)});
                groups.append(group);
            }
            auto* table = new QTreeWidgetItem(group, QStringList{s.tableTitle(t)});
            new QTreeWidgetItem(table, QStringList{s.tableTitle(t)});
            for (int f = 0; f < perTable; ++f)
                new QTreeWidgetItem(table, QStringList{s.fieldTitle(f)});
        }
        tree->addTopLevelItems(groups);
        tree->collapseAll();
        tree->repaint();
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}

void perFieldCounter(benchmark::State& state, int fields) {
    state.counters["us_per_field"] =
        benchmark::Counter(double(fields) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_LoadDbAndFindLastField(benchmark::State& state) {
    const int fields = int(state.range(0));
    QTemporaryDir dir;
    const QString dictionary = writeDictionary(dir.path(), fields);
    msgbox::setAnswerer([](const msgbox::Request&) { return int(msgbox::Ok); });
    register_QryComposer();
    auto editor = std::make_unique<qry::FormulaEditor>();
    editor->resize(1200, 900);
    editor->show();
    QString statement, path = dir.path() + QLatin1Char('/'), entry;
    editor->Load_Editor(dictionary, QString(), QString(), statement, path, QString(), QString(),
                        QStringLiteral("user"), 800, 600, 800, 600, &entry);
    QApplication::processEvents();
    const DictionaryShape s;
    QString last = s.table(kTables - 1) + QLatin1Char('.') + s.field(fields / kTables - 1);
    const QString down = QStringLiteral("DOWN");
    for (auto _ : state) {
        editor->load_db(dictionary, -1, QVariant(), QString::fromUtf8("כללי"));
        editor->find_str(last, down);
    }
    if (editor->flex_db->Row() != editor->flex_db->Rows() - 1)
        state.SkipWithError(QStringLiteral("the last field was not found: row %1 of %2")
                                .arg(editor->flex_db->Row())
                                .arg(editor->flex_db->Rows())
                                .toStdString()
                                .c_str());
    editor.reset();
    msgbox::setAnswerer({});
    perFieldCounter(state, fields);
}

// The same file read and each line cut into its six columns, trimmed.
void BM_ReadAndSplitDictionary(benchmark::State& state) {
    const int fields = int(state.range(0));
    QTemporaryDir dir;
    const QString dictionary = writeDictionary(dir.path(), fields);
    static constexpr int widths[] = {20, 20, 20, 20, 18, 5};
    size_t columns = 0;
    for (auto _ : state) {
        QFile file(dictionary);
        file.open(QIODevice::ReadOnly);
        const QString text = codepage::decode(file.readAll());
        std::vector<QString> cells;
        cells.reserve(size_t(fields) * 6);
        for (const QStringView line : QStringView(text).tokenize(QLatin1String("\r\n"), Qt::SkipEmptyParts)) {
            qsizetype at = 0;
            for (const int width : widths) {
                cells.push_back(line.mid(at, width).trimmed().toString());
                at += width;
            }
        }
        columns += cells.size();
        benchmark::DoNotOptimize(cells.data());
    }
    if (columns == 0)
        state.SkipWithError("nothing read");
    perFieldCounter(state, fields);
}

} // namespace

BENCHMARK(BM_LoadDbAndFindLastField)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ReadAndSplitDictionary)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000);
BENCHMARK(BM_LoadEditorGeneralDictionary)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000)->UseRealTime();
BENCHMARK(BM_QTreeWidgetSameNodes)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000)->UseRealTime();

int main(int argc, char** argv) {
    keep_freed_memory_for_reuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
