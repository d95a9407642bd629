// A long report as the client meets it: the stand-in host (host_sim,
// in-process, over loopback TCP) streams a run-mode report of width 132,
// N pages of 50 lines of 6 fields (Hebrew texts and numbers), one PRINT
// record a field, NEW_PAGE between pages and LOOP_EOF at the end.
// Two figures, each timed apart: from the host writing its first record to
// the last page built (the end of the stream handled), and then the
// preview's document written as a PDF file. Each must stay linear (the time
// per page at 1,000 pages within 1.3 times that at 100, same run), and
// within 2 times of BM_ReportStraightIntoThePrintLayer, which draws the
// same boxes (same texts, fonts, places, widths and alignment) straight
// into a page document of the print layer and writes that as a PDF.
// Memory: the growth of the resident set while the report is built, per
// page (kb_per_page), and at 10,000 pages the peak of the resident set
// while it is built, above what the process held before (peak_mb; the
// stand-in host's script is made before).
// BM_BarePainterPdf is the floor of the PDF figures: the same texts in the
// same fonts at the same places, drawn by a bare QPainter onto a
// QPdfWriter's pages, nothing kept between them.
// Two floors below the client's figures: BM_ReportStraightWithTextsOfItsOwn
// draws the boxes straight, each with a text made for it as a field line
// makes one (the straight drawing shares texts made before the timing, so
// its memory holds none of them; its figure is read in a process of its
// own, since memory that the benchmarks before it freed is used again);
// BM_FramingAloneOfTheSameStream frames the stream's own bytes into
// records, with and without the look-ahead, and drops them.
// BM_ExportTableOfTheReport fills a hidden grid as the report's export
// table is filled, a row a line, a cell a field with a text of its own, and
// with the second argument 1 each cell's alignment set as the placing sets
// it: its memory per page, read in a process of its own.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/report_stream_bench

#include "fresh_client.h"
#include "client_bench_main.h"
#include "component_libraries.h"
#include "frm_print.h"
#include "reports_state.h"

#include "print/page_document.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "print/twips_font.h"

#include "flex_grid.h"
#include "grid_types.h"
#include "host_sim.h"
#include "script.h"
#include "wire/record_framing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

using namespace veltra;

constexpr int kLines = 50;

struct Field {
    const char* type;
    int width;
    int col;
};
// The fields of a line: texts left, numbers right.
constexpr Field kFields[] = {{"0", 20, 1}, {"1", 10, 25}, {"0", 20, 40}, {"5", 12, 65}, {"0", 20, 85}, {"1", 12, 110}};

QString fieldText(int page, int line, int f) {
    return kFields[f].type[0] == '0' ? QStringLiteral("לקוח %1 שורה %2").arg(page).arg(line)
                                     : QString::number(page * 1000 + line * 10 + f) + QStringLiteral(".50");
}

QString script(int pages) {
    QString s = QStringLiteral("timeout 600000\nrecord LOOP\nrecord ROHAV|132\n");
    s.reserve(qsizetype(pages) * kLines * 6 * 48);
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            s += QStringLiteral("record NEW_PAGE\n");
        for (int l = 1; l <= kLines; ++l)
            for (int f = 0; f < 6; ++f)
                s += QStringLiteral("print %1|%2|%3|%4|%5\n")
                         .arg(fieldText(p, l, f), QString::fromLatin1(kFields[f].type))
                         .arg(kFields[f].width)
                         .arg(l)
                         .arg(kFields[f].col);
        s += QStringLiteral("send\n");
    }
    s += QStringLiteral("record LOOP_EOF\nsend\nack\n");
    return s;
}

// The peak resident set from now on: the kernel forgets the one before.
void resetPeakResident() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The peak resident set since the last reset, in KB.
double peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

double residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

void report(benchmark::State& state, qint64 built, qint64 pdf, int pages, double kb, double peakKb = 0) {
    const double n = double(state.iterations());
    state.counters["ms_built"] = double(built) / 1e6 / n;
    state.counters["ms_pdf"] = double(pdf) / 1e6 / n;
    state.counters["us_per_page_built"] = double(built) / 1e3 / n / pages;
    state.counters["us_per_page_pdf"] = double(pdf) / 1e3 / n / pages;
    state.counters["kb_per_page"] = kb / n / pages;
    if (peakKb > 0)
        state.counters["peak_mb"] = peakKb / 1024 / n;
}

void BM_ReportFromTheHost(benchmark::State& state) {
    const int pages = int(state.range(0));
    const QString text = script(pages);
    qint64 built = 0, pdf = 0;
    double kb = 0, peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::FreshClient client(1200, 800);
        reportsState().reset();
        // What the main window notes before it asks for a report to show.
        reportsState().g_next_doch_output = QStringLiteral("bizua");
        host_sim::HostSim sim;
        if (!sim.loadScript(text) || !sim.start()) {
            state.SkipWithError("the host's script did not start");
            return;
        }
        const double before = residentKb();
        resetPeakResident();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        client.form().OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
        auto ended = [&] {
            frm_print* window = frm_print::loaded();
            return window && window->vp->PageCount() == pages && !window->vp->doc().docStarted();
        };
        while (!ended() && !sim.isFinished() && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        while (!ended() && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        built += clock.nsecsElapsed();
        state.PauseTiming();
        kb += residentKb() - before;
        peakKb += peakResidentKb() - before;
        if (!ended()) {
            state.SkipWithError(("the report did not end: " + sim.report()).toStdString().c_str());
            return;
        }
        const print::PageDocument& doc = frm_print::loaded()->vp->doc();
        const QString path = folders::privateTempFolder() + QStringLiteral("/report.pdf");
        state.ResumeTiming();
        clock.restart();
        const bool written = print::writePdf(doc, path, 1, doc.PageCount());
        pdf += clock.nsecsElapsed();
        state.PauseTiming();
        if (!written)
            state.SkipWithError("the PDF file was not written");
        sim.waitForFinished(2000);
        delete frm_print::loaded();
        state.ResumeTiming();
    }
    report(state, built, pdf, pages, kb, pages >= 10000 ? peakKb : 0);
}

// The report's font: the report font at the width band's base size.
print::PrintFont reportFont() {
    print::PrintFont font;
    font.name = QStringLiteral("Veltra_Z2U");
    font.size = 8;
    font.charset = 177;
    return font;
}

// A field's box: width 132 on an A4 portrait page (band margin 1100,
// divisor 145, base size 8, pitch 240 twips, page offset 275).
struct Box {
    double x;
    double w;
};
Box boxOf(const Field& f, double page) {
    const double widePage = f.width < 92 ? 275 + page - 3.0 * f.width : page;
    return {(page - 1100) / 132 * f.col + 200, std::min(f.width * widePage / 145, widePage)};
}

// Every field's text of the report, in order, made before the timing.
std::vector<QString> allTexts(int pages, QString (*shown)(const QString&)) {
    std::vector<QString> texts;
    texts.reserve(size_t(pages) * kLines * 6);
    for (int p = 1; p <= pages; ++p)
        for (int l = 1; l <= kLines; ++l)
            for (int f = 0; f < 6; ++f)
                texts.push_back(shown(fieldText(p, l, f)));
    return texts;
}

QString asItIs(const QString& text) { return text; }

// The same boxes drawn by hand into a page document; with ownTexts each
// box is given a text of its own, made as it is drawn, as a report's field
// line makes its text, rather than one the document shares with the texts
// made before the timing.
void drawStraight(benchmark::State& state, bool ownTexts) {
    const int pages = int(state.range(0));
    const std::vector<QString> texts = allTexts(pages, asItIs);
    qint64 built = 0, pdf = 0;
    double kb = 0;
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = residentKb();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        {
            print::PageDocument doc;
            doc.StartDoc();
            size_t at = 0;
            const double page = doc.PageWidth();
            for (int p = 1; p <= pages; ++p) {
                if (p > 1)
                    doc.NewPage();
                double y = 100;
                for (int l = 1; l <= kLines; ++l) {
                    y += 240;
                    for (const Field& f : kFields) {
                        doc.Font = reportFont();
                        doc.TextAlign = f.type[0] == '0' ? print::kAlignLeft : print::kAlignRight;
                        const Box box = boxOf(f, page);
                        const QString& text = texts[at++];
                        doc.TextBox(ownTexts ? QString(text.constData(), text.size()) : text, box.x, y, box.w, 0,
                                    false, false, false);
                    }
                }
            }
            doc.EndDoc();
            built += clock.nsecsElapsed();
            state.PauseTiming();
            kb += residentKb() - before;
            state.ResumeTiming();
            clock.restart();
            print::writePdf(doc, dir.path() + QStringLiteral("/straight.pdf"), 1, doc.PageCount());
            pdf += clock.nsecsElapsed();
        }
    }
    report(state, built, pdf, pages, kb);
}

void BM_ReportStraightIntoThePrintLayer(benchmark::State& state) { drawStraight(state, false); }
void BM_ReportStraightWithTextsOfItsOwn(benchmark::State& state) { drawStraight(state, true); }

// The report's bytes as the stand-in host writes them, a packet a page.
QList<QByteArray> wireOf(int pages) {
    host_sim::Script parsed;
    QString error;
    QList<QByteArray> writes;
    if (!host_sim::parseScript(script(pages), parsed, &error))
        return writes;
    for (const host_sim::Step& step : parsed.steps)
        if (step.kind == host_sim::Step::Write)
            writes += step.writes;
    return writes;
}

// The floor of the record path below the report: the same stream's bytes
// framed into host records (cut, expanded, decoded and split into their
// four fields) that are dropped, a packet an arrival; with the second
// argument 1 the look-ahead reads them for the acknowledgements first, as
// the client's receiving does.
void BM_FramingAloneOfTheSameStream(benchmark::State& state) {
    const int pages = int(state.range(0));
    const bool lookahead = state.range(1) != 0;
    const QList<QByteArray> writes = wireOf(pages);
    qint64 built = 0;
    qint64 records = 0;
    for (auto _ : state) {
        wire::RecordFraming ahead, framing;
        ahead.setAcknowledgementsOnly(true);
        ahead.setAcknowledge([] {});
        framing.setAcknowledge([] {});
        framing.setRecordHandler([&](host_record& record, qint64) {
            benchmark::DoNotOptimize(record.DATA.constData());
            ++records;
        });
        QElapsedTimer clock;
        clock.start();
        for (const QByteArray& bytes : writes) {
            if (lookahead)
                ahead.arrival(QByteArrayView(bytes), bytes.size());
            framing.arrival(QByteArrayView(bytes), bytes.size());
        }
        built += clock.nsecsElapsed();
    }
    if (records != qint64(state.iterations()) * (qint64(pages) * kLines * 6 + pages + 2))
        state.SkipWithError("the stream did not give its records");
    report(state, built, 0, pages, 0);
}

void BM_ExportTableOfTheReport(benchmark::State& state) {
    const int pages = int(state.range(0));
    const bool aligned = state.range(1) != 0;
    const std::vector<QString> texts = allTexts(pages, asItIs);
    double kb = 0;
    for (auto _ : state) {
        const double before = residentKb();
        {
            grid::FlexGrid table;
            table.setFixedRows(0);
            table.setFixedCols(0);
            table.setRows(0);
            table.setCols(0);
            table.setRedraw(0);
            size_t at = 0;
            for (int line = 0; line < pages * kLines; ++line) {
                table.setRows(table.Rows() + 1);
                for (int f = 0; f < 6; ++f) {
                    if (table.Cols() <= f)
                        table.setCols(table.Cols() + 1);
                    table.Select(line, f);
                    const QString& text = texts[at++];
                    table.setTextMatrix(line, f, QString(text.constData(), text.size()));
                    if (aligned)
                        table.setCellAlignment(table.Row(), table.Col(),
                                               kFields[f].type[0] == '0' ? grid::AlignLeftCenter
                                                                         : grid::AlignRightCenter);
                }
            }
            state.PauseTiming();
            kb += residentKb() - before;
            state.ResumeTiming();
        }
    }
    report(state, 0, 0, pages, kb);
}

// The same texts drawn by a bare QPainter onto a QPdfWriter page each: the
// font made once, each text measured for its alignment and drawn at its
// place in the order stored, as the print layer draws it.
void BM_BarePainterPdf(benchmark::State& state) {
    const int pages = int(state.range(0));
    const std::vector<QString> texts = allTexts(pages, print::storedOrder);
    const QFont font = print::twipsFont(reportFont());
    QTemporaryDir dir;
    qint64 pdf = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPdfWriter writer(dir.path() + QStringLiteral("/bare.pdf"));
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double page = print::kA4Width;
        size_t at = 0;
        for (int p = 1; p <= pages; ++p) {
            if (p > 1)
                writer.newPage();
            double y = 100;
            for (int l = 1; l <= kLines; ++l) {
                y += 240;
                for (const Field& f : kFields) {
                    const Box box = boxOf(f, page);
                    const QString& text = texts[at++];
                    const double left = f.type[0] == '0' ? box.x : box.x + box.w - metrics.horizontalAdvance(text);
                    painter.drawText(QPointF(left, y + metrics.ascent()), text);
                }
            }
        }
        painter.end();
        pdf += clock.nsecsElapsed();
    }
    report(state, 0, pdf, pages, 0);
}

} // namespace

BENCHMARK(BM_BarePainterPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportStraightIntoThePrintLayer)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportStraightWithTextsOfItsOwn)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FramingAloneOfTheSameStream)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ExportTableOfTheReport)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportFromTheHost)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return veltra::bench::runClientBenchmarks(argc, argv); }
