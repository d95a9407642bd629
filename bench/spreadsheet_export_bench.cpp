// The input screen's spreadsheet exports on a screen of 10,000 rows by 20
// fields (texts, codes with a leading zero, amounts, dates):
// - the comma-separated file (write_excel_file_table_reg) against writing
//   the same encoded bytes with QFile (BM_QFileSameBytes): within 3.5×;
// - the workbook made from that file (write_excel_file_table_des) against
//   libxlsxwriter writing the same cells with the same formats directly
//   (BM_LibxlsxwriterSameCells): within 1.3×;
// - the pivot workbook (write_xls_file: the data sheet again, the pivot
//   sheet and the table's cache and records added) against the workbook
//   alone: within 2×.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/spreadsheet_export_bench

#include "fresh_client.h"

#include "kelet.h"
#include "mdl_pivote_table.h"
#include "sliced_wait.h"
#include "station_settings.h"

#include "grid/flex_grid.h"
#include "office/desktop_opener.h"
#include "office/spreadsheet_sheet.h"

#include <QApplication>
#include <QFile>
#include <memory>
#include <span>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

using veltra::kelet;

constexpr int kRows = 10000;
constexpr int kFields = 20;

// The screen with its rows: field types in turn text, code, amount, date.
struct ExportScreen {
    veltra::bench::FreshClient client{1200, 800};
    kelet* screen = new kelet;
    QString folder = veltra::folders::privateTempFolder();

    ExportScreen() {
        client.main().showChildForm(screen);
        veltra::foundationState().sw_rtl = false;
        veltra::stationSettings().g_transfer_to_excel = QStringLiteral("0");
        screen->arr_sade.reset(kFields);
        static const char* types[] = {"0", "0", "5", "7"};
        for (int i = 0; i < kFields; ++i) {
            screen->arr_sade[i].type = QString::fromLatin1(types[i % 4]);
            screen->arr_sade[i].format = QStringLiteral("dd/mm/yyyy");
            screen->arr_sade[i].teur_extra = i == 0 ? QStringLiteral("»R") : i == 2 ? QStringLiteral("»S") : QString();
        }
        veltra::grid::FlexGrid& g = *screen->flex;
        g.setCols(kFields + 2);
        g.setRows(kRows + 1);
        for (int c = 1; c <= kFields; ++c)
            g.setTextMatrix(0, c, QStringLiteral("field %1").arg(c));
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kFields; ++c) {
                QString t;
                switch ((c - 1) % 4) {
                case 0: t = QStringLiteral("name %1 of row").arg(r % 97); break;
                case 1: t = QStringLiteral("0%1").arg(r % 1000); break;
                case 2: t = QString::number(r * 1.25 + c, 'f', 2); break;
                case 3: t = QStringLiteral("%1/%2/2020").arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(1 + c % 12, 2, 10, QLatin1Char('0')); break;
                }
                g.setTextMatrix(r, c, t);
            }
    }
    QString csv() {
        QString name = folder + QStringLiteral("bench.csv");
        QFile::remove(name);
        screen->write_excel_file_table_reg(name);
        return name;
    }
};

// Made once for the run, and gone before the application object is.
std::unique_ptr<ExportScreen>& exportScreenHolder() {
    static std::unique_ptr<ExportScreen> s;
    return s;
}
ExportScreen& exportScreen() {
    if (!exportScreenHolder())
        exportScreenHolder() = std::make_unique<ExportScreen>();
    return *exportScreenHolder();
}

void BM_CommaSeparatedFile(benchmark::State& state) {
    ExportScreen& s = exportScreen();
    for (auto _ : state) {
        state.PauseTiming();
        QString name = s.folder + QStringLiteral("bench.csv");
        QFile::remove(name);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.screen->write_excel_file_table_reg(name));
    }
}

// The bytes the export writes, read back from its file.
QByteArray exportedBytes(ExportScreen& s) {
    QFile in(s.csv());
    in.open(QIODevice::ReadOnly);
    return in.readAll();
}

void BM_QFileSameBytes(benchmark::State& state) {
    ExportScreen& s = exportScreen();
    const QByteArray bytes = exportedBytes(s);
    const QString name = s.folder + QStringLiteral("same.csv");
    for (auto _ : state) {
        QFile out(name);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(out.write(bytes));
        out.close();
    }
}

// Not a baseline, kept for what it shows of the one above: the same bytes
// written to a new file, as the export's file is (its old file is removed
// while the timing is paused). BM_QFileSameBytes writes over its own file
// of the iteration before, and freeing that file's blocks is about half of
// its processor time; this is the plain write the export's file costs.
void BM_QFileSameBytesToANewFile(benchmark::State& state) {
    ExportScreen& s = exportScreen();
    const QByteArray bytes = exportedBytes(s);
    const QString name = s.folder + QStringLiteral("new.csv");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(name);
        state.ResumeTiming();
        QFile out(name);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(out.write(bytes));
        out.close();
    }
}

// What is least for any export of these cells, not a baseline of the
// limits: each exported cell read from the grid and its characters narrowed
// to bytes one for one (no quotes, no rules, no code page), the bytes
// written with QFile.
void BM_CellsNarrowedOnly(benchmark::State& state) {
    ExportScreen& s = exportScreen();
    const veltra::grid::FlexGrid& g = *s.screen->flex;
    const QString name = s.folder + QStringLiteral("narrowed.csv");
    for (auto _ : state) {
        QByteArray bytes(4 * 1024 * 1024, Qt::Uninitialized);
        char* to = bytes.data();
        for (int r = 0; r < g.Rows(); ++r) {
            const std::span<const QString> texts = g.rowTexts(r);
            for (int c = 1; c <= kFields && size_t(c) < texts.size(); ++c)
                for (QChar ch : texts[size_t(c)])
                    *to++ = char(ch.unicode());
        }
        bytes.truncate(to - bytes.constData());
        QFile out(name);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(out.write(bytes));
        out.close();
    }
}

void BM_Workbook(benchmark::State& state) {
    ExportScreen& s = exportScreen();
    QString name = s.csv();
    // Once untimed first, as the baseline after it finds the heap the first
    // workbook of the process grew: a single timed iteration (what the
    // library's minimum time gives at this size) would be that first one.
    s.screen->write_excel_file_table_des(name, true, false);
    for (auto _ : state)
        s.screen->write_excel_file_table_des(name, true, false);
}

// The same cells, formats and widths written straight through the library.
void BM_LibxlsxwriterSameCells(benchmark::State& state) {
    ExportScreen& s = exportScreen();
    veltra::office::SpreadsheetSheet sheet;
    veltra::SlicedWait wait(s.screen);
    s.screen->fill_export_sheet(s.csv(), sheet, wait);
    std::vector<std::vector<std::string>> texts(sheet.rows.size());
    for (size_t r = 0; r < sheet.rows.size(); ++r)
        for (const auto& cell : sheet.rows[r])
            texts[r].push_back(cell.text.toStdString());
    const QByteArray path = QFile::encodeName(s.folder + QStringLiteral("direct.xlsx"));
    for (auto _ : state) {
        lxw_workbook* book = workbook_new(path.constData());
        lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
        worksheet_right_to_left(ws);
        std::vector<lxw_format*> formats;
        for (const auto& st : sheet.styles) {
            lxw_format* f = workbook_add_format(book);
            if (st.bold)
                format_set_bold(f);
            if (st.font_size > 0)
                format_set_font_size(f, st.font_size);
            if (!st.font_name.isEmpty())
                format_set_font_name(f, "Ariel");
            if (st.font_rgb >= 0)
                format_set_font_color(f, lxw_color_t(st.font_rgb));
            if (st.align == veltra::office::CellStyle::Align::Left)
                format_set_align(f, LXW_ALIGN_LEFT);
            if (st.align == veltra::office::CellStyle::Align::Right)
                format_set_align(f, LXW_ALIGN_RIGHT);
            if (!st.number_format.isEmpty())
                format_set_num_format(f, st.number_format.toStdString().c_str());
            formats.push_back(f);
        }
        for (size_t c = 0; c < sheet.column_widths.size(); ++c)
            if (sheet.column_widths[c] > 0)
                worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.column_widths[c], nullptr);
        for (size_t r = 0; r < sheet.rows.size(); ++r)
            for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const auto& cell = sheet.rows[r][c];
                lxw_format* f = cell.style >= 0 ? formats[size_t(cell.style)] : nullptr;
                if (cell.kind == veltra::office::SheetCell::Kind::Number)
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number, f);
                else if (cell.kind == veltra::office::SheetCell::Kind::Text)
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), texts[r][c].c_str(), f);
                else if (f)
                    worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
            }
        workbook_close(book);
    }
}

void BM_PivotWorkbook(benchmark::State& state) {
    ExportScreen& s = exportScreen();
    QString name = s.csv();
    s.screen->write_excel_file_table_des(name, true, false);
    veltra::desktop::setOpener([](const QUrl&) { return true; });
    for (auto _ : state)
        veltra::write_xls_file(kelet::export_workbook_name(name), int16_t(kRows + 1), int16_t(kFields));
    veltra::desktop::setOpener({});
}

BENCHMARK(BM_CommaSeparatedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QFileSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QFileSameBytesToANewFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsNarrowedOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterSameCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PivotWorkbook)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    exportScreenHolder().reset();
    return 0;
}
