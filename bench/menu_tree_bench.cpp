// The host's menu loop as the client meets it: LOOP, the MENU records and
// LOOP_EOF handed one by one to the session's dispatch (the path the framing
// feeds), which builds the menu tree, shows it and closes the link. Timed
// from the first MENU record to the tree painted, at 1,000, 10,000 and
// 100,000 records. The build must stay linear: the time per record
// (us_per_record) at 100,000 records within 1.3 times that at 10,000, and
// at most 10 us. The 1,000 records' figure is mostly the link's closing
// grace at the end of the menu (a tenth of a second).
//
// The menu is shaped as hosts send it: roots of about 1,100 nodes each, a
// folder's children together after the folder, ten folders a folder for two
// levels and then entries; descriptions in Hebrew, entries with their run
// parameters.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/menu_tree_bench

#include "fresh_client.h"
#include "TovrelWinSockModule.h"
#include "Tree.h"
#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "no_host.h"
#include "session_state.h"
#include "z2u_func/c_general.h"

#include "flex_grid.h"
#include "folders/folders.h"
#include "message_box/message_box.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace veltra;

QString key(int n) { return QString::number(n).rightJustified(5, u'0'); }

// The records of a menu of `count` nodes (keys 00000..count-1).
std::vector<host_record> menuRecords(int count) {
    static const QString folderName = QString::fromUtf8("תוכנות ודוחות");
    static const QString entryName = QString::fromUtf8("הזמנת רכש 2024 sredrO");
    static const QString runParameters[] = {"00h", "00s", "00k", "00p", "00d", "00i"};
    constexpr int kFanOut = 10;
    std::vector<host_record> records;
    records.reserve(size_t(count));
    int next = 0;
    auto add = [&](const QString& parent, char type, const QString& data) {
        host_record r;
        r.OP = QStringLiteral("MENU");
        r.OBJ = parent.leftJustified(5) + key(next) + QLatin1Char(' ') + QLatin1Char(type);
        r.DATA = data;
        records.push_back(r);
        return key(next++);
    };
    while (next < count) {
        // One root: its folders level by level, entries in the last level.
        std::vector<QString> level{add(QStringLiteral("NULL"), 'm', folderName)};
        for (int depth = 0; depth < 3 && next < count; ++depth) {
            std::vector<QString> below;
            for (const QString& folder : level) {
                for (int i = 0; i < kFanOut && next < count; ++i) {
                    if (depth < 2)
                        below.push_back(add(folder, 'm', folderName));
                    else
                        add(folder, 'd', entryName.leftJustified(50) + runParameters[next % 6]);
                }
            }
            level = std::move(below);
        }
    }
    return records;
}

// A fresh start, as the program has it before the host's menu arrives: the
// fresh client and the loaded menu tree window.
class MenuSession : public bench::FreshClient {
public:
    MenuSession() : FreshClient(1000, 700) { Tree::load(); }

    // The menu loop through the dispatch; the tree painted at its end.
    void play(std::vector<host_record> records) {
        form().setRecordWriter(std::make_unique<bench::NoHost>());
        host_record loop{QStringLiteral("LOOP"), {}, {}, {}};
        DataTreatement(5, loop);
        for (host_record& r : records)
            DataTreatement(r.OP.size() + r.OBJ.size() + r.DATA.size() + 33, r);
        host_record end{QStringLiteral("LOOP_EOF"), {}, {}, {}};
        DataTreatement(9, end);
        QApplication::processEvents();
        Tree::load().flex_tree->repaint();
    }

    int rows() const { return Tree::load().flex_tree->Rows(); }
    void emptyTree() { Tree::load().init_flex_tree(); }
};

void BM_MenuLoopThroughTheDispatch(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<host_record> records = menuRecords(count);
    MenuSession session;
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.emptyTree();
        std::vector<host_record> copy = records; // the dispatch may change its record
        state.ResumeTiming();
        clock.start();
        session.play(std::move(copy));
        nanoseconds += clock.nsecsElapsed();
    }
    state.counters["rows"] = session.rows();
    // Real time, as the user waits it.
    state.counters["us_per_record"] = double(nanoseconds) / 1e3 / double(state.iterations()) / double(count);
}

} // namespace

BENCHMARK(BM_MenuLoopThroughTheDispatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
