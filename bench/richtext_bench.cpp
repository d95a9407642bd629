// Loading and writing a 1 MB RTF document must each stay under 100 ms:
// Hebrew paragraphs with bold, italic, colour and size changes, as the
// input screen's text windows and reports carry them.

#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

QString megabyteDocument() {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, red;
    bold.setFontWeight(QFont::Bold);
    red.setForeground(QColor(200, 0, 0));
    red.setFontPointSize(14);
    const QString words = QString::fromUtf8("שורה של טקסט בעברית עם מספר 12345 ");
    QString rtf;
    while (rtf.size() < 1024 * 1024) {
        for (int i = 0; i < 200; ++i) {
            c.insertBlock();
            c.insertText(words, plain);
            c.insertText(QString::fromUtf8("מודגש "), bold);
            c.insertText(words, plain);
            c.insertText(QString::fromUtf8("אדום"), red);
            c.insertText(QStringLiteral(" Latin words."), plain);
        }
        rtf = veltra::richtext::writeRtf(doc);
    }
    return rtf;
}

const QString& document() {
    static const QString rtf = megabyteDocument();
    return rtf;
}

void BM_LoadRtf(benchmark::State& state) {
    const QString& rtf = document();
    for (auto _ : state) {
        QTextDocument doc;
        veltra::richtext::loadRtf(doc, QStringView(rtf));
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_WriteRtf(benchmark::State& state) {
    QTextDocument doc;
    veltra::richtext::loadRtf(doc, QStringView(document()));
    for (auto _ : state)
        benchmark::DoNotOptimize(veltra::richtext::writeRtf(doc));
    state.SetBytesProcessed(state.iterations() * document().size());
}

BENCHMARK(BM_LoadRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
