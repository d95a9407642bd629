// Page N of M of a host report, streamed from the stand-in host and read
// back from the PDF file: sections, either order of the two fields, a
// page-number field without a column, page-count fields alone; the footer
// of another preview; the preview's page count label.

#include "report_stream_test_support.h"

#include "mdl_arr_doch_pages.h"

#include <QFontMetricsF>
#include <QLabel>

#include <optional>

using namespace veltra;
using veltra::testing::PdfWord;
using veltra::testing::ReportStreamTest;
using veltra::testing::pdfPageCount;
using veltra::testing::pdfWords;
using veltra::testing::pdfWordTexts;

namespace {

// Plays reports whose print steps hold page-number and page-count fields, then checks which words
// land on which page and where. numberedPage builds the steps of one page, the fixture streams
// them into a preview, and findWord looks up the words read back from the file that previewPdf
// returns. The last two tests open a second preview beside the report's and call set_page_n_of_m
// on it directly. Both previews work against the page records and the section index in
// reportsState(), so those tests compare that shared state before and after the call.
class ReportPageNumbers : public ReportStreamTest {};

// The page's number and count fields on line 2 (number at column 30, count
// at 40; the count first when asked) and two reference words on line 3 at
// the same columns.
QString numberedPage(int page, bool countFirst, bool newSection = false) {
    const QString number = QStringLiteral("print #KOV_PAGE:|0|5|2|30\n");
    const QString count = QStringLiteral("print #KOV_PAGES:|0|5|2|40\n");
    // The first page needs no NEW_PAGE record, as the report starts on it. The #KOV_IPUS: step has
    // to follow NEW_PAGE, so that the new page itself is the first of its section. For (4, true,
    // true) the order is NEW_PAGE, #KOV_IPUS:, body4, count, number, then the two reference words.
    return (page > 1 ? QStringLiteral("record NEW_PAGE\n") : QString()) +
           (newSection ? QStringLiteral("print #KOV_IPUS:|0|5|1|1\n") : QString()) +
           QStringLiteral("print body%1|0|10|1|5\n").arg(page) + (countFirst ? count + number : number + count) +
           QStringLiteral("print numcol|0|5|3|30\nprint cntcol|0|5|3|40\n");
}

// Returns the first match in list order, or null when the page lacks the word. The pointer leads
// into the caller's list, so that list has to outlive it.
const PdfWord* findWord(const QList<PdfWord>& words, int page, const QString& text) {
    for (const PdfWord& w : words)
        if (w.page == page && w.text == text)
            return &w;
    return nullptr;
}

TEST_F(ReportPageNumbers, EachSectionIsNumberedFromOneAndEveryPageShowsNAndMOnItsNumberFieldsLine) {
    // Pages 1 to 3 form the first section. Page 4 opens the second, which ends with page 5. Pages
    // 2 and 4 send the count before the number, so both orders are met, one of them at the start
    // of a section.
    playReport(QStringLiteral("bizua"),
               report80(numberedPage(1, false) + numberedPage(2, true) + numberedPage(3, false) +
                      numberedPage(4, true, true) + numberedPage(5, false)));
    const QString pdf = previewPdf();
    ASSERT_EQ(pdfPageCount(pdf), 5);
    // Number and count for each page of the file: the numbering starts again at 1 on page 4, and
    // the count is that of the section, 3 and then 2, not the report's 5.
    const struct {
        const char* number;
        const char* count;
    } expected[] = {{"1", "3"}, {"2", "3"}, {"3", "3"}, {"1", "2"}, {"2", "2"}};
    const QList<PdfWord> words = pdfWords(pdf);
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        QStringList texts = pdfWordTexts(pdf, page);
        // Both lists are sorted because only the set of words matters here, not the order in which
        // the PDF gives them. Equality also proves that the field marks themselves are not drawn.
        texts.sort();
        QStringList want{QStringLiteral("body%1").arg(page), "cntcol", "numcol", expected[page - 1].number,
                         expected[page - 1].count};
        want.sort();
        EXPECT_EQ(texts, want);
        // On pages 3 and 5 the number equals the count ("3" and "3", "2" and "2"). findWord would
        // return the same word for both, so their places can't be told apart there.
        if (QLatin1String(expected[page - 1].number) == QLatin1String(expected[page - 1].count))
            continue;
        const PdfWord* number = findWord(words, page, QLatin1String(expected[page - 1].number));
        const PdfWord* count = findWord(words, page, QLatin1String(expected[page - 1].count));
        const PdfWord* numberColumn = findWord(words, page, QStringLiteral("numcol"));
        const PdfWord* countColumn = findWord(words, page, QStringLiteral("cntcol"));
        // The pointers are checked before use, since findWord returns null for a word that is not
        // on the page.
        ASSERT_TRUE(number && count && numberColumn && countColumn);
        EXPECT_NEAR(number->box.left(), numberColumn->box.left(), 0.5);
        EXPECT_NEAR(count->box.left(), countColumn->box.left(), 0.5);
        EXPECT_NEAR(number->box.bottom(), count->box.bottom(), 0.5) << "both on the number field's line";
        EXPECT_LT(number->box.top(), numberColumn->box.top());
    }
    EXPECT_EQ(reportFaults(), QStringList());
}

TEST_F(ReportPageNumbers, ANumberFieldWithoutAColumnKeepsOnlyTheLaterPageAndCountFieldsAloneDrawNothing) {
    // Column 0 stands for a field without a column. The first report sends only such number
    // fields, one on each page. The second sends only count fields, at column 40 but with no
    // number field beside them.
    const QString steps =
        report80(QStringLiteral("print first|0|10|1|5\nprint #KOV_PAGE:|0|5|2|0\n"
                              "record NEW_PAGE\nprint second|0|10|1|5\nprint #KOV_PAGE:|0|5|2|0\n")) +
        nextReport() +
        report80(QStringLiteral("print one|0|10|1|5\nprint #KOV_PAGES:|0|5|2|40\n"
                              "record NEW_PAGE\nprint two|0|10|1|5\nprint #KOV_PAGES:|0|5|2|40\n"));
    QStringList pages[2];
    // Turns the preview's current content into one string per page, with the words joined by
    // spaces, so a later check sees at once whether anything besides the body was drawn.
    auto done = [&](int i) {
        const QString pdf = previewPdf();
        for (int p = 1; p <= pdfPageCount(pdf); ++p)
            pages[i] << pdfWordTexts(pdf, p).join(QLatin1Char(' '));
    };
    // The callback gets the index of the report about to play, so the report before it is read
    // while the preview still holds it. No report follows the last one, which is why done(1) is
    // called after the stream.
    playReports(2, QStringLiteral("bizua"), steps, [&](int next) {
        if (next > 0)
            done(next - 1);
    });
    done(1);
    ASSERT_EQ(pages[0].size(), 2);
    EXPECT_EQ(pages[0][0], QStringLiteral("first")) << "the second page's field took the same record";
    EXPECT_TRUE(pages[0][1].contains(QStringLiteral("second"))) << pages[0][1].toStdString();
    EXPECT_TRUE(pages[0][1].contains(QLatin1Char('2'))) << pages[0][1].toStdString();
    EXPECT_EQ(pages[1], (QStringList{"one", "two"})) << "nor are the report before's numbers drawn";
    EXPECT_EQ(reportFaults(), QStringList());
}

TEST_F(ReportPageNumbers, AnotherPreviewGetsACentredFooterOnEveryPageWhenItHasMoreThanOne) {
    playReport(QStringLiteral("bizua"),
               report80(QStringLiteral("print a|0|10|1|5\nprint #KOV_PAGE:|0|5|2|30\n"
                                       "record NEW_PAGE\nprint b|0|10|1|5\n")));
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->lbl_num_pages->text(), QStringLiteral("2")) << "the preview's label shows the count";
    // Taken before the grid gets its footers, to show later that numbering another preview neither
    // adds nor drops records of the report.
    const int pageRecords = int(reportsState().arr_doch_pages.size());

    // A grid's own preview while the report's window is loaded.
    print::PrintPreview grid;
    grid.setObjectName(QStringLiteral("vp_grid"));
    print::PageDocument& doc = grid.doc();
    doc.StartDoc();
    doc.TextBox(QStringLiteral("row"), 1000, 1000, 2000, 0, false, false, false);
    doc.NewPage();
    doc.TextBox(QStringLiteral("row2"), 1000, 1000, 2000, 0, false, false, false);
    doc.EndDoc();
    set_page_n_of_m(grid, 500);
    EXPECT_EQ(doc.Font.name, QStringLiteral("Veltra_Z2U"));
    EXPECT_EQ(doc.Font.size, 8);
    // The Hebrew is stored letter by letter in visual order, so the page count stands first in the
    // string and the page's own number after it: page 1 of 2 reads "2 ... 1".
    const QString footers[] = {QStringLiteral("2 ךותמ 1 רפסמ ףד "), QStringLiteral("2 ךותמ 2 רפסמ ףד ")};
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        // A copy: each item read out of the page is a value of its own.
        std::optional<print::TextRun> footer;
        for (const print::PageItem& item : doc.page(page).items)
            if (const auto* run = std::get_if<print::TextRun>(&item); run && run->text == footers[page - 1])
                footer = *run;
        ASSERT_TRUE(footer.has_value());
        // The run starts at its left edge, so half its width is added to get the middle, which
        // must be the middle of the page.
        EXPECT_NEAR(footer->origin.x() + footer->width / 2, doc.PageWidth() / 2, 0.5);
        // The origin lies on the text's baseline. Taking off the font's ascent gives the top of
        // the line, which is what is placed 300 below the start of the bottom margin.
        const double top = footer->origin.y() - QFontMetricsF(doc.runFont(*footer)).ascent();
        EXPECT_NEAR(top, doc.PageHeight() - doc.MarginBottom + 300, 0.5);
    }
    EXPECT_EQ(int(reportsState().arr_doch_pages.size()), pageRecords) << "the report's records stay";

    print::PrintPreview single;
    single.doc().StartDoc();
    single.doc().TextBox(QStringLiteral("only"), 1000, 1000, 2000, 0, false, false, false);
    single.doc().EndDoc();
    set_page_n_of_m(single, 500);
    // The one item is the text box drawn above, so a footer would make it two.
    EXPECT_EQ(single.doc().page(1).items.size(), 1u) << "one page gets no footer";
    EXPECT_EQ(reportFaults(), QStringList());
}

// A grid printed while a host report streams closes the report's open
// section before it gets its footers: the section's records take the
// section's page count so far.
TEST_F(ReportPageNumbers, AnotherPreviewsFooterClosesTheReportsOpenSectionFirst) {
    const QString page = QStringLiteral("print body%1|0|10|1|5\nprint #KOV_PAGE:|0|5|2|30\n");
    // Page 1 is a section of its own. Page 2 opens the second section, which page 3 continues and
    // page 4 joins only after the pause.
    const QString steps = QStringLiteral("record LOOP\nrecord ROHAV|80\n") + page.arg(1) +
                          QStringLiteral("record NEW_PAGE\nprint #KOV_IPUS:|0|5|1|1\n") + page.arg(2) +
                          QStringLiteral("record NEW_PAGE\n") + page.arg(3) +
                          QStringLiteral("record PAUSE_LOOP\nsend\nack\n") +
                          QStringLiteral("record NEW_PAGE\n") + page.arg(4) + QStringLiteral("send\n") + loopEnd();
    bool printed = false;
    QStringList before;
    QStringList after;
    int sectionStart = -1;
    int closedAt = -1;
    int footers = 0;
    auto probe = [&] {
        const QList<doch_page>& records = reportsState().arr_doch_pages;
        // The host pauses its loop after page 3 until the user goes on.
        if (printed || !preview() || preview()->vp->PageCount() != 3 || !preview()->picBtn5->isEnabled())
            return;
        // Set before the work starts, because the probe is called again and again during the
        // stream and the grid must be printed just once.
        printed = true;
        for (const doch_page& record : records)
            before << record.pages_sade.text;
        // The index of the open section's first record. Records below it belong to the section
        // that is already closed.
        sectionStart = reportsState().g_doch_page_idx;
        print::PrintPreview grid;
        grid.setObjectName(QStringLiteral("vp_grid"));
        grid.doc().StartDoc();
        grid.doc().TextBox(QStringLiteral("row"), 1000, 1000, 2000, 0, false, false, false);
        grid.doc().NewPage();
        grid.doc().TextBox(QStringLiteral("row2"), 1000, 1000, 2000, 0, false, false, false);
        grid.doc().EndDoc();
        set_page_n_of_m(grid, 500);
        for (const doch_page& record : reportsState().arr_doch_pages)
            after << record.pages_sade.text;
        closedAt = reportsState().g_doch_page_idx;
        for (int p = 1; p <= 2; ++p)
            for (const print::PageItem& item : grid.doc().page(p).items)
                if (const auto* run = std::get_if<print::TextRun>(&item); run && run->text.contains(QStringLiteral("ףד")))
                    ++footers;
        // Lets the host go on to page 4. It comes last, so that both snapshots are taken while the
        // stream stands still.
        preview()->picBtn5->click();
    };
    playReport(QStringLiteral("bizua"), steps, {}, probe);
    ASSERT_TRUE(printed) << "the grid was printed while the report streamed";
    ASSERT_GE(sectionStart, 1) << "the second section was open";
    ASSERT_EQ(after.size(), before.size());
    // Closing the section moves the index on to the last record.
    EXPECT_EQ(closedAt, int(after.size()) - 1);
    int changed = 0;
    for (int i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < sectionStart) {
            EXPECT_EQ(after[i], before[i]) << "the first section was closed already";
            continue;
        }
        EXPECT_EQ(after[i], QStringLiteral("2")) << "the open section, pages 2 and 3, has two pages";
        // Counts the records that really changed. Without it the test would also pass if the
        // records had held "2" before the grid was printed.
        changed += before[i] != after[i];
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(footers, 2) << "and the grid still gets its footers";
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->vp->PageCount(), 4) << "the report goes on";
    EXPECT_EQ(reportFaults(), QStringList());
}

} // namespace
