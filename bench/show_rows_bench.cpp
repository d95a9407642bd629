// The host's rows as the client meets them: the stand-in host (host_sim,
// in-process, over loopback TCP) opens an input screen of 20 fields, whose
// first row the client enters, asks how many rows it wants, and sends N
// rows in one SHOW stream (each value with its display prefix, EOL after
// each row, EOB and EOF at the end).
// Timed from the host writing the first row to the grid painted after the
// end of the data, at 10,000 and 100,000 rows. The 10,000 rows must show in
// under a second and the cost must stay linear: the real time per row
// (us_per_row) at 100,000 rows within 1.5 times that at 10,000.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/show_rows_bench

#include "fresh_client.h"
#include "VORIREV.h"
#include "component_libraries.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "session_state.h"
#include "z2u_func/c_general.h"

#include "folders/folders.h"
#include "grid/flex_grid.h"
#include "message_box/message_box.h"

#include "host_sim.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace veltra;

constexpr int kFields = 20;

QString fixedLine(std::initializer_list<std::pair<int, QString>> columns, int width) {
    QString line(width, QLatin1Char(' '));
    for (const auto& [column, text] : columns)
        line.replace(column - 1, text.size(), text);
    return line;
}

// The host's script: the screen, its fields, the show request, then the rows.
QString script(int rows) {
    QString s = QStringLiteral("timeout 600000\nrecord OPEN_WIN|W_BENCH||");
    s += fixedLine({{1, " 6000"}, {6, "  300"}, {11, "  300"}, {16, " 9000"}, {26, "zar"}, {31, "0"},
                    {54, QStringLiteral("ל").repeated(15)}, {69, "zar"}, {79, QStringLiteral("תונמזה")}},
                   90);
    s += QStringLiteral("\nsend\nack\nrecord MAKE_FLD|BOF||2\n");
    for (int f = 1; f <= kFields; ++f) {
        const QString type = f == 1 ? "1" : f % 5 == 0 ? "5" : "0";
        s += QStringLiteral("record MAKE_FLD|f%1||").arg(f) +
             fixedLine({{1, QStringLiteral("הדש %1").arg(f)}, {52, f == 1 ? QStringLiteral("כ") : QStringLiteral("ל")},
                        {53, "   12"}, {58, type}, {121, "8"}, {126, "8"}, {132, QStringLiteral("ל")}},
                       147)
                 .trimmed() +
             QLatin1Char('\n');
    }
    // The screen enters its first row, which the host lets go on, then asks
    // for the rows it shows.
    s += QStringLiteral("record MAKE_FLD|EOF\nrecord MAKE_SHOW\nsend\nexpect BEFORE_ROW|f1|*|*|*|*|*|*|*\n"
                        "record CONTINUE\nsend\nexpect *\n");
    const QString prefix(18, QLatin1Char(' '));
    s.reserve(s.size() + qsizetype(rows) * (kFields * 44 + 20));
    for (int r = 1; r <= rows; ++r) {
        for (int f = 1; f <= kFields; ++f)
            s += QStringLiteral("record SHOW||") + QString::number(f) + QLatin1Char('|') + prefix +
                 (f == 1 ? QString::number(r) : f % 5 == 0 ? QString::number(r % 977) + QStringLiteral(".50")
                                                           : QStringLiteral("שורה ") + QString::number(r)) +
                 QLatin1Char('\n');
        s += QStringLiteral("record SHOW|EOL\n");
    }
    s += QStringLiteral("record SHOW|EOB||") + QStringLiteral("\\s").repeated(30) +
         QStringLiteral("\nrecord SHOW|EOF\nsend\n");
    return s;
}

// A fresh client, as it stands when an entry's windows arrive.
class Client : public bench::FreshClient {
public:
    Client() : FreshClient(1200, 800) {}
    kelet* screen() { return main().findChild<kelet*>(); }
};

void BM_ShowStreamFromTheHost(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString text = script(rows);
    qint64 nanoseconds = 0;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Client client;
        host_sim::HostSim sim;
        if (!sim.loadScript(text) || !sim.start()) {
            state.SkipWithError("the host's script did not start");
            return;
        }
        client.form().OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
        // The screen is built and its show request answered: the host writes
        // the rows from here on. One pass of the event loop at a time, so
        // that the rows do not begin to arrive before the clock runs.
        QElapsedTimer setUp;
        setUp.start();
        while (sim.received().size() < 3 && !sim.isFinished() && setUp.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        kelet* screen = client.screen();
        if (!screen || screen->paging.show_request_state != 2) {
            state.SkipWithError(("the screen was not built: " + sim.report()).toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // The end of the data resets the show request.
        while (screen->paging.show_request_state != 0 && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (screen->paging.show_request_state != 0) {
            state.SkipWithError(("the end of the data did not arrive: " + sim.report()).toStdString().c_str());
            return;
        }
        screen->flex->repaint();
        nanoseconds += clock.nsecsElapsed();
        state.PauseTiming();
        shown = screen->flex->Rows() - 1;
        sim.waitForFinished(1000);
        state.ResumeTiming();
    }
    state.counters["rows_shown"] = shown;
    // Real time, as the user waits it.
    state.counters["ms_total"] = double(nanoseconds) / 1e6 / double(state.iterations());
    state.counters["us_per_row"] = double(nanoseconds) / 1e3 / double(state.iterations()) / double(rows);
}

} // namespace

BENCHMARK(BM_ShowStreamFromTheHost)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // The components the program registers at start-up (the busy window
    // among them).
    register_component_libraries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
