// Page N of M past the 16-bit numbers: a section longer than 32,767 pages
// keeps its numbers and count on every page, and the preview's count shows
// the whole report.

#include "report_stream_test_support.h"

#include "mdl_arr_doch_pages.h"

#include <QLabel>

using namespace veltra;
using veltra::testing::ReportStreamTest;

namespace {

class ReportPageCount : public ReportStreamTest {};

// The texts the page's overlay drew.
QStringList overlayTexts(const print::PageDocument& doc, int page) {
    QStringList texts;
    for (const print::PageItem& item : doc.page(page).items)
        if (const auto* run = std::get_if<print::TextRun>(&item))
            texts << run->text.trimmed();
    return texts;
}

sade_doch pageField(int col) {
    sade_doch f;
    f.type_code = QStringLiteral("0    ");
    f.width = 6;
    f.row = 2;
    f.col = int16_t(col);
    f.font_name = QStringLiteral("David").leftJustified(20);
    f.font_size = QStringLiteral("10");
    return f;
}

TEST_F(ReportPageCount, PagesPastThirtyTwoThousandAreNumberedAndCounted) {
    playReport(QStringLiteral("bizua"), report80(QStringLiteral("print first|0|10|1|5\n")));
    ASSERT_NE(preview(), nullptr);
    ReportsState& r = reportsState();
    print::PageDocument& doc = preview()->vp->doc();

    // One section of 40,000 pages; the page's number and count fields on
    // the first, the last two of 16 bits, the two after them and the last.
    constexpr int kPages = 40000;
    const int numbered[] = {1, 32767, 32768, 32769, kPages};
    doc.StartDoc();
    r.arr_doch_pages = {doch_page{}};
    r.g_doch_page_idx = 0;
    Ipus_pages(QString());
    int next = 0;
    for (int page = 1; page <= kPages; ++page) {
        doc.NewPage();
        if (next < int(std::size(numbered)) && numbered[next] == page) {
            sade_doch number = pageField(30), count = pageField(40);
            tipul_page(number, 1000);
            tipul_pages(count);
            ++next;
        }
    }
    doc.EndDoc();
    set_page_n_of_m(*preview()->vp, 80);
    update_max_pages();

    for (int page : numbered) {
        SCOPED_TRACE(page);
        const QStringList texts = overlayTexts(doc, page);
        EXPECT_TRUE(texts.contains(QString::number(page))) << texts.join(' ').toStdString();
        EXPECT_TRUE(texts.contains(QString::number(kPages))) << texts.join(' ').toStdString();
    }
    EXPECT_EQ(r.g_doch_max_pages, kPages);
    EXPECT_EQ(preview()->lbl_num_pages->text(), QString::number(kPages));
    EXPECT_EQ(reportFaults(), QStringList());
}

} // namespace
