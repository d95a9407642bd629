// A 1 MB rich text in a text window, both ways through the stand-in host
// (host_sim, in-process, over loopback TCP): the host opens a text window
// whose field is rich text; once the client asks (a lookup, as F8 sends
// it) the host sends the document as a DISP_TXT run, in lines of at most
// 800 characters with every backslash as its two-character substitute.
//
// BM_RichTextFromTheHost is timed from the client's request to the field
// showing the document (painted); its floor, the RTF layer loading the same
// document into a document of its own, is timed once before each run
// (ms_load_alone), so that both meet the same moment of a shared machine's
// load, and on its own as BM_LoadRtfAlone. Its counter ms_caret_in_view,
// outside the figure, runs on until the field has laid the rest out and
// the caret after the text is in view.
// BM_SaveRtfToTheHost is timed from the field's save button to the host
// holding the run's last AFTER_TXT record; its floor, the RTF layer writing
// the same document, is timed before each run (ms_write_alone) and on its
// own as BM_WriteRtfAlone.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/text_window_bench

#include "fresh_client.h"
#include "rtf_document.h"
#include "client_bench_main.h"
#include "component_libraries.h"
#include "kelet.h"
#include "richtext/rich_text_box.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "text_window_lines.h"
#include "z2u_word.h"

#include "host_codec.h"
#include "host_sim.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <benchmark/benchmark.h>

namespace {

using namespace veltra;

const QString& document() {
    static const QString rtf = bench::megabyteDocument();
    return rtf;
}

// The floors, one timed run each: the RTF layer loading the document into
// a document of its own, and writing a document.
qint64 loadAloneNanoseconds(const QString& rtf) {
    QElapsedTimer clock;
    clock.start();
    QTextDocument doc;
    richtext::loadRtf(doc, QStringView(rtf));
    benchmark::DoNotOptimize(doc.blockCount());
    return clock.nsecsElapsed();
}

qint64 writeAloneNanoseconds(const QTextDocument& doc) {
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(richtext::writeRtf(doc));
    return clock.nsecsElapsed();
}

QString fixedLine(std::initializer_list<std::pair<int, QString>> columns, int width) {
    QString line(width, QLatin1Char(' '));
    for (const auto& [column, text] : columns)
        line.replace(column - 1, text.size(), text);
    return line;
}

// The host's script: the text window of one rich-text field, which has a
// lookup (without one the client answers F8 with its message and asks the
// host nothing); then, asked, the document (or nothing, when the client is
// to send it), and the client's run taken as it comes.
QString script(bool sendDocument) {
    QString s = QStringLiteral("timeout 600000\nrecord OPEN_WIN|W_BENCH||");
    s += fixedLine({{1, " 6000"}, {6, "  300"}, {11, "  300"}, {16, " 9000"}, {26, "rahav"}, {31, "0"},
                    {54, QStringLiteral("ל").repeated(15)}, {69, "rahav"}, {74, QStringLiteral("לכללט")},
                    {79, QStringLiteral("מסמך")}},
                   90);
    s += QStringLiteral("\nsend\nack\nrecord MAKE_FLD|BOF||2\nrecord MAKE_FLD|doc||") +
         fixedLine({{1, QStringLiteral("מסמך")}, {52, QStringLiteral("ל")}, {53, "  800"}, {58, "15"}, {121, "8"},
                    {126, "8"}, {132, QStringLiteral("כ")}},
                   147)
             .trimmed() +
         QStringLiteral("\nrecord MAKE_FLD|EOF\nrecord CONTINUE\nsend\n");
    if (!sendDocument) {
        // The client's run: its lines are those of the document as the
        // field writes it, after the ten-character count, with the end mark.
        QTextDocument written;
        richtext::loadRtf(written, QStringView(document()));
        const qsizetype lines =
            text_window::breakRtfLines(richtext::writeRtf(written), 800, 10, 1).split(QStringLiteral("\r\n")).size();
        s += QStringLiteral("expect AFTER_TXT|||BOF|*|*|*|*\n");
        for (qsizetype n = 0; n < lines; ++n)
            s += QStringLiteral("expect AFTER_TXT|||*|*|*|*|*\n");
        return s + QStringLiteral("expect AFTER_TXT|||EOF|*|*|*|*\n");
    }
    s += QStringLiteral("expect FIND|*|*|*|*|*|*|*\nrecord DISP_TXT|BOF\n");
    QString lines = text_window::breakRtfLines(document(), 800, 0, 0);
    lines.replace(QLatin1Char('\\'), text_window::backslashSubstitute());
    for (const QString& line : lines.split(QStringLiteral("\r\n"))) {
        QString escaped = line;
        escaped.replace(QLatin1Char('|'), QStringLiteral("\\|"));
        s += QStringLiteral("record DISP_TXT|line||") + escaped + QLatin1Char('\n');
    }
    return s + QStringLiteral("record DISP_TXT|EOF\nrecord CONTINUE\nsend\n");
}

class Client : public bench::FreshClient {
public:
    Client() : FreshClient(1200, 800) {}
    kelet* screen() { return main().findChild<kelet*>(); }
};

// The client connected and its text window built; nullptr (the error
// reported) when that does not come about.
kelet* openTextWindow(benchmark::State& state, Client& client, host_sim::HostSim& sim, const QString& text) {
    if (!sim.loadScript(text) || !sim.start()) {
        state.SkipWithError("the host's script did not start");
        return nullptr;
    }
    client.form().OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
    QElapsedTimer setUp;
    setUp.start();
    kelet* screen = nullptr;
    while (setUp.elapsed() < 60000 && !sim.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        screen = client.screen();
        if (screen && screen->txt_sade_txt && !sessionState().sw_wait_continue)
            break;
    }
    if (!screen || !screen->txt_sade_txt) {
        state.SkipWithError(("the text window was not built: " + sim.report()).toStdString().c_str());
        return nullptr;
    }
    return screen;
}

void BM_RichTextFromTheHost(benchmark::State& state) {
    const QString text = script(true);
    qint64 nanoseconds = 0;
    qint64 caretNanoseconds = 0;
    qint64 floorNanoseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The floor in the same moment of the machine's load as the figure,
        // with the client of the run before gone.
        floorNanoseconds += loadAloneNanoseconds(document());
        Client client;
        host_sim::HostSim sim;
        kelet* screen = openTextWindow(state, client, sim, text);
        if (!screen)
            return;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        screen->Iturit(QStringLiteral("FIND"));
        // The end of the run makes the shown document the remembered one.
        // A script that has failed sends nothing more: no use waiting.
        // One pass of the events at a time: the clock stops when the run
        // has ended, not when the field's layout steps after it have.
        while ((screen->rows.arr_last_row.size() < 2 || screen->rows.arr_last_row[1].value.isEmpty()) &&
               !(sim.isFinished() && !sim.passed()) && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        screen->txt_sade_txt->repaint();
        nanoseconds += clock.nsecsElapsed();
        state.PauseTiming();
        richtext::RichTextBox* field = screen->txt_sade_txt->rtfText();
        const QTextBlock first = field->document()->firstBlock();
        if (screen->txt_sade_txt->Text().size() < 100000 || !first.layout() || first.layout()->lineCount() == 0)
            state.SkipWithError(("the document did not arrive: " + sim.report()).toStdString().c_str());
        // Not part of the figure: until the caret after the text is in view,
        // once the field has laid the rest of the document out. Waited for
        // without asking where the caret is, which would lay it out at once.
        const QTextBlock last = field->document()->lastBlock();
        while ((!last.layout() || last.layout()->lineCount() == 0) && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        while (!field->viewport()->rect().contains(field->cursorRect()) && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        caretNanoseconds += clock.nsecsElapsed();
        sim.waitForFinished(1000);
        state.ResumeTiming();
    }
    state.counters["ms"] = double(nanoseconds) / 1e6 / double(state.iterations());
    state.counters["ms_caret_in_view"] = double(caretNanoseconds) / 1e6 / double(state.iterations());
    state.counters["ms_load_alone"] = double(floorNanoseconds) / 1e6 / double(state.iterations());
}

void BM_LoadRtfAlone(benchmark::State& state) {
    // The document is made before the clock runs: only its load is timed.
    const QString& rtf = document();
    qint64 nanoseconds = 0;
    for (auto _ : state)
        nanoseconds += loadAloneNanoseconds(rtf);
    state.counters["ms"] = double(nanoseconds) / 1e6 / double(state.iterations());
}

void BM_SaveRtfToTheHost(benchmark::State& state) {
    const QString text = script(false);
    qint64 nanoseconds = 0;
    qint64 floorNanoseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The floor in the same moment of the machine's load as the figure,
        // with the client of the run before gone.
        {
            QTextDocument doc;
            richtext::loadRtf(doc, QStringView(document()));
            floorNanoseconds += writeAloneNanoseconds(doc);
        }
        Client client;
        host_sim::HostSim sim;
        kelet* screen = openTextWindow(state, client, sim, text);
        if (!screen)
            return;
        screen->txt_sade_txt->setTextRtf(document());
        const qsizetype before = sim.received().size();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        screen->txt_sade_txt->button(QStringLiteral("SaveRtf"))->trigger();
        // Until the host holds the run's end.
        auto ended = [&] {
            const QList<QByteArray> got = sim.received();
            return got.size() > before + 2 &&
                   host_sim::clientField(host_sim::readClientLine(got.last()), host_sim::ClientField::Data)
                           .trimmed() == "EOF";
        };
        while (!ended() && !sim.isFinished() && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        nanoseconds += clock.nsecsElapsed();
        state.PauseTiming();
        if (!ended())
            state.SkipWithError(("the run did not reach the host: " + sim.report()).toStdString().c_str());
        state.counters["records"] = double(sim.received().size() - before);
        state.ResumeTiming();
    }
    state.counters["ms"] = double(nanoseconds) / 1e6 / double(state.iterations());
    state.counters["ms_write_alone"] = double(floorNanoseconds) / 1e6 / double(state.iterations());
}

void BM_WriteRtfAlone(benchmark::State& state) {
    QTextDocument doc;
    richtext::loadRtf(doc, QStringView(document()));
    qint64 nanoseconds = 0;
    for (auto _ : state)
        nanoseconds += writeAloneNanoseconds(doc);
    state.counters["ms"] = double(nanoseconds) / 1e6 / double(state.iterations());
}

} // namespace

BENCHMARK(BM_LoadRtfAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RichTextFromTheHost)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteRtfAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveRtfToTheHost)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return veltra::bench::runClientBenchmarks(argc, argv); }
