// The host's rows as the client meets them: the stand-in host (host_sim,
// in-process, over loopback TCP) opens an input screen of 20 fields, whose
// first row the client enters, asks how many rows it wants, and sends N
// rows in one SHOW stream (each value with its display prefix, EOL after
// each row, EOB and EOF at the end).
// Timed from the host writing the first row to the grid painted after the
// end of the data, at 10,000 and 100,000 rows. The 10,000 rows must show in
// under a second and the cost must stay linear: the real time per row
// (us_per_row) at 100,000 rows within 1.5 times that at 10,000.
//
// BM_ShowRowsBaseline is the floor it is measured against, in the same
// program: the same rows' bytes (the host's records as the stand-in host
// writes them) framed and expanded by the client's framing, each value
// written into a grid of the screen's size by TextMatrix, then painted.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/show_rows_bench

#include "fresh_client.h"
#include "VORIREV.h"
#include "client_bench_main.h"
#include "component_libraries.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "session_state.h"
#include "z2u_func/c_general.h"

#include "folders/folders.h"
#include "grid/flex_grid.h"
#include "message_box/message_box.h"

#include "host_codec.h"
#include "host_sim.h"
#include "wire/record_framing.h"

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

// One row's value of field f (1..kFields), after its display prefix.
QString value(int row, int f) {
    return f == 1 ? QString::number(row)
           : f % 5 == 0 ? QString::number(row % 977) + QStringLiteral(".50")
                        : QStringLiteral("שורה ") + QString::number(row);
}

const QString& displayPrefix() {
    static const QString prefix(18, QLatin1Char(' '));
    return prefix;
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
    s.reserve(s.size() + qsizetype(rows) * (kFields * 44 + 20));
    for (int r = 1; r <= rows; ++r) {
        for (int f = 1; f <= kFields; ++f)
            s += QStringLiteral("record SHOW||") + QString::number(f) + QLatin1Char('|') + displayPrefix() +
                 value(r, f) + QLatin1Char('\n');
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

// The rows' records as the host writes them on the wire, in one packet.
QByteArray rowBytes(int rows) {
    QList<QByteArray> records;
    records.reserve(qsizetype(rows) * (kFields + 1));
    auto record = [&records](const QString& op, const QString& obj, const QString& objNum, const QString& data) {
        QList<QByteArray> fields;
        for (const QString& text : {op, obj, objNum, data}) {
            QByteArray bytes;
            host_sim::toCodePage(text, bytes, nullptr);
            fields.append(bytes);
        }
        records.append(host_sim::hostRecord(fields, false, nullptr));
    };
    for (int r = 1; r <= rows; ++r) {
        for (int f = 1; f <= kFields; ++f)
            record(QStringLiteral("SHOW"), QString(), QString::number(f), displayPrefix() + value(r, f));
        record(QStringLiteral("SHOW"), QStringLiteral("EOL"), QString(), QString());
    }
    return host_sim::packet(records);
}

void BM_ShowRowsBaseline(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QByteArray bytes = rowBytes(rows);
    constexpr qsizetype kArrival = 64 << 10;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid::FlexGrid grid;
        grid.resize(1200, 800);
        grid.setCols(kFields);
        grid.setRows(1);
        grid.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        wire::RecordFraming framing;
        int row = 1;
        framing.setRecordHandler([&](host_record& record, qint64) {
            if (record.OBJ.startsWith(QLatin1String("EOL"))) {
                ++row;
                return;
            }
            if (row >= grid.Rows())
                grid.setRows(std::min(rows + 1, row * 2));
            grid.setTextMatrix(row, record.OBJ_NUM.trimmed().toInt() - 1, record.DATA.mid(displayPrefix().size()));
        });
        for (qsizetype at = 0; at < bytes.size(); at += kArrival)
            framing.arrival(QByteArrayView(bytes).sliced(at, std::min(kArrival, bytes.size() - at)), 0);
        QCoreApplication::processEvents();
        grid.repaint();
        nanoseconds += clock.nsecsElapsed();
        state.PauseTiming();
        if (row != rows + 1 || grid.TextMatrix(rows, 1) != value(rows, 2))
            state.SkipWithError("the baseline's rows did not all arrive");
        state.ResumeTiming();
    }
    state.counters["ms_total"] = double(nanoseconds) / 1e6 / double(state.iterations());
    state.counters["us_per_row"] = double(nanoseconds) / 1e3 / double(state.iterations()) / double(rows);
}

} // namespace

BENCHMARK(BM_ShowRowsBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShowStreamFromTheHost)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return veltra::bench::runClientBenchmarks(argc, argv); }
