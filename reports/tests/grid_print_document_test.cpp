// The printed grid as it comes out of the file printer, read back with
// poppler: the chosen columns' order, widths and alignment in either
// interface direction, the switch to landscape and the title block moving
// with it, the colours with and without the station's colour printing, the
// page numbers, the fixed Hebrew words against the captions, and the same
// document again on a second build.

#include "grid_dialogue_test_support.h"

#include "column_chooser_test_support.h"

#include "../../platform/tests/print_test_support.h"

#include "foundation_state.h"
#include "frm_cols_to_select.h"
#include "frm_preview_cols_to_print.h"
#include "reports_state.h"
#include "station_settings.h"

#include "print/page_document.h"
#include "print/print_preview.h"
#include "testing/test_support.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::PdfWord;

class GridPrintDocument : public testing::GridDialogueTest {
protected:
    testing::FilePrinters printers{QStringList{QStringLiteral("Office")}};
    std::unique_ptr<frm_cols_to_select> chooser;
    std::unique_ptr<frm_preview_cols_to_print> preview;
    int jobsPrinted = 0;

    // Fields: 1 "Alpha" text, 2 "Beta" a number (type 1), 3 "Gamma" text.
    void SetUp() override {
        GridDialogueTest::SetUp();
        QList<FieldDef> defs(3);
        defs[1].type = QStringLiteral("1");
        fields(defs, 2);
        const QStringList captions{"Alpha", "Beta", "Gamma"};
        for (int f = 1; f <= 3; ++f)
            flex().setTextMatrix(0, f, captions[f - 1]);
        widths(1500, 2000, 1200);
        flex().setTextMatrix(1, 1, QStringLiteral("Dan"));
        flex().setTextMatrix(1, 2, QStringLiteral("12"));
        flex().setTextMatrix(1, 3, QStringLiteral("Haifa"));
        flex().setTextMatrix(2, 1, QStringLiteral("Alpha"));
        flex().setTextMatrix(2, 2, QStringLiteral("7"));
        flex().setTextMatrix(2, 3, QStringLiteral("Eilat"));
        StationSettings& st = stationSettings();
        st.g_grid_font_size = QStringLiteral("10");
        st.g_gtw420_klt_2 = QStringLiteral("Arial");
        st.g_font_name = QStringLiteral("Arial");
        session->conc = QStringLiteral("77");
        session->hevra = QStringLiteral("88");
        session->init_title = QStringLiteral("Init");
        main->setWindowTitle(QStringLiteral("Main"));
        screen->WindowCaptionFrom4gl = QStringLiteral("Orders");
        screen->setWindowTitle(QStringLiteral("Orders"));
    }
    void TearDown() override {
        preview.reset();
        chooser.reset();
        reportsState().g_cols_to_select_caller.clear();
        GridDialogueTest::TearDown();
    }
    void widths(int a, int b, int c) {
        flex().setColWidth(1, a);
        flex().setColWidth(2, b);
        flex().setColWidth(3, c);
    }
    // Chooses the columns in that order and builds the document.
    void build(const QList<int>& columns = {1, 2, 3}) {
        chooser.reset();
        chooser = testing::openedChooser(main.get(), *screen, "print_flex");
        // A later build's chooser comes back with the last choice.
        chooser->takeoutAll_Click();
        for (int col : columns)
            testing::chooseColumn(*chooser, col);
        if (!preview)
            preview = std::make_unique<frm_preview_cols_to_print>();
        screen->final_print_flex();
    }
    print::PageDocument& doc() { return preview->vp_cols_to_print->doc(); }
    // The document printed on the file printer: its job's path.
    QString printed() {
        EXPECT_TRUE(preview->PrintMyReport(QStringLiteral("Office"), 1, 0, 0));
        const QStringList jobs = printers.jobs(QStringLiteral("Office"));
        EXPECT_EQ(jobs.size(), ++jobsPrinted);
        return jobs.isEmpty() ? QString() : printers.folder() + QStringLiteral("/Office/") + jobs.last();
    }
    static QList<PdfWord> named(const QList<PdfWord>& words, const QString& text) {
        QList<PdfWord> found;
        for (const PdfWord& w : words)
            if (w.text == text || w.text == vb::StrReverse(text))
                found << w;
        return found;
    }
    static PdfWord one(const QList<PdfWord>& words, const QString& text) {
        const QList<PdfWord> found = named(words, text);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    // The darkest pixel of a word's box and whether some pixel there is
    // near the colour.
    static bool hasColour(const QImage& page, const QRectF& box, const QColor& colour) {
        for (int y = int(box.top()); y <= int(box.bottom()); ++y)
            for (int x = int(box.left()); x <= int(box.right()); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                    std::abs(c.blue() - colour.blue()) < 40)
                    return true;
            }
        return false;
    }
};

TEST_F(GridPrintDocument, RightToLeftReadsTheChosenColumnsFromTheRightWithTheirWidthsAndAlignment) {
    foundationState().sw_rtl = true;
    build();
    const QList<PdfWord> words = testing::pdfWords(printed());
    // "Alpha" is also a body cell, below the header.
    const PdfWord a = named(words, "Alpha").value(0), b = one(words, "Beta"), c = one(words, "Gamma");
    ASSERT_FALSE(a.text.isEmpty());
    EXPECT_LT(c.box.left(), b.box.left());
    EXPECT_LT(b.box.left(), a.box.left());
    // The table starts at the left margin, 360 twips; a column is its grid
    // width and 155, the header's text 60 twips in.
    const double left = 360 / 20.0, pad = 60 / 20.0;
    EXPECT_NEAR(c.box.left(), left + pad, 1.5);
    EXPECT_NEAR(b.box.left(), left + (1200 + 155) / 20.0 + pad, 1.5);
    EXPECT_NEAR(a.box.left(), left + (1200 + 155 + 2000 + 155) / 20.0 + pad, 1.5);
    // The number column stands right in its cell; the text left.
    const double bRight = left + (1200 + 155 + 2000 + 155) / 20.0;
    EXPECT_NEAR(one(words, "12").box.right(), bRight - pad, 1.5);
    EXPECT_NEAR(one(words, "Haifa").box.left(), left + pad, 1.5);
}

TEST_F(GridPrintDocument, LeftToRightReadsTheChosenOrderAllLeftAligned) {
    build({3, 1, 2});
    const QList<PdfWord> words = testing::pdfWords(printed());
    const double left = 360 / 20.0, pad = 60 / 20.0;
    EXPECT_NEAR(one(words, "Gamma").box.left(), left + pad, 1.5);
    EXPECT_NEAR(named(words, "Alpha").value(0).box.left(), left + (1200 + 155) / 20.0 + pad, 1.5);
    EXPECT_NEAR(one(words, "Beta").box.left(), left + (1200 + 155 + 1500 + 155) / 20.0 + pad, 1.5);
    EXPECT_NEAR(one(words, "12").box.left(), left + (1200 + 155 + 1500 + 155) / 20.0 + pad, 1.5) << "left";
    // Below the title block: the window line and then the header.
    EXPECT_LT(one(words, "Orders").box.bottom(), one(words, "Gamma").box.top());
}

TEST_F(GridPrintDocument, ContentOneTwipWiderThanThePortraitPageTakesLandscapeAndTheTitleMovesRight) {
    foundationState().sw_rtl = true;
    const int portraitRoom = 11906 - 820;
    widths(4000, 4000, portraitRoom - 8000);
    build();
    const QString portrait = printed();
    EXPECT_EQ(testing::pdfPageSizes(portrait).value(0), QStringLiteral("595 x 842 pts (A4)"));
    const PdfWord concern = one(testing::pdfWords(portrait), "77");
    widths(4000, 4000, portraitRoom - 8000 + 1);
    build();
    const QString landscape = printed();
    const QStringList sizes = testing::pdfPageSizes(landscape);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QString& size : sizes)
        EXPECT_EQ(size, QStringLiteral("842 x 595 pts (A4)"));
    // "77  קונצרן" ends at the anchor + 4000: 6800 in portrait, and further
    // right by the landscape page's extra width.
    QList<PdfWord> line;
    for (const PdfWord& w : testing::pdfWords(landscape))
        if (w.page == 1 && std::abs(w.box.top() - concern.box.top()) < 2)
            line << w;
    double right = 0;
    for (const PdfWord& w : line)
        right = std::max(right, w.box.right());
    EXPECT_NEAR(right, (6800 + 4000 + (16838 - 11906)) / 20.0, 1.5);
    double portraitRight = 0;
    for (const PdfWord& w : testing::pdfWords(portrait))
        if (w.page == 1 && std::abs(w.box.top() - concern.box.top()) < 2)
            portraitRight = std::max(portraitRight, w.box.right());
    EXPECT_NEAR(portraitRight, (6800 + 4000) / 20.0, 1.5);
}

TEST_F(GridPrintDocument, ColourPrintingShadesTheHeaderAndCopiesTheCellsColours) {
    flex().setCellBackColor(1, 3, QColor(255, 255, 0));
    flex().setCellForeColor(2, 3, QColor(0, 160, 0));
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "plain");
        stationSettings().sw_to_print_color_table = colour;
        build();
        const QString path = printed();
        const QList<PdfWord> words = testing::pdfWords(path);
        const QImage page = testing::pdfPageImage(path, 1, 72);
        ASSERT_FALSE(page.isNull());
        const PdfWord title = one(words, "Orders");
        EXPECT_EQ(hasColour(page, title.box, QColor(128, 0, 128)), colour) << "magenta titles";
        EXPECT_EQ(hasColour(page, title.box, Qt::black), !colour) << "black titles";
        const PdfWord gamma = one(words, "Gamma");
        const QColor shade = page.pixelColor(int(gamma.box.right()) + 3, int(gamma.box.center().y()));
        EXPECT_EQ(shade, colour ? QColor(188, 208, 239) : QColor(Qt::white)) << "the header's shade";
        const PdfWord haifa = one(words, "Haifa");
        const QColor back = page.pixelColor(int(haifa.box.right()) + 3, int(haifa.box.center().y()));
        EXPECT_EQ(back, colour ? QColor(255, 255, 0) : QColor(Qt::white)) << "the cell's back colour";
        EXPECT_TRUE(hasColour(page, one(words, "Eilat").box, QColor(0, 160, 0))) << "fore colours always";
        // The header "Alpha" and the body's "Alpha": bold only without
        // colour, so wider.
        const QList<PdfWord> alphas = named(words, "Alpha");
        ASSERT_EQ(alphas.size(), 2);
        const double header = alphas[0].box.width(), body = alphas[1].box.width();
        if (colour)
            EXPECT_NEAR(header, body, 0.3);
        else
            EXPECT_GT(header, body + 1);
    }
}

TEST_F(GridPrintDocument, PageNumbersOnlyWhenThereIsMoreThanOnePageAndTheHeaderOnEach) {
    build();
    QString path = printed();
    ASSERT_EQ(testing::pdfPageCount(path), 1);
    EXPECT_TRUE(named(testing::pdfWords(path), "מתוך").isEmpty());
    records(80);
    for (int r = 1; r <= 80; ++r)
        flex().setTextMatrix(r, 3, QStringLiteral("row%1").arg(r));
    build();
    path = printed();
    ASSERT_EQ(testing::pdfPageCount(path), 2);
    const QList<PdfWord> words = testing::pdfWords(path);
    const QList<PdfWord> of = named(words, "מתוך");
    ASSERT_EQ(of.size(), 2);
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(of[p - 1].page, p);
        EXPECT_GT(of[p - 1].box.top(), (16838 - 1440) / 20.0) << "below the bottom margin";
        int headers = 0;
        for (const PdfWord& w : words)
            headers += w.page == p && w.text == QLatin1String("Gamma");
        EXPECT_EQ(headers, 1) << "the header row on every page";
    }
    int rows = 0;
    for (const PdfWord& w : words)
        rows += w.text.startsWith(QLatin1String("row"));
    EXPECT_EQ(rows, 80);
}

TEST_F(GridPrintDocument, AGridWithNoRowsPrintsTheTitleBlockAndTheHeaderRow) {
    records(0);
    build();
    const QString path = printed();
    ASSERT_EQ(testing::pdfPageCount(path), 1);
    QStringList texts;
    for (const PdfWord& w : testing::pdfWords(path))
        texts << w.text;
    for (const char* word : {"Orders", "Alpha", "Beta", "Gamma"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(texts.contains(QStringLiteral("Dan")));
}

TEST_F(GridPrintDocument, RightToLeftPrintsTheFixedWordsAndLeftToRightTheCaptions) {
    writeText(foundationState().g_caption_ini_path,
              QStringLiteral("[PrintFlexConc]\r\nhebrew=Concern\r\n[PrintFlexHevra]\r\nhebrew=Company\r\n"
                             "[PrintFlexKnisa]\r\nhebrew=Entry\r\n[PrintFlexWindow]\r\nhebrew=Window\r\n"));
    foundationState().g_language = QStringLiteral("hebrew");
    main->setWindowTitle(QStringLiteral("Main כניסה"));
    foundationState().sw_rtl = true;
    build();
    QList<PdfWord> words = testing::pdfWords(printed());
    EXPECT_EQ(named(words, "קונצרן").size(), 1);
    EXPECT_EQ(named(words, "חברה").size(), 1);
    // The first line reads from the right: each label, then its value.
    ASSERT_FALSE(named(words, "77").isEmpty());
    ASSERT_FALSE(named(words, "88").isEmpty());
    EXPECT_GT(one(words, "קונצרן").box.left(), one(words, "77").box.right());
    EXPECT_GT(one(words, "חברה").box.left(), one(words, "88").box.right());
    // The date line names the day in Hebrew, which reads from the right (its
    // letters, from the left, are the word's last first).
    QStringList firstLine;
    for (const PdfWord& w : words)
        if (w.page == 1 && w.box.top() < one(words, "קונצרן").box.top() - 2)
            firstLine << w.text;
    EXPECT_TRUE(firstLine.join(' ').contains(QStringLiteral("םוי"))) << firstLine.join(' ').toStdString();
    EXPECT_EQ(named(words, "כניסה").size(), 1);
    EXPECT_TRUE(named(words, "Concern").isEmpty());
    EXPECT_TRUE(named(words, "Company").isEmpty());

    foundationState().sw_rtl = false;
    screen->setWindowTitle(QStringLiteral("הזמנות לקוח"));
    build();
    words = testing::pdfWords(printed());
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    for (const char* caption : {"Concern", "Company", "Entry", "Window:"})
        EXPECT_EQ(named(words, caption).size(), 1) << caption << ": " << texts.join(' ').toStdString();
    // The window's Hebrew caption after "Window:" reads from the right: its
    // words, from the left, are the caption's last first, each turned.
    QList<PdfWord> windowLine;
    for (const PdfWord& w : words)
        if (w.page == 1 && std::abs(w.box.top() - one(words, "Window:").box.top()) < 2)
            windowLine << w;
    std::sort(windowLine.begin(), windowLine.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    QStringList windowWords;
    for (const PdfWord& w : windowLine)
        windowWords << w.text;
    EXPECT_EQ(windowWords, (QStringList{"Window:", "חוקל", "תונמזה"}));
    EXPECT_TRUE(named(words, "קונצרן").isEmpty());
    EXPECT_TRUE(named(words, "כניסה").isEmpty()) << "replaced in the main window's caption";
    EXPECT_EQ(named(words, "tinI").size(), 1) << "the INIT title reversed";
}

TEST_F(GridPrintDocument, ASecondBuildMakesTheSameDocument) {
    foundationState().sw_rtl = true;
    stationSettings().sw_to_print_color_table = true;
    build();
    const int pages = doc().PageCount();
    const QList<PdfWord> first = testing::pdfWords(printed());
    flex().setTextMatrix(1, 1, QStringLiteral("Dan")); // the grid as it was
    build();
    EXPECT_EQ(doc().PageCount(), pages);
    const QList<PdfWord> second = testing::pdfWords(printed());
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        // The date line carries the time of each build.
        if (first[i].box.bottom() < 34)
            continue;
        EXPECT_EQ(first[i].text, second[i].text) << i;
        EXPECT_EQ(first[i].box, second[i].box) << i;
    }
    EXPECT_GT(named(first, "Dan").size(), 0);
}

// The fonts a PDF embeds (pdffonts), without their subset prefixes.
QStringList embeddedFonts(const QString& path) {
    QStringList fonts;
    const QStringList lines = testing::runProgram(QStringLiteral("pdffonts"), {path}).split(u'\n');
    for (const QString& line : lines.mid(2)) { // under the heading and its rule
        const QString name = line.section(u' ', 0, 0);
        if (!name.isEmpty())
            fonts << name.section(u'+', -1);
    }
    fonts.removeDuplicates();
    fonts.sort();
    return fonts;
}

TEST_F(GridPrintDocument, AStationThatNamesNoFontPrintsTheTableInTheReportsOwnFont) {
    for (const bool rtl : {true, false}) {
        SCOPED_TRACE(rtl);
        foundationState().sw_rtl = rtl;
        StationSettings& st = stationSettings();
        st.g_gtw420_klt_2 = st.g_font_name = print::PrintFont().name;
        build();
        const QStringList named = embeddedFonts(printed());
        ASSERT_FALSE(named.isEmpty());
        st.g_gtw420_klt_2 = st.g_font_name = QString();
        build();
        // Not the first font the system lists for no name (a symbol font).
        EXPECT_EQ(embeddedFonts(printed()), named);
    }
}

} // namespace
} // namespace veltra
