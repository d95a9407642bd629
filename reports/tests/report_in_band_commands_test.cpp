// The commands the host writes into a report's fields, streamed from the
// stand-in host: printers by page (and the switch of a report printed out
// of sight), PDF requests and signing, recipients, pictures, links,
// attachments, keep-row-height, text output, and no command carried from
// one report into the next. Pages are read back from the PDF file.

#include "report_stream_test_support.h"

#include "mdl_arr_doch.h"
#include "station_settings.h"

#include "print/printer_registry.h"

#include <QDir>
#include <QImage>

using namespace veltra;
using veltra::testing::ReportStreamTest;
using veltra::testing::nothingMoreThenAnAcknowledgedMessage;
using veltra::testing::pdfPageCount;
using veltra::testing::pdfWordTexts;

namespace {

// Printers here are plain folders under the test's own folder, so what a test prints can be read
// back as PDF files. Tests of previews use the printer list in the shared report state instead.
class ReportInBandCommands : public ReportStreamTest {
protected:
    QString printers;

    void SetUp() override {
        ReportStreamTest::SetUp();
        printers = folders.path(QStringLiteral("printers"));
        // These are the names that count as installed. The streams also ask for a printer called
        // Nowhere, which must stay out of this list, as a test relies on its command being passed
        // over.
        for (const char* name : {"Office Laser", "P", "Q", "Tray B"})
            QDir().mkpath(printers + QLatin1Char('/') + QLatin1String(name));
        print::setFilePrintersFolder(printers);
    }
    void TearDown() override {
        // The folder setting belongs to the print library, not to the fixture, so it is taken back
        // here, before the base fixture ends; otherwise it would outlast the test.
        print::setFilePrintersFolder(QString());
        ReportStreamTest::TearDown();
    }

    QStringList jobsOf(const QString& printer) const { return printerJobs(printers, printer); }

    // Turns the shared state's list into plain pairs of first page and printer name. The result is
    // a copy, so it still shows a finished report's printers after the next report has reset the
    // list.
    static QList<std::pair<int, QString>> printerList() {
        QList<std::pair<int, QString>> list;
        for (const doch_printer& p : reportsState().arr_doch_printers)
            list.append({p.from_page, p.printer_name});
        return list;
    }
};

// A report whose fields arrive apart from its end: the host sends the end
// once the client has acknowledged a message after the fields (the fields
// themselves get no answer) and, held, once the test lets it go on.
QString reportWithPause(const QString& body, bool held = false) {
    // The body must end each of its lines with a line break, since the send follows directly. With
    // `held`, the caller has to give the player a probe that calls proceed, or the stream stays at
    // the hold.
    return QStringLiteral("record LOOP\nrecord ROHAV|80\n") + body + QStringLiteral("send\n") +
           nothingMoreThenAnAcknowledgedMessage(QStringLiteral("fields sent")) +
           (held ? QStringLiteral("hold\n") : QString()) + ReportStreamTest::loopEnd();
}

// A print line gives text, type, width, row and column. A command takes two such lines: its name
// first, then its argument as the next field, at whatever place that stands.
TEST_F(ReportInBandCommands, APrinterCommandNamesThePrinterFromItsPageOnAndTheStationPrinterStandsIn) {
    using List = QList<std::pair<int, QString>>;
    List after[3];
    QString printerAfter[3];
    QStringList pages[3];
    // Takes a finished report's results out of the shared state and the preview before the next
    // report replaces them. Each page's words become one string, so a page with nothing on it
    // shows as an empty string and keeps its place in the list.
    auto done = [&](int i) {
        after[i] = printerList();
        printerAfter[i] = reportsState().g_doch_printer;
        const QString pdf = previewPdf();
        for (int p = 1; p <= pdfPageCount(pdf); ++p)
            pages[i] << pdfWordTexts(pdf, p).join(QLatin1Char(' '));
    };
    const QString steps =
        // Report 0: an uninstalled printer on page 2, P on page 3, P again
        // on page 5.
        report80(QStringLiteral("print a1|0|10|1|5\n"
                              "record NEW_PAGE\nprint #KOV_PRINTER:|0|10|1|5\nprint Nowhere|0|10|1|20\n"
                              "record NEW_PAGE\nprint #KOV_PRINTER:|0|10|1|5\nprint P|0|10|1|20\n"
                              "record NEW_PAGE\nprint a4|0|10|1|5\n"
                              "record NEW_PAGE\nprint #KOV_PRINTER:|0|10|1|5\nprint P|0|10|1|20\nprint a5|0|10|2|5\n")) +
        nextReport() +
        // Report 1: Q on page 1, then an empty argument.
        report80(QStringLiteral("print b1|0|10|1|5\nprint #KOV_PRINTER:|0|10|2|5\nprint Q|0|10|2|20\n"
                              "print after-q|0|10|3|5\n"
                              "print #KOV_PRINTER:|0|10|4|5\nprint |0|10|4|20\nprint after-empty|0|10|5|5\n")) +
        nextReport() +
        // Report 2: an empty argument on a station without a report
        // printer cancels the command.
        report80(QStringLiteral("print #KOV_PRINTER:|0|10|1|5\nprint |0|10|1|20\nprint c2|0|10|2|5\n"));
    // The player calls this before report `next` starts, so what is read here belongs to report
    // `next - 1`. The reading has to come before the reset below, which would wipe the list.
    playReports(3, QStringLiteral("bizua"), steps, [&](int next) {
        if (next > 0)
            done(next - 1);
        // Each report starts from the station's printer.
        if (next == 2)
            stationSettings().g_printer_name.clear();
        // Comes after the station's printer may have been cleared, because the list's first entry
        // takes its name from there: report 2 is to start, and end, with an empty name from page
        // 1.
        reset_arr_doch_printers();
    });
    // No further report follows to trigger the callback, so the last one is read here.
    done(2);
    // Traced: Nowhere is not installed, so page 2 adds nothing; P opens an entry at page 3; on
    // page 5 P is already the printer in force, so no third entry appears.
    EXPECT_EQ(after[0], (List{{1, "Office Laser"}, {3, "P"}}));
    EXPECT_EQ(printerAfter[0], QStringLiteral("P"));
    // Pages 2 and 3 carried just a command and its argument, hence the two empty strings between
    // a1 and a4.
    EXPECT_EQ(pages[0], (QStringList{"a1", "", "", "a4", "a5"})) << "commands and their arguments draw nothing";
    // A printer named on page 1 starts at the same page as the first entry, so it replaces that
    // entry's name. The list keeps one entry however often page 1 changes its printer.
    EXPECT_EQ(after[1], (List{{1, "Office Laser"}})) << "Q rewrote entry 0, the empty argument named the station's";
    EXPECT_EQ(printerAfter[1], QStringLiteral("Office Laser"));
    EXPECT_EQ(pages[1], (QStringList{"b1 after-q after-empty"}));
    EXPECT_EQ(after[2], (List{{1, ""}}));
    EXPECT_EQ(printerAfter[2], QString());
    EXPECT_EQ(pages[2], (QStringList{"c2"})) << "the field after the cancelled command is drawn";
    EXPECT_EQ(reportsState().g_kov, QString());
    EXPECT_EQ(reportFaults(), QStringList());
}

// In a direct print a change of printer sends the pages gathered so far to the old printer and
// begins a fresh document. Both halves are checked: the fresh document through the window while
// the report is still open, the sent pages through the old printer's job files.
TEST_F(ReportInBandCommands, InADirectPrintReportTheNewPrinterStartsANewDocumentAfterPrintingThePagesSoFar) {
    QString device;
    int pagesSeen = 0;
    // Looked at while the host holds the report's end back.
    auto probe = [&] {
        // The probe is called again and again while the reports play. Only at a hold are the
        // fields known to be handled and the end not yet sent, so other calls are ignored.
        if (!sim.holding())
            return;
        if (frm_print* window = frm_print::loaded()) {
            device = window->vp->Device();
            pagesSeen = window->vp->PageCount();
        }
        // Stands outside the window check on purpose: the host must be released even if no window
        // is loaded, or the report would never end.
        sim.proceed();
    };
    // Two places for the switch: in the first report on a page just begun, with a field after it;
    // in the second in the middle of page 1, with nothing after it.
    const QString steps =
        reportWithPause(QStringLiteral("print first-page|0|10|1|5\nrecord NEW_PAGE\n"
                                       "print #KOV_PRINTER:|0|10|1|5\nprint Tray B|0|10|1|20\n"
                                       "print on-b|0|10|2|5\n"),
                        true) +
        nextReport() +
        reportWithPause(QStringLiteral("print page-one|0|10|1|5\nprint #KOV_PRINTER:|0|10|2|5\n"
                                       "print Tray B|0|10|2|20\n"),
                        true);
    std::vector<QString> devices;
    std::vector<int> pageCounts;
    playReports(2, QStringLiteral("direct_print"), steps,
                [&](int next) {
                    // The probe overwrites both values at each hold, so the finished report's are
                    // put away before the next one starts. The last report's are added after the
                    // playing ends.
                    if (next > 0) {
                        devices.push_back(device);
                        pageCounts.push_back(pagesSeen);
                    }
                },
                {}, probe);
    devices.push_back(device);
    pageCounts.push_back(pagesSeen);
    EXPECT_EQ(devices, (std::vector<QString>{"Tray B", "Tray B"}));
    // The new document holds what came after the switch: the printer's
    // emptied argument box (and "on-b") on its first page.
    EXPECT_EQ(pageCounts, (std::vector<int>{1, 1}));
    const QStringList old = jobsOf(QStringLiteral("Office Laser"));
    // One job for each report. The indexes below need both to be there, so the test stops here
    // otherwise.
    ASSERT_EQ(old.size(), 2);
    // The new page had already been opened when the switch arrived, so two pages existed at that
    // moment, yet only the one with content goes to the old printer.
    EXPECT_EQ(pdfPageCount(old[0]), 1) << "the page just begun is not sent as a blank sheet";
    EXPECT_EQ(pdfWordTexts(old[0], 1), QStringList{"first-page"});
    // Here the switch came after text on page 1, so that same page is printed on the old printer
    // and the new document starts again at its own page 1.
    EXPECT_EQ(pdfPageCount(old[1]), 1);
    EXPECT_EQ(pdfWordTexts(old[1], 1), QStringList{"page-one"});
    EXPECT_EQ(reportFaults(), QStringList());
}

// The stream's five pages become two documents, so the fourth page must show as 1 of 2 and not as
// 4 of 5. The page count can only be filled in per document, once its last page is known.
TEST_F(ReportInBandCommands, EachPrintersDocumentOfADirectPrintIsNumberedOnItsOwnPagesOnly) {
    // Three numbered pages on the station's printer, then two on Tray B.
    const auto page = [](int n, bool first = false) {
        // A report already stands on page 1 when its first field arrives, so the first body goes
        // without NEW_PAGE; with it, the numbering would start one page late.
        return (first ? QString() : QStringLiteral("record NEW_PAGE\n")) +
               QStringLiteral("print body%1|0|10|1|5\nprint #KOV_PAGE:|0|5|2|30\nprint #KOV_PAGES:|0|5|2|40\n")
                   .arg(n);
    };
    // Page 4 is written out by hand because the printer command has to stand between its NEW_PAGE
    // and its body. After the body, body4 would go out with the station printer's pages.
    const QString steps = reportWithPause(page(1, true) + page(2) + page(3) +
                                          QStringLiteral("record NEW_PAGE\nprint #KOV_PRINTER:|0|10|1|50\n"
                                                         "print Tray B|0|10|1|60\n") +
                                          QStringLiteral("print body4|0|10|1|5\nprint #KOV_PAGE:|0|5|2|30\n"
                                                         "print #KOV_PAGES:|0|5|2|40\n") +
                                          page(5));
    playReport(QStringLiteral("direct_print"), steps);
    // Each printed page: its body, its number within its printer's
    // document, that document's page count.
    const auto pagesOf = [&](const QString& printer) {
        QStringList pages;
        // Strings the pages of all the printer's jobs together, so a document wrongly split in two
        // would not show in this list; the job count is checked separately below.
        for (const QString& job : jobsOf(printer))
            for (int p = 1; p <= pdfPageCount(job); ++p) {
                QStringList words = pdfWordTexts(job, p);
                // Sorting frees the check from the order in which words are read out of the PDF.
                // Digits sort before letters and a page's number is not above its count, so the
                // result reads number, count, body: "1 3 body1".
                words.sort();
                pages << words.join(QLatin1Char(' '));
            }
        return pages;
    };
    EXPECT_EQ(pagesOf(QStringLiteral("Office Laser")), (QStringList{"1 3 body1", "2 3 body2", "3 3 body3"}));
    EXPECT_EQ(pagesOf(QStringLiteral("Tray B")), (QStringList{"1 2 body4", "2 2 body5"}));
    EXPECT_EQ(jobsOf(QStringLiteral("Office Laser")).size(), 1) << "the pages before the switch are one document";
    EXPECT_EQ(reportFaults(), QStringList());
}

// A save request opens a range at its page and keeps the signing state of that moment. A later
// signing command does not reach back to it, which is why the first request stays signed although
// two more signing commands follow.
TEST_F(ReportInBandCommands, PdfRequestsCoverTheirPagesAndCarryTheSigningAsItStood) {
    // Four backslashes in this literal are two in the stream, where a backslash is itself written
    // doubled, and one in the file name that arrives.
    const QString steps = report80(QStringLiteral(
        "print #TOV_SIGN_PDF:|0|10|1|5\nprint Yes |0|10|1|20\n"
        "print #KOV_SAVE_PDF:|0|10|2|5\nprint C:\\\\out\\\\a.pdf|0|10|2|20\n"
        "print #TOV_SIGN_PDF:|0|10|3|5\nprint |0|10|3|20\nprint kept|0|10|4|5\n"
        "record NEW_PAGE\nprint p2|0|10|1|5\nrecord NEW_PAGE\nprint p3|0|10|1|5\n"
        "record NEW_PAGE\nprint #TOV_SIGN_PDF:|0|10|1|5\nprint no|0|10|1|20\n"
        "print #KOV_SAVE_PDF:|0|10|2|5\nprint b.pdf|0|10|2|20\n"
        "record NEW_PAGE\nprint p5|0|10|1|5\nrecord NEW_PAGE\nprint p6|0|10|1|5\n"));
    playReport(QStringLiteral("bizua"), steps);
    const ReportsState& r = reportsState();
    ASSERT_EQ(r.num_save_pdf, 2);
    // Entries are used from index 1, so two requests make an array of three. Both sizes are
    // asserted first, as the indexing below depends on them.
    ASSERT_EQ(r.arr_save_pdf.size(), 3);
    EXPECT_EQ(r.arr_save_pdf[1].file_name, QStringLiteral("C:\\out\\a.pdf")) << "a host's path keeps its form";
    EXPECT_EQ(r.arr_save_pdf[1].from_page, 1);
    // The second request, on page 4, closes the first range at the page before it: 4 - 1 = 3.
    EXPECT_EQ(r.arr_save_pdf[1].to_page, 3);
    EXPECT_TRUE(r.arr_save_pdf[1].sw_sign);
    // A bare file name is placed in the temporary folder, unlike the full path of the first
    // request.
    EXPECT_EQ(r.arr_save_pdf[2].file_name, folders.temp() + QStringLiteral("b.pdf"));
    EXPECT_EQ(r.arr_save_pdf[2].from_page, 4);
    EXPECT_EQ(r.arr_save_pdf[2].to_page, 6) << "the end of the stream closes the last range";
    EXPECT_FALSE(r.arr_save_pdf[2].sw_sign);
    const QString pdf = previewPdf();
    EXPECT_EQ(pdfWordTexts(pdf, 1), QStringList{"kept"}) << "the empty argument was no field to draw";
    // Page 4 held nothing but two commands with their arguments, and none of these may leave a
    // word on it.
    EXPECT_EQ(pdfWordTexts(pdf, 4), QStringList());
    EXPECT_EQ(reportFaults(), QStringList());
}

// The word is taken with its trailing blank and in capitals as well, and in Hebrew; a bare 1 does
// not count as yes.
TEST_F(ReportInBandCommands, TheSigningWordTurnsSigningOnOrOff) {
    const struct {
        const char* word;
        bool on;
    } cases[] = {{"Yes ", true}, {"כן", true}, {"TRUE", true}, {"y", true}, {"no", false}, {"1", false}};
    QString body;
    // Each word is followed by a save request, which records the signing state as that word left
    // it. All pairs share one report, so "no" has to switch off what "y" before it turned on. The
    // number gives both the row and the file name.
    for (int i = 0; i < int(std::size(cases)); ++i)
        body += QStringLiteral("print #TOV_SIGN_PDF:|0|10|%1|5\nprint %2|0|10|%1|20\n"
                               "print #KOV_SAVE_PDF:|0|10|%1|30\nprint f%1.pdf|0|10|%1|40\n")
                    .arg(i + 1)
                    .arg(QString::fromUtf8(cases[i].word));
    playReport(QStringLiteral("bizua"), report80(body));
    const ReportsState& r = reportsState();
    ASSERT_EQ(r.num_save_pdf, int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(r.arr_save_pdf[i + 1].sw_sign, cases[i].on) << cases[i].word;
}

// An ordinary recipient command takes one field, the address; one beginning with save_ takes two,
// the address and then a file name. Each recipient has a page of its own, so each range is a
// single page.
TEST_F(ReportInBandCommands, RecipientsTakeTheirKindFromTheAddressAndASavingOneTheNextFieldsFileName) {
    const QString steps = report80(QStringLiteral(
        "print email to:|0|5|1|5\nprint 12 345-678|0|12|1|12\n"
        "record NEW_PAGE\nprint eng email to:|0|5|1|5\nprint clerk@example.com|0|20|1|12\n"
        "record NEW_PAGE\nprint email to:|0|5|1|5\nprint |0|10|1|12\nprint after|0|10|2|5\n"
        "record NEW_PAGE\nprint save_email to:|0|5|1|5\nprint boss@example.com|0|20|1|12\n"
        "print keep.pdf|0|10|1|40\n"
        "record NEW_PAGE\nprint save_eng email to:|0|5|1|5\nprint 03-555|0|10|1|12\nprint |0|10|1|40\n"
        "print last|0|10|2|5\n"));
    playReport(QStringLiteral("bizua"), steps);
    const ReportsState& r = reportsState();
    ASSERT_EQ(r.g_num_email_pdf, 5);
    const struct {
        int kind;
        const char* address;
        bool save;
        QString file;
    } expected[] = {
        {2, "12 345-678", false, folders.temp() + QStringLiteral("Veltra_email_1.pdf")},
        {1, "clerk@example.com", false, folders.temp() + QStringLiteral("Veltra_email_2.pdf")},
        {3, "", false, folders.temp() + QStringLiteral("Veltra_email_3.pdf")},
        {1, "boss@example.com", true, folders.temp() + QStringLiteral("keep.pdf")},
        {2, "03-555", true, QString()},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The list counts from 1, the table of expected values from 0.
        const email_pdf_rec& e = r.arr_email_pdf[i + 1];
        EXPECT_EQ(e.send_kind, expected[i].kind);
        EXPECT_EQ(e.address, QString::fromUtf8(expected[i].address));
        EXPECT_EQ(e.sw_save, expected[i].save);
        EXPECT_EQ(e.file_name, expected[i].file);
        // Recipient i + 1 stands on page i + 1. The next recipient closes the range before it, and
        // the report's end closes the fifth.
        EXPECT_EQ(e.from_page, i + 1);
        EXPECT_EQ(e.to_page, i + 1);
    }
    // The last command's empty file name must still count as its second argument. Were it skipped,
    // the command would stay pending and take "last" as the name instead of leaving it to be
    // drawn.
    EXPECT_EQ(r.g_kov, QString());
    const QString pdf = previewPdf();
    // The command's own text is replaced by "To:", while the address, unlike other commands'
    // arguments, is drawn as well.
    EXPECT_EQ(pdfWordTexts(pdf, 1), (QStringList{"To:", "12", "345-678"}));
    EXPECT_EQ(pdfWordTexts(pdf, 2), (QStringList{"To:", "clerk@example.com"}));
    EXPECT_EQ(pdfWordTexts(pdf, 3), (QStringList{"To:", "after"}));
    EXPECT_EQ(pdfWordTexts(pdf, 4), (QStringList{"To:", "boss@example.com"})) << "the file name is not drawn";
    QStringList lastPage = pdfWordTexts(pdf, 5);
    // Sorted so that the order in the PDF does not matter; capitals sort before small letters,
    // which puts "To:" ahead of "last".
    lastPage.sort();
    EXPECT_EQ(lastPage, (QStringList{"03-555", "To:", "last"}));
    EXPECT_EQ(reportFaults(), QStringList());
}

// The first report ends with a save command still waiting for its file name. Were that carried
// over, Title-Two would be swallowed as the name: one save request would be counted and the page
// would be empty.
TEST_F(ReportInBandCommands, ACommandLeftPendingAtAReportsEndTakesNothingOfTheNext) {
    const QString steps = report80(QStringLiteral("print first|0|10|1|5\nprint #KOV_SAVE_PDF:|0|10|2|5\n")) +
                          nextReport() + report80(QStringLiteral("print Title-Two|0|10|1|5\n"));
    playReports(2, QStringLiteral("bizua"), steps);
    EXPECT_EQ(reportsState().num_save_pdf, 0);
    EXPECT_EQ(reportsState().g_kov, QString());
    EXPECT_EQ(pdfWordTexts(previewPdf(), 1), QStringList{"Title-Two"});
}

} // namespace

namespace {

// These tests read the preview's page model as well as its PDF, because places, colours and link
// areas are to be compared, not just words.
class ReportPicturesAndSwitches : public ReportStreamTest {
protected:
    // A 100-pixel square picture stored at 96 dots per inch.
    void writePicture(const QString& name) const {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // 96 dots an inch is 96 / 0.0254 = 3779.5 dots a metre, rounded to 3780. Setting it fixes
        // the picture's size on the page: 100 pixels are about 1500 twips.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        ASSERT_TRUE(image.save(folders.temp() + name, "BMP"));
    }

    // Gives copies in the order drawn, so a picture's index follows the order of the stream's
    // commands, with no gap for a picture that was not found.
    static std::vector<print::PictureItem> pagePictures(int page) {
        std::vector<print::PictureItem> pictures;
        for (const print::PageItem& item : frm_print::loaded()->vp->doc().page(page).items)
            if (const auto* picture = std::get_if<print::PictureItem>(&item))
                pictures.push_back(*picture);
        return pictures;
    }
    // Finds the first run with exactly this text, or null. The pointer leads into the caller's
    // vector, so that vector must be kept in a variable for as long as the run is used; passing a
    // temporary would leave it dangling.
    static const print::TextRun* run(const std::vector<print::TextRun>& runs, const QString& text) {
        for (const print::TextRun& r : runs)
            if (r.text == text)
                return &r;
        return nullptr;
    }
};

TEST_F(ReportPicturesAndSwitches, PicturesStandAtTheirPlacesAndAMissingOneLeavesItsName) {
    writePicture(QStringLiteral("pic.bmp"));
    writePicture(QStringLiteral("logo.bmp "));
    writePicture(QStringLiteral("logo.bmp"));
    // The field "ref" is given column 30, the same as the argument of the first picture, so that
    // its left edge can serve as the measure for the picture's. The number after a bottom logo's
    // file name raises it by that many line pitches.
    playReport(QStringLiteral("bizua"),
               ReportStreamTest::report80(QStringLiteral(
                   "print #KOV_PIC:|0|5|1|5\nprint pic.bmp|0|10|1|30\nprint ref|0|5|2|30\n"
                   "print #KOV_LOGO:|0|5|3|5\nprint nosuch.bmp|0|12|3|30\n"
                   "print #KOV_LOGO_BOTTOM:|0|5|4|5\nprint logo.bmp 3|0|12|4|30\n"
                   "record NEW_PAGE\nprint #KOV_LOGO_BOTTOM:|0|5|1|5\nprint logo.bmp|0|12|1|30\n")));
    ASSERT_NE(preview(), nullptr);
    const std::vector<print::PictureItem> first = pagePictures(1);
    // Of the page's three picture commands the one naming nosuch.bmp gives no picture, so index 1
    // is the bottom logo.
    ASSERT_EQ(first.size(), 2u);
    const auto firstTexts = pageTexts(1);
    const print::TextRun* ref = run(firstTexts, QStringLiteral("ref"));
    ASSERT_NE(ref, nullptr);
    EXPECT_DOUBLE_EQ(first[0].rect.left(), ref->origin.x()) << "at the argument's column";
    EXPECT_DOUBLE_EQ(first[0].rect.top(), 358) << "on the line's top";
    EXPECT_EQ(first[1].rect.topLeft(), QPointF(5197, 16063)) << "three line pitches above the bottom";
    const std::vector<print::PictureItem> second = pagePictures(2);
    ASSERT_EQ(second.size(), 1u);
    // The same logo without a number stands lower, at 16580 against 16063, and at the same left
    // edge.
    EXPECT_EQ(second[0].rect.topLeft(), QPointF(5197, 16580));
    const QString pdf = previewPdf();
    // Only the file that was not found leaves its name as text; a picture that is drawn leaves
    // none, so page 2 has no words.
    EXPECT_EQ(pdfWordTexts(pdf, 1), (QStringList{"ref", "nosuch.bmp"}));
    EXPECT_EQ(pdfWordTexts(pdf, 2), QStringList());
    EXPECT_EQ(reportFaults(), QStringList());
}

TEST_F(ReportPicturesAndSwitches, ALinkIsUnderlinedBlueAndTaggedAndAMissingAttachmentDrawsNothing) {
    playReport(QStringLiteral("bizua"),
               ReportStreamTest::report80(QStringLiteral(
                   "print #KOV_LINK_FILE:|0|5|1|5\nprint C:\\\\docs\\\\a.txt|0|20|1|20\n"
                   "print plain|0|10|2|5\nprint red|0|10|3|5|255\n"
                   "print #KOV_ATTACH_FILE:|0|5|4|5\nprint missing.rtf|0|20|4|20\nprint below|0|10|5|5\n")));
    ASSERT_NE(preview(), nullptr);
    const print::Page& page = preview()->vp->doc().page(1);
    ASSERT_EQ(page.links.size(), 1u);
    // The tag carries the kind of link before the bar and the full path after it.
    EXPECT_EQ(page.links[0].tag, QStringLiteral("FL|C:\\docs\\a.txt"));
    const std::vector<print::TextRun> runs = pageTexts(1);
    const print::TextRun* link = run(runs, QStringLiteral("C:\\docs\\a.txt"));
    const print::TextRun* plain = run(runs, QStringLiteral("plain"));
    const print::TextRun* red = run(runs, QStringLiteral("red"));
    // All three pointers are followed below, so a run that was not found has to end the test here.
    ASSERT_TRUE(link && plain && red);
    // Colours keep red in the lowest byte: 255 is red, and 16711680, which is 255 times 65536, is
    // blue.
    EXPECT_EQ(link->color, 16711680u);
    EXPECT_TRUE(preview()->vp->doc().runFont(*link).underline());
    // Subtracting (-1, 1) gives a point one unit right of the text's start and one above its
    // baseline, so the check falls within the letters and not on the area's edge.
    EXPECT_TRUE(page.links[0].rect.contains(link->origin - QPointF(-1, 1)));
    // Each line of the stream sets the report's default colour again.
    EXPECT_EQ(plain->color, 0u);
    EXPECT_FALSE(preview()->vp->doc().runFont(*plain).underline());
    EXPECT_FALSE(page.links[0].rect.intersects(QRectF(plain->origin, QSizeF(plain->width, 1))));
    EXPECT_EQ(red->color, 255u);
    // A missing attachment does not even leave its name, unlike a missing picture.
    EXPECT_EQ(run(runs, QStringLiteral("missing.rtf")), nullptr);
    const print::TextRun* below = run(runs, QStringLiteral("below"));
    ASSERT_NE(below, nullptr);
    // "plain" is on row 2 and "below" on row 5, so three row pitches of 258 lie between them, with
    // the attachment's row counted as usual.
    EXPECT_NEAR(below->origin.y() - plain->origin.y(), 3 * 258, 1) << "the missing file left the line's place";
    EXPECT_EQ(reportFaults(), QStringList());
}

// Each report first turns the switch on with a 1 and then runs its case. A word that is no number
// leaves it on, 0 and 2 turn it off, and so does a new page.
TEST_F(ReportPicturesAndSwitches, KeepRowHeightFollowsItsNumberAndEndsWithThePage) {
    const struct {
        const char* then;
        bool on;
    } cases[] = {{"", true},
                 {"print #KOV_KEEP_ROW_HEIGHT:|0|5|2|5\nprint word|0|5|2|20\n", true},
                 {"print #KOV_KEEP_ROW_HEIGHT:|0|5|2|5\nprint 0|0|5|2|20\n", false},
                 {"print #KOV_KEEP_ROW_HEIGHT:|0|5|2|5\nprint 2|0|5|2|20\n", false},
                 {"record NEW_PAGE\n", false}};
    const int count = int(std::size(cases));
    QString steps;
    // The separator goes between reports only, so none follows the last.
    for (int i = 0; i < count; ++i)
        steps += ReportStreamTest::report80(QStringLiteral("print #KOV_KEEP_ROW_HEIGHT:|0|5|1|5\nprint 1|0|5|1|20\n") +
                                            QString::fromUtf8(cases[i].then)) +
                 (i + 1 < count ? nextReport() : QString());
    auto check = [&](int i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reportsState().sw_keep_row_height, cases[i].on);
        // Turned on, the bottom started afresh at -1; the emptied argument's
        // box, measured, then set it below itself.
        if (i == 0)
            EXPECT_GT(reportsState().g_doch_row_bottom, 358);
    };
    playReports(count, QStringLiteral("bizua"), steps, [&](int next) {
        if (next > 0)
            check(next - 1);
    });
    check(count - 1);
    EXPECT_EQ(reportFaults(), QStringList());
}

// This command takes no argument: its own text is replaced by the words shown, and the next field
// is drawn normally. In a preview the report does not turn into text.
TEST_F(ReportPicturesAndSwitches, TheTextSwitchShowsItsWordsInAPreviewAndTurnsADirectPrintIntoText) {
    playReport(QStringLiteral("bizua"),
               ReportStreamTest::report80(QStringLiteral("print #KOV_SAVE_TXT:|0|20|1|5\nprint after|0|10|2|5\n")));
    EXPECT_EQ(pdfWordTexts(previewPdf(), 1), (QStringList{"format", "to", "txt", "file:", "after"}));
    EXPECT_EQ(reportsState().g_kov, QString());
}

TEST_F(ReportPicturesAndSwitches, ADirectPrintReportGoesOnAsTextAfterTheTextSwitchAndTheTextFileIsKeptAsNamed) {
    // The station's printer, which prints each text file.
    const veltra::testing::FilePrinters printers{QStringList{QStringLiteral("Office Laser")}};
    QStringList outputs;
    QStringList files;
    // Looked at each time the host holds.
    auto probe = [&] {
        if (!sim.holding())
            return;
        const ReportsState& r = reportsState();
        // Records a state only when the output kind has changed since the last record. Each report
        // is held twice, once before the switch and once after, so three reports give six records.
        if (frm_print::loaded() && (outputs.isEmpty() || outputs.last() != r.g_doch_output)) {
            outputs << r.g_doch_output;
            // Added together with the output, so that the two lists can be read side by side by
            // index.
            files << r.g_doch_text_file;
        }
        // Reached at each hold, also when there was nothing new to record; otherwise the stream
        // would stand still.
        sim.proceed();
    };
    // The report's first line, the switch and the rest, and the end, each
    // sent once the client has handled what came before.
    auto paused = [](const QString& body) {
        return QStringLiteral("record LOOP\nrecord ROHAV|80\nprint one|0|10|1|5\nsend\n") +
               nothingMoreThenAnAcknowledgedMessage(QStringLiteral("line one")) + QStringLiteral("hold\n") + body +
               QStringLiteral("send\n") + nothingMoreThenAnAcknowledgedMessage(QStringLiteral("the switch")) +
               QStringLiteral("hold\n") + ReportStreamTest::loopEnd();
    };
    // Three forms of the switch: one that takes no name, so "two" remains a field, then one whose
    // next field is a full path, then the same with a bare file name.
    const QString steps =
        paused(QStringLiteral("print #KOV_SAVE_TXT:|0|20|2|5\nprint two|0|10|3|5\n")) + nextReport() +
        paused(QStringLiteral("print #TOV_SAVE_TEXT:|0|5|2|5\nprint C:\\\\out\\\\t.txt|0|20|2|20\n")) +
        nextReport() + paused(QStringLiteral("print #TOV_SAVE_TEXT:|0|5|2|5\nprint t.txt|0|20|2|20\n"));
    playReports(3, QStringLiteral("direct_print"), steps, {}, {}, probe);
    // Each report starts again as a direct print, though the one before it ended as text.
    EXPECT_EQ(outputs, (QStringList{"direct_print", "direct_text", "direct_print", "direct_text", "direct_print",
                                    "direct_text"}));
    // The name is empty at the start of each report, so the second report's path does not reach
    // the third. The full path is kept as given, and the bare name is put in the temporary folder.
    EXPECT_EQ(files, (QStringList{"", "", "", "C:\\out\\t.txt", "", folders.temp() + "t.txt"}));
    EXPECT_EQ(reportFaults(), QStringList());
}

} // namespace
