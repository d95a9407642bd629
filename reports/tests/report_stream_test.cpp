// The host's report stream against the stand-in host: the report's width
// and its bands, its pages in the preview read back from the PDF file, run
// mode, the pause and the continue, the special print that joins loops and
// the text report that leaves the preview alone.

#include "report_stream_test_support.h"

#include "CaptionModule.h"
#include "report_stream.h"

#include "command_toolbar.h"

#include <QLabel>
#include <QToolButton>

using namespace veltra;
using veltra::testing::ReportStreamTest;
using veltra::testing::nothingMoreThenAnAcknowledgedMessage;
using veltra::testing::pdfPageCount;
using veltra::testing::pdfWordTexts;

namespace {

class ReportStream : public ReportStreamTest {};

// One report of a field at the width, inside its loop.
QString widthReport(const QString& width) {
    return QStringLiteral("record LOOP\nrecord ROHAV|") + width +
           QStringLiteral("\nprint abc|0|3|1|1\nsend\n") + ReportStreamTest::loopEnd();
}

TEST_F(ReportStream, TheWidthChoosesOrientationFontSizeAndLinePitchAndADialogChoiceHoldsForOneReport) {
    const struct {
        const char* width;
        int orientation;
        int lineWidth;
        int fontSize;
        int divisor;
    } cases[] = {
        {"132", print::kPortrait, 132, 8, 14},  {"133", print::kLandscape, 133, 8, 14},
        {"", print::kPortrait, 0, 16, 12},      {"ab", print::kPortrait, 0, 16, 12},
        {"201", print::kLandscape, 201, 6, 15}, {"-5", print::kPortrait, -5, 6, 15},
        {"80", print::kPortrait, 80, 12, 13},
        // The user chose landscape in the print dialog for this report only.
        {"80", print::kLandscape, 80, 12, 13},  {"80", print::kPortrait, 80, 12, 13},
    };
    const int count = int(std::size(cases));
    QString steps;
    for (int i = 0; i < count; ++i)
        steps += widthReport(QString::fromLatin1(cases[i].width)) + (i + 1 < count ? nextReport() : QString());
    auto check = [&](int i) {
        SCOPED_TRACE(i);
        ASSERT_NE(preview(), nullptr);
        const ReportsState& r = reportsState();
        EXPECT_EQ(preview()->vp->doc().page(1).orientation, cases[i].orientation);
        EXPECT_EQ(r.g_doch_line_width, cases[i].lineWidth);
        EXPECT_EQ(r.g_doch_font_size, cases[i].fontSize);
        EXPECT_EQ(r.g_doch_line_divisor, cases[i].divisor);
        EXPECT_EQ(r.g_dialog_orientation, -1);
    };
    playReports(count, QStringLiteral("bizua"), steps, [&](int next) {
        if (next > 0)
            check(next - 1);
        if (next == 7)
            reportsState().g_dialog_orientation = print::kLandscape;
    });
    check(count - 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
}

TEST_F(ReportStream, ANewReportsDocumentKeepsNothingOfTheRecipientsBefore) {
    // What a distribution before it left collected for its notice.
    playReports(1, QStringLiteral("bizua"), widthReport(QStringLiteral("80")), [](int) {
        reportsState().g_collected_mail_text = QStringLiteral("Sent from knisa-1\r\nSent to old@example.com");
    });
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(reportsState().g_collected_mail_text, QString());
}

TEST_F(ReportStream, OnlyTheReportOperationsAreTheStreams) {
    for (const char* op : {"ADD_IDX", "LOOP", "SHOW", "rohav", ""}) {
        QString OP = QString::fromLatin1(op), OBJ, OBJ_NUM, DATA;
        EXPECT_FALSE(nihul_dochot(OP, OBJ, OBJ_NUM, DATA)) << op;
    }
    EXPECT_EQ(frm_print::loaded(), nullptr) << "an operation that is not the stream's loads nothing";
}

// A report in run mode: three pages of Hebrew and numeric fields.
// Each packet of lines is followed by a message of the host's, whose
// acknowledgement must come alone: the lines themselves get none.
const QString kThreePages = QStringLiteral("record LOOP\n"
                                           "record ROHAV|80\n"
                                           "print דוח מכירות|0|20|1|5\n"
                                           "print 1250.75|1|10|1|40\n"
                                           "print page-one|0|10|2|5\n"
                                           "send\n") +
                            nothingMoreThenAnAcknowledgedMessage(QStringLiteral("page one")) +
                            QStringLiteral("record NEW_PAGE\n"
                                           "print לקוח|0|10|1|5\n"
                                           "print page-two|0|10|2|5\n"
                                           "record NEW_PAGE\n"
                                           "print 77|1|4|1|40\n"
                                           "print page-three|0|12|2|5\n"
                                           "send\n") +
                            nothingMoreThenAnAcknowledgedMessage(QStringLiteral("pages two and three")) +
                            QStringLiteral("record LOOP_EOF\nsend\nack\n") +
                            nothingMoreThenAnAcknowledgedMessage(QStringLiteral("the end"));

TEST_F(ReportStream, ARunModeReportIsBuiltPageByPageUnansweredAndEndsWithItsPageCount) {
    playReport(QStringLiteral("bizua"), kThreePages);
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(VORIREV::get().Toolbar_main->isHidden()) << "the first line put the main window into run mode";
    EXPECT_EQ(reportsState().g_doch_max_pages, 3);
    EXPECT_FALSE(preview()->vp->doc().docStarted()) << "the end ended the document";
    EXPECT_TRUE(preview()->Frame1->isHidden());
    // Each line reset the drawing settings to the report's defaults.
    const print::PageDocument& doc = preview()->vp->doc();
    EXPECT_EQ(doc.setting(64), 130);
    EXPECT_EQ(doc.setting(print::kSettingFillColor), 16777215);
    EXPECT_EQ(doc.setting(print::kSettingZoomStep), reportsState().g_preview_mode);
    EXPECT_FALSE(preview()->picBtn5->isEnabled());
    EXPECT_EQ(preview()->vp->navBar(), print::PrintPreview::NavBar::WithoutPrint)
        << "a station without the print dialog prints from the window's own button";
    EXPECT_FALSE(VORIREV::get().Status_Msg_text->text().contains(QStringLiteral("הדפס")))
        << "nothing is printed yet: " << VORIREV::get().Status_Msg_text->text().toStdString();

    const QString pdf = previewPdf();
    ASSERT_EQ(pdfPageCount(pdf), 3);
    // As the PDF reader reads them: a right-to-left line from its right.
    EXPECT_EQ(pdfWordTexts(pdf, 1), (QStringList{"1250.75", "דוח", "מכירות", "page-one"}));
    EXPECT_EQ(pdfWordTexts(pdf, 2), (QStringList{"לקוח", "page-two"}));
    EXPECT_EQ(pdfWordTexts(pdf, 3), (QStringList{"page-three", "77"}));
    EXPECT_EQ(reportFaults(), QStringList());
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();

    // Printed from the preview, two copies: the line says so then.
    const veltra::testing::FilePrinters printers{QStringList{QStringLiteral("Office Laser")}};
    ASSERT_TRUE(preview()->PrintTheReport(QStringLiteral("Office Laser"), 2, 0, 0));
    EXPECT_EQ(printers.jobs(QStringLiteral("Office Laser")).size(), 2);
    EXPECT_EQ(VORIREV::get().Status_Msg_text->text(), QStringLiteral("ההדפסה הסתיימה הודפסו 6 דפים"));
}

TEST_F(ReportStream, APausedReportWaitsForContinueSendsOneOkEachTimeAndKeepsEveryPage) {
    // The user presses continue once the host, its pause sent, has had the
    // acknowledgement of its next message alone and waits.
    int presses = 0;
    QStringList messages;
    QList<bool> offAfterPress;
    auto probe = [&] {
        frm_print* window = frm_print::loaded();
        if (!sim.holding() || !window || !window->picBtn5->isEnabled())
            return;
        ++presses;
        window->picBtn5->click();
        messages << VORIREV::get().Status_Msg_text->text();
        offAfterPress << !window->picBtn5->isEnabled();
        sim.proceed();
    };
    // The pause gets its OK from the press alone.
    const QString pause = QStringLiteral("record PAUSE_LOOP\nsend\n") +
                          nothingMoreThenAnAcknowledgedMessage(QStringLiteral("paused")) + QStringLiteral("hold\nack\n");
    playReport(QStringLiteral("bizua"),
               QStringLiteral("record LOOP\nrecord ROHAV|80\n"
                              "print part-one|0|10|1|5\n") +
                   pause + QStringLiteral("record NEW_PAGE\nprint part-two|0|10|1|5\n") + pause +
                   QStringLiteral("record NEW_PAGE\nprint part-three|0|10|1|5\n"
                                  "record NEW_PAGE\nprint part-three-b|0|12|1|5\n") +
                   loopEnd() + nothingMoreThenAnAcknowledgedMessage(QStringLiteral("the end")),
               {}, probe);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("אנא המתן, מתבצעת שליפת הנתונים לפלט")));
    // A press answers its pause once: the button is off until the next one.
    EXPECT_EQ(offAfterPress, QList<bool>({true, true}));
    ASSERT_NE(preview(), nullptr);
    EXPECT_FALSE(preview()->picBtn5->isEnabled());
    EXPECT_FALSE(reportsState().sw_doch_in_stream);
    EXPECT_EQ(reportsState().g_doch_max_pages, 4) << "each page counted once";
    const QString pdf = previewPdf();
    ASSERT_EQ(pdfPageCount(pdf), 4);
    EXPECT_EQ(pdfWordTexts(pdf, 1), QStringList{"part-one"});
    EXPECT_EQ(pdfWordTexts(pdf, 2), QStringList{"part-two"});
    EXPECT_EQ(pdfWordTexts(pdf, 3), QStringList{"part-three"});
    EXPECT_EQ(pdfWordTexts(pdf, 4), QStringList{"part-three-b"});
}

TEST_F(ReportStream, ASpecialPrintJoinsItsLoopsIntoOneDocumentAndEndsAtEPrint) {
    // Looked at while the host waits between the loops, the first loop's
    // end and the message after it handled.
    QSet<QString> modesBetweenLoops;
    auto probe = [&] {
        const SessionState& s = sessionState();
        if (!sim.holding())
            return;
        if (s.sw_sp_print && frm_print::loaded() && frm_print::loaded()->vp->PageCount() >= 1)
            modesBetweenLoops.insert(s.curr_mode);
        sim.proceed();
    };
    playReport(QStringLiteral("bizua"),
               QStringLiteral("record SP_PRINT\nsend\nack\n"
                              "record LOOP\nrecord ROHAV|80\nprint first-loop|0|10|1|5\nsend\n") +
                   loopEnd() + nothingMoreThenAnAcknowledgedMessage(QStringLiteral("first loop")) +
                   QStringLiteral("hold\n"
                                  "record LOOP\nrecord ROHAV|80\nprint second-loop|0|11|1|5\n"
                                  "record NEW_PAGE\nprint second-loop-b|0|13|1|5\nsend\n") +
                   loopEnd() + nothingMoreThenAnAcknowledgedMessage(QStringLiteral("second loop")) +
                   QStringLiteral("record E_PRINT\nsend\nack\n") +
                   nothingMoreThenAnAcknowledgedMessage(QStringLiteral("the end")),
               {}, probe);
    EXPECT_EQ(modesBetweenLoops, QSet<QString>{QStringLiteral("PRINT")}) << "the first LOOP_EOF keeps the loop's kind";
    EXPECT_EQ(sessionState().curr_mode, QString());
    EXPECT_FALSE(sessionState().sw_sp_print);
    ASSERT_NE(preview(), nullptr);
    EXPECT_FALSE(preview()->vp->doc().docStarted());
    const QString pdf = previewPdf();
    ASSERT_EQ(pdfPageCount(pdf), 3);
    EXPECT_EQ(pdfWordTexts(pdf, 1), QStringList{"first-loop"});
    EXPECT_EQ(pdfWordTexts(pdf, 2), QStringList{"second-loop"});
    EXPECT_EQ(pdfWordTexts(pdf, 3), QStringList{"second-loop-b"});
}

TEST_F(ReportStream, ATextReportsNewPageNeverTouchesThePreview) {
    // Looked at each time the host waits, its lines and the message after
    // them handled.
    int pagesSeen = 0;
    int pagesCounted = 0;
    bool previewSeen = false;
    auto probe = [&] {
        if (!sim.holding())
            return;
        pagesCounted = std::max<int>(pagesCounted, reportsState().g_doch_max_pages);
        if (frm_print* window = frm_print::loaded()) {
            previewSeen = true;
            pagesSeen = std::max(pagesSeen, window->vp->PageCount());
        }
        sim.proceed();
    };
    playReport(QStringLiteral("direct_text"),
               QStringLiteral("record LOOP\nrecord ROHAV|80\nprint line-one|0|10|1|5\nsend\n") +
                   nothingMoreThenAnAcknowledgedMessage(QStringLiteral("line one")) +
                   QStringLiteral("hold\nrecord NEW_PAGE\nprint line-two|0|10|1|5\nrecord NEW_PAGE\nsend\n") +
                   nothingMoreThenAnAcknowledgedMessage(QStringLiteral("line two")) + QStringLiteral("hold\n") +
                   loopEnd() + nothingMoreThenAnAcknowledgedMessage(QStringLiteral("the end")),
               {}, probe);
    EXPECT_TRUE(previewSeen) << "the report's start loads the preview window also for a text report";
    EXPECT_EQ(pagesSeen, 0);
    EXPECT_EQ(frm_print::loaded(), nullptr) << "the end unloads it";
    EXPECT_EQ(pagesCounted, 2) << "the text report counts its pages";
    EXPECT_EQ(reportsState().g_doch_max_pages, 0) << "unloading the preview resets the count";
    EXPECT_EQ(reportsState().g_doch_output, QString());
}

} // namespace
