// A long report from the stand-in host while the host waits for answers:
// the records that need one are answered while the pages before them are
// still being built, and the whole report still arrives exactly.

#include "report_stream_test_support.h"

#include "../../session/tests/ok_noting_writer.h"

#include <memory>
#include <vector>

using namespace veltra;
using veltra::testing::ReportStreamTest;

namespace {

class LongReport : public ReportStreamTest {};

constexpr int kPages = 5000;
constexpr int kFieldsAPage = 10;

QString pageText(int page, int field) { return QStringLiteral("p%1f%2").arg(page).arg(field); }

QString pagesOf(int from, int to) {
    QString s;
    for (int p = from; p <= to; ++p) {
        if (p > 1)
            s += QStringLiteral("record NEW_PAGE\n");
        for (int f = 0; f < kFieldsAPage; ++f)
            s += QStringLiteral("print %1|0|12|%2|5\n").arg(pageText(p, f)).arg(f + 1);
        if (p % 50 == 0 || p == to)
            s += QStringLiteral("send\n");
    }
    return s;
}

TEST_F(LongReport, AMessageInTheMiddleIsAnsweredBeforeThePagesBeforeItAreBuiltAndEveryPageArrives) {
    // The first half of the report, then two messages, each waited for: the
    // second is written only once the client has answered the first, that
    // is once it has read every page before it. The rest follows the second
    // answer.
    const int half = kPages / 2;
    const QString steps = QStringLiteral("timeout 120000\nrecord LOOP\nrecord ROHAV|80\n") + pagesOf(1, half) +
                          QStringLiteral("record HODAA|||first-half-sent\nsend\nack\n"
                                         "record HODAA|||still-working\nsend\nack\n") +
                          pagesOf(half + 1, kPages) + loopEnd();
    std::vector<int> pagesAtOk;
    playReports(1, QStringLiteral("bizua"), steps, [&](int) {
        // Each OK noted with the pages the preview held when the client wrote it.
        form->setRecordWriter(std::make_unique<veltra::testing::OkNotingWriter>(
            form->tcpclient,
            [] {
                const frm_print* window = frm_print::loaded();
                return window ? window->vp->PageCount() : 0;
            },
            pagesAtOk));
    }, {}, {}, 120000);

    // The report's answers: the two messages' and the loop end's.
    ASSERT_EQ(pagesAtOk.size(), 3u);
    EXPECT_LT(pagesAtOk[1], half) << "the second message was answered only once the pages before it were built";

    // The host is done once it has the last answer; the client may still
    // be building the pages before it.
    ASSERT_TRUE(veltra::testing::waitUntil([] { return preview() && !preview()->vp->doc().docStarted(); }, 120000));
    const print::PageDocument& doc = preview()->vp->doc();
    ASSERT_EQ(doc.PageCount(), kPages);
    for (int page : {1, half, half + 1, kPages}) {
        SCOPED_TRACE(page);
        const std::vector<print::TextRun> runs = pageTexts(page);
        ASSERT_EQ(runs.size(), size_t(kFieldsAPage));
        for (int f = 0; f < kFieldsAPage; ++f)
            EXPECT_EQ(runs[size_t(f)].text, pageText(page, f));
    }
    EXPECT_TRUE(reportFaults().isEmpty()) << reportFaults().join('\n').toStdString();
}

} // namespace
