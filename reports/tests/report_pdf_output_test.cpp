// PDF files of the report and its distribution: the file named by the
// caller (its folder, or the temporary folder), page ranges, the version
// readers, output folders and leftovers; the save requests and recipients
// of a report streamed from the stand-in host, mailed to a local SMTP sink,
// faxed through the fax spool and printed on a file printer when they
// cannot be served. PDF files are read back with poppler.

#include "delivery_test_support.h"

#include "FaxModule.h"
#include "PdfModule.h"
#include "VORIREV.h"
#include "WaitModule.h"
#include "foundation_state.h"
#include "report_delivery.h"
#include "session_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "message_box/input_box.h"
#include "office/desktop_opener.h"
#include "profile/profile_file.h"
#include "registry/registry_store.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

using namespace veltra;
using veltra::testing::DeliveryTest;
using veltra::testing::SmtpSink;
using veltra::testing::pdfPageCount;
using veltra::testing::pdfWordTexts;
using veltra::testing::launchRecorderProgram;

namespace {

// Checks where the pages of a preview end up when they are saved, mailed, faxed or printed.
// PdfOutput, DistributionFallbacks and FaxDelivery mostly build a preview with previewOfPages and
// call the output functions directly. Distribution and the fixtures derived from it stream a
// report as "direct_email" and let the end of the stream start the delivery. Settings are global,
// so each test fills stationSettings() before the delivery that reads them. Results are read back
// from the temporary folder, the SMTP sink, the fax command's launch record or spool folder, and
// the jobs of the printer "Office Laser".
class PdfOutput : public DeliveryTest {};

TEST_F(PdfOutput, TheFileTakesTheNamesBaseInItsFolderOrTheTemporaryFolderWithThePagesAsked) {
    frm_print* window = previewOfPages(3);
    // A path on drive C: is kept under the temporary folder here, so this makes C:\out exist for
    // the conversions below.
    QDir().mkpath(folders.temp() + QStringLiteral("out"));

    // The name is cut at the first dot of its last part, not at the extension: sales.2024.xls
    // becomes sales.pdf. The caller's string is rewritten to the name really used. A page range of
    // 0 to 0 takes the whole document.
    QString name = QStringLiteral("C:\\out\\sales.2024.xls");
    ASSERT_TRUE(ConvertToPdf(*window->vp, name, false, false, false, 0, 0));
    EXPECT_EQ(name, QStringLiteral("C:\\out\\sales.pdf"));
    EXPECT_EQ(pdfPages(folders.temp() + QStringLiteral("out/sales.pdf")),
              (QStringList{"page1", "page2", "page3"}));

    name = QStringLiteral("C:\\out\\range.pdf");
    // Both ends of the range belong to it, so 2 to 3 gives two pages.
    ASSERT_TRUE(ConvertToPdf(*window->vp, name, false, false, false, 2, 3));
    EXPECT_EQ(pdfPages(folders.temp() + QStringLiteral("out/range.pdf")), (QStringList{"page2", "page3"}));

    // C:\nowhere was not made. The file then goes to the temporary folder, name is changed to
    // point there, and the error document still gets a line. A caller must therefore use the
    // returned name, not the one it passed in.
    name = QStringLiteral("C:\\nowhere\\ledger.final.pdf");
    EXPECT_TRUE(ConvertToPdf(*window->vp, name, false, false, false, 0, 0)) << "a missing folder is no failure";
    EXPECT_EQ(folders::toNativePath(name), folders.temp() + QStringLiteral("ledger.pdf"));
    EXPECT_EQ(pdfPageCount(folders.temp() + QStringLiteral("ledger.pdf")), 3);
    EXPECT_TRUE(errorDocument().contains(QStringLiteral("Directory doesn't exists->C:\\nowhere at ConvertToPdf function")));

    // With no folder part at all the conversion fails, unlike the case above, and leaves a line in
    // the error document.
    name = QStringLiteral("no-separator.pdf");
    EXPECT_FALSE(ConvertToPdf(*window->vp, name, false, false, false, 0, 0));
    EXPECT_TRUE(errorDocument().contains(QStringLiteral(" at ConvertToPdf function")));
}

TEST_F(PdfOutput, TheMakingLineNamesTheFileInReadingOrderAndGoesOnceItIsMade) {
    frm_print* window = previewOfPages(2);
    VORIREV& main = VORIREV::get();
    main.show();
    // Global state, like sw_rtl below, which is set for each direction and put back at the end.
    foundationState().sw_status_bar_visible = true;
    QDir().mkpath(folders.temp() + QStringLiteral("out"));
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        foundationState().sw_rtl = rtl;
        // The line as the user reads it while the made file is opened.
        QString whileMade;
        // The third argument of ConvertToPdf is true here, so the made file is opened, and this
        // opener runs in place of the desktop. It is the one moment at which the line can be read
        // while ConvertToPdf is still at work. A hidden line is recorded as an empty text, so the
        // comparison also proves that it was showing.
        desktop::setOpener([&](const QUrl&) {
            whileMade = main.Status_Msg->isHidden() ? QString() : main.Status_Msg_text->text();
            return true;
        });
        QString name = QStringLiteral("C:\\out\\shown.pdf");
        ASSERT_TRUE(ConvertToPdf(*window->vp, name, true, false, false, 0, 0));
        // The same string is wanted in both directions: the path follows the Hebrew words with its
        // own characters in order.
        EXPECT_EQ(whileMade, QStringLiteral("אנא המתן מייצר קובץ C:\\out\\shown.pdf"));
        EXPECT_TRUE(main.Status_Msg->isHidden()) << "the please-wait goes once the file is made";
    }
    // The opener holds a reference to whileMade, a local of the loop body, so it must not stay
    // installed after the loop.
    desktop::setOpener({});
    foundationState().sw_rtl = false;
}

TEST_F(PdfOutput, TheVersionNumberComesFromTheRegistryElseTheSettingAndChoosesNothing) {
    const QString store = folders.path(QStringLiteral("registry.ini"));
    registry::setStorePath(store);
    // The number is the version with its dots dropped: "1.7.3" gives 173, and "0.9.3" gives 93
    // because the leading zero falls away. The registry wins over the setting, as 2.1.0 gives 210
    // beside 0.9.3. A blank registry value falls back to the setting, so "1.2" gives 12. With
    // nothing usable in either the result is -1.
    const struct {
        const char* registry;
        const char* setting;
        int number;
    } cases[] = {{"1.7.3", "", 173}, {"2.1.0", "0.9.3", 210}, {nullptr, "0.9.3", 93}, {nullptr, "", -1},
                 {"x.y", "", -1},    {" ", "1.2", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        QString text;
        // A null registry value leaves the store empty, so the key itself is absent. That is a
        // different case from a key with a blank value.
        if (c.registry)
            text = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                                  "{0001B4FD-9EA3-4D90-A79E-FD14BA3AB01D}]\napplicationversion=") +
                   QString::fromLatin1(c.registry) + QLatin1Char('\n');
        writeText(store, text);
        stationSettings().g_pdf_creator_version = QString::fromLatin1(c.setting);
        EXPECT_EQ(GetPdfCreatorVersion(), c.number);
        // Holds for every row, even those with -1: the version has no say in whether PDF output is
        // available.
        EXPECT_TRUE(IsPdfCreatorAvailable());
    }
    registry::setStorePath(QString());
}

TEST_F(PdfOutput, OutputFoldersAreMadeOuterFirstAndLeftoverMailFilesGo) {
    // A network path comes back unchanged and no folder is made for it, as the check on /server
    // shows. For the drive path below, both levels, made and deeper, are created.
    EXPECT_EQ(GetFullPathAndCreateNotExists(QStringLiteral("\\\\server\\share\\a.pdf")),
              QStringLiteral("\\\\server\\share\\a.pdf"));
    EXPECT_FALSE(QDir(QStringLiteral("/server")).exists());
    EXPECT_EQ(GetFullPathAndCreateNotExists(QStringLiteral("C:\\made\\deeper\\a.pdf")),
              QStringLiteral("C:\\made\\deeper\\a.pdf"));
    EXPECT_TRUE(QFileInfo(folders.temp() + QStringLiteral("made/deeper")).isDir());

    const QString station = folders.path(QStringLiteral("station/"));
    QDir().mkpath(station);
    stationSettings().g_belonging_path = station;
    // Only keep.pdf and Veltra_email_3.txt may stay: a file has to have both the Veltra_email_
    // beginning and the .pdf ending to be deleted.
    for (const char* name : {"Veltra_email_1.pdf", "Veltra_email_22.pdf", "keep.pdf", "Veltra_email_3.txt"})
        writeText(station + QLatin1String(name), QStringLiteral("x"));
    KillAllEmailPdfFiles();
    // Sorting by name puts capitals before small letters, hence Veltra_email_3.txt ahead of
    // keep.pdf.
    EXPECT_EQ(QDir(station).entryList(QDir::Files, QDir::Name), (QStringList{"Veltra_email_3.txt", "keep.pdf"}));
}

TEST_F(PdfOutput, SaveRequestsOfAStreamedReportBecomeTheirPageRanges) {
    // A save request runs from its own page to the page before the next request, or to the end of
    // the report: the first takes pages 1 to 3, the second pages 4 and 5.
    const QString steps = report80(QStringLiteral(
        "print #KOV_SAVE_PDF:|0|10|1|5\nprint C:\\\\out\\\\first.pdf|0|10|1|20\nprint p1|0|10|2|5\n"
        "record NEW_PAGE\nprint p2|0|10|1|5\nrecord NEW_PAGE\nprint p3|0|10|1|5\n"
        "record NEW_PAGE\nprint #KOV_SAVE_PDF:|0|10|1|5\nprint second.pdf|0|10|1|20\nprint p4|0|10|2|5\n"
        "record NEW_PAGE\nprint p5|0|10|1|5\n"));
    playReport(QStringLiteral("bizua"), steps);
    // The test does not make the out folder itself, so it has to be created on the way to saving.
    EXPECT_EQ(pdfPages(folders.temp() + QStringLiteral("out/first.pdf")), (QStringList{"p1", "p2", "p3"}));
    // A name without a folder ends in the temporary folder here, although ConvertToPdf refuses
    // such a name when it is called directly.
    EXPECT_EQ(pdfPages(folders.temp() + QStringLiteral("second.pdf")), (QStringList{"p4", "p5"}));
}

// A report of five pages to two addresses, a fax number and an empty
// recipient, mailed at the end of the host's stream.
class Distribution : public DeliveryTest {
protected:
    std::unique_ptr<SmtpSink> sink;
    // Where the launch recorder, set as the fax program, leaves the arguments it was started with.
    QString faxRecord;

    void SetUp() override {
        // The base comes first, because the paths below are taken from its folders.
        DeliveryTest::SetUp();
        sink = std::make_unique<SmtpSink>(folders.path(QStringLiteral("sink")));
        ASSERT_TRUE(sink->start()) << sink->error().toStdString();
        faxRecord = folders.path(QStringLiteral("launch"));
    }
    void TearDown() override {
        // The sink works in a folder under the fixture's folders, so it is let go before the base
        // is torn down.
        sink.reset();
        DeliveryTest::TearDown();
    }

    static QString recipientsReport() {
        return report80(QStringLiteral(
            "print email to:|0|5|1|5\nprint a@x.com|0|20|1|12\nprint page1|0|10|2|5\n"
            "record NEW_PAGE\nprint page2|0|10|1|5\n"
            "record NEW_PAGE\nprint email to:|0|5|1|5\nprint subj##b@x.com|0|20|1|12\nprint page3|0|10|2|5\n"
            "record NEW_PAGE\nprint email to:|0|5|1|5\nprint 03-1234567|0|12|1|12\nprint page4|0|10|2|5\n"
            "record NEW_PAGE\nprint email to:|0|5|1|5\nprint |0|10|1|12\nprint page5|0|10|2|5\n"));
    }

    void playDistribution(int options) {
        // The settings are filled in from the callback made for the report, ahead of the delivery
        // at the end of its stream.
        playReports(1, QStringLiteral("direct_email"), recipientsReport(), [&](int) {
            mailSettings(*sink);
            stationSettings().g_sending_email_options = uint8_t(options);
            stationSettings().g_fax_file_path = launchRecorderProgram();
        }, {}, {}, 60000);
    }

    // The pages of a mailed PDF, its "To:" lines left out.
    static QStringList pagesWords(const QString& pdf) {
        QStringList pages;
        // Takes the last word of each page, which is the body, as the body is printed on the line
        // below the recipient.
        for (QString page : pdfPages(pdf))
            pages << page.section(QLatin1Char(' '), -1);
        return pages;
    }
};

TEST_F(Distribution, EachRecipientGetsItsPagesAndWhatCannotBeServedIsPrinted) {
    playDistribution(0);
    const QList<QJsonObject> mails = sink->messages(2);
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(SmtpSink::recipients(mails[0]), QStringList{"a@x.com"});
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("Monthly report"));
    EXPECT_EQ(mails[0]["body"].toString().trimmed(), QStringLiteral("Attached file from Veltra Application"));
    EXPECT_EQ(mails[0]["login"].toString(), QString::fromLatin1(SmtpSink::kUser));
    // The login must happen after the connection has turned to TLS, so that the password does not
    // cross the line in the open.
    EXPECT_TRUE(mails[0]["tls_at_login"].toBool());
    ASSERT_EQ(SmtpSink::attachmentPaths(mails[0]).size(), 1);
    EXPECT_EQ(pagesWords(SmtpSink::attachmentPaths(mails[0])[0]), (QStringList{"page1", "page2"}));
    EXPECT_EQ(SmtpSink::recipients(mails[1]), QStringList{"b@x.com"});
    EXPECT_EQ(mails[1]["subject"].toString(), QStringLiteral("subj"));
    EXPECT_EQ(pagesWords(SmtpSink::attachmentPaths(mails[1])[0]), QStringList{"page3"});

    const auto fax = veltra::testing::waitForLaunchRecord(faxRecord);
    ASSERT_TRUE(fax.has_value());
    // The fax program gets five arguments: the number is the first, the sender's name the fourth
    // and the PDF's path the fifth.
    ASSERT_EQ(fax->arguments.size(), 5);
    EXPECT_EQ(fax->arguments[0], QStringLiteral("03-1234567"));
    EXPECT_EQ(fax->arguments[3], QStringLiteral("Veltra Z2U"));
    EXPECT_EQ(pagesWords(fax->arguments[4]), QStringList{"page4"});

    const QStringList printed = jobsOf(QStringLiteral("Office Laser"));
    ASSERT_EQ(printed.size(), 1) << "only the recipient without an address is printed";
    EXPECT_EQ(pagesWords(printed[0]), QStringList{"page5"});
    // The mail password must not find its way into the error document.
    EXPECT_FALSE(errorDocument().contains(QString::fromLatin1(SmtpSink::kPassword)));
}

// A report of three pages numbered "N of M", saved whole, its first two
// pages mailed and its last faxed at the end of the host's stream.
class NumberedReportOutputs : public Distribution {
protected:
    // Each page of the file shows the body of its page of the report, that
    // page's number and the count.
    static void expectNumbered(const QString& pdf, const QList<int>& pages) {
        SCOPED_TRACE(pdf.toStdString());
        // A failed ASSERT leaves only this helper, not the test that called it. It keeps the loop
        // from asking for pages that the file does not have.
        ASSERT_EQ(pdfPageCount(pdf), pages.size());
        for (int k = 0; k < pages.size(); ++k) {
            // k + 1 is the page within the file, pages[k] the page within the report. For the fax,
            // page 1 of the file must show number 3.
            const QStringList words = pdfWordTexts(pdf, k + 1);
            const QString number = QString::number(pages[k]);
            EXPECT_TRUE(words.contains(QStringLiteral("body%1").arg(pages[k]))) << words.join(' ').toStdString();
            // The number and the count 3 (on page 3 the same word twice).
            qsizetype shown = words.count(number);
            if (number != QLatin1String("3"))
                shown += words.count(QStringLiteral("3"));
            EXPECT_EQ(shown, 2) << "page " << pages[k] << ": " << words.join(' ').toStdString();
        }
    }
};

TEST_F(NumberedReportOutputs, EveryPageOfEverySavedMailedAndFaxedFileShowsItsNumberAndTheCount) {
    const QString page = QStringLiteral("print #KOV_PAGE:|0|5|2|30\nprint #KOV_PAGES:|0|5|2|40\nprint body%1|0|10|3|5\n");
    // One stream carries three outputs: the save request on page 1 covers all the pages, the mail
    // address pages 1 and 2, and the fax number page 3. The count must be 3 in each file, even in
    // the mail of two pages.
    const QString steps = report80(
        QStringLiteral("print #KOV_SAVE_PDF:|0|10|1|5\nprint whole.pdf|0|10|1|20\n"
                       "print email to:|0|5|1|40\nprint a@x.com|0|20|1|52\n") +
        page.arg(1) + QStringLiteral("record NEW_PAGE\n") + page.arg(2) +
        QStringLiteral("record NEW_PAGE\nprint email to:|0|5|1|40\nprint 03-1234567|0|12|1|52\n") + page.arg(3));
    playReports(1, QStringLiteral("direct_email"), steps, [&](int) {
        mailSettings(*sink);
        stationSettings().g_fax_file_path = launchRecorderProgram();
    }, {}, {}, 60000);

    expectNumbered(folders.temp() + QStringLiteral("whole.pdf"), {1, 2, 3});
    const QList<QJsonObject> mails = sink->messages(1);
    ASSERT_EQ(mails.size(), 1);
    ASSERT_EQ(SmtpSink::attachmentPaths(mails[0]).size(), 1);
    expectNumbered(SmtpSink::attachmentPaths(mails[0])[0], {1, 2});
    const auto fax = veltra::testing::waitForLaunchRecord(faxRecord);
    ASSERT_TRUE(fax.has_value());
    ASSERT_EQ(fax->arguments.size(), 5);
    expectNumbered(fax->arguments[4], {3});
}

// The parameter is the value of g_sending_email_options. Each value plays the same report through
// the sink that Distribution starts.
class DistributionOptions : public Distribution, public ::testing::WithParamInterface<int> {};

TEST_P(DistributionOptions, TheSendersCopyNoticesAndCollectedListFollowTheOption) {
    const int options = GetParam();
    playDistribution(options);
    // Two recipients can be mailed. Option 1 adds no message of its own, option 2 a notice after
    // each mail (4 in all), and option 3 one list at the end (3 in all).
    const QList<QJsonObject> mails = sink->messages(options == 1 ? 2 : options == 2 ? 4 : 3);
    QStringList summary;
    for (const QJsonObject& m : mails)
        summary << SmtpSink::recipients(m).join(QLatin1Char(',')) + QLatin1Char('|') + m["subject"].toString();
    const QString knisa = sessionState().curr_knisa;
    if (options == 1) {
        EXPECT_EQ(summary, (QStringList{"a@x.com,sender@veltra.test|Monthly report", "b@x.com,sender@veltra.test|subj"}));
        ASSERT_FALSE(mails.isEmpty());
        EXPECT_EQ(mails[0]["to"].toString(), QStringLiteral("a@x.com")) << "the copy is blind";
    } else if (options == 2) {
        EXPECT_EQ(summary, (QStringList{"a@x.com|Monthly report", "sender@veltra.test|Sent Email to - a@x.com knisa-" + knisa,
                                        "b@x.com|subj", "sender@veltra.test|Sent Email to - b@x.com knisa-" + knisa}));
    } else {
        ASSERT_EQ(summary.size(), 3);
        EXPECT_EQ(summary[2], "sender@veltra.test|Recipents list from veltra application knisa-" + knisa);
        EXPECT_EQ(mails[2]["body"].toString().trimmed().split(QRegularExpression(QStringLiteral("\\r?\\n"))),
                  (QStringList{"Sent from knisa-" + knisa, "Sent to a@x.com", "Sent to b@x.com"}));
        // The collected list is emptied once it is sent, or the next distribution would repeat
        // these addresses.
        EXPECT_TRUE(reportsState().g_collected_mail_text.isEmpty());
    }
}

// Value 0 is what the plain Distribution test plays.
INSTANTIATE_TEST_SUITE_P(SendingEmailOptions, DistributionOptions, ::testing::Values(1, 2, 3));

// Delivery fallbacks on a preview of five pages, the recipients given.
class DistributionFallbacks : public DeliveryTest {};

TEST_F(DistributionFallbacks, AFailedDeliveryPrintsTheRecipientsPagesWithTheReason) {
    SmtpSink sink(folders.path(QStringLiteral("sink")));
    ASSERT_TRUE(sink.start()) << sink.error().toStdString();
    const QString failingFax = veltra::testing::writeScript(folders.path(QStringLiteral("fax_fail")),
                                                            QStringLiteral("#!/bin/sh\nexit 1\n"));
    // Kind 1 is a mail recipient, 2 a fax recipient, and 3 is neither. A null message or errorText
    // means that the row makes no claim about that text.
    const struct {
        const char* what;
        uint8_t kind;
        const char* address;
        bool gateway;
        const char* message;
        const char* errorText;
    } cases[] = {
        {"no gateway", 1, "a@x.com", false, "לא הוגדרו פרמטרים ל Email בהגדרת תחנת עבודה, הדואר יישלח למדפסת", nullptr},
        {"refused recipient", 1, "refuse@x.com", true, "תקלה בשליחת ה EMAIL, הדואר יישלח למדפסת",
         "550 5.1.1 refuse@x.com is no such user here) -->Result of SendMailWithTovrelOcx"},
        {"no address", 1, " ", true, "לא הוגדר Email , הדואר יישלח למדפסת", nullptr},
        {"fax refused", 2, "04-7654321", true, nullptr, " at FaxModule:SendMsFax, To Fax no.04-7654321"},
        {"neither", 3, "somewhere", true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The window and the state of the row before go first. Otherwise its recipients and its
        // message could satisfy the checks of this row.
        delete frm_print::loaded();
        reportsState().reset();
        foundationState().g_hodaa_text.clear();
        // Jobs pile up on the printer from row to row, so only those after this count belong to
        // the current row.
        const qsizetype before = jobsOf(QStringLiteral("Office Laser")).size();
        frm_print* window = previewOfPages(5);
        mailSettings(sink);
        // Has to come after mailSettings, which fills in the gateway that this row takes away.
        if (!c.gateway)
            stationSettings().g_gateway.clear();
        stationSettings().g_fax_file_path = failingFax;
        addRecipient(c.kind, QString::fromUtf8(c.address), 2, 3);
        // The call reports success even though the delivery failed, because the pages went to the
        // printer instead.
        EXPECT_TRUE(SendPdfEmails(*window));
        const QStringList printed = jobsOf(QStringLiteral("Office Laser")).mid(before);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(pdfPages(printed[0]), (QStringList{"page2", "page3"}));
        if (c.message) {
            EXPECT_EQ(foundationState().g_hodaa_text, QString::fromUtf8(c.message));
        }
        if (c.errorText) {
            EXPECT_TRUE(errorDocument().contains(QString::fromUtf8(c.errorText))) << errorDocument().toStdString();
        }
    }
}

TEST_F(DistributionFallbacks, APortionedDistributionPausesBeforeEachPortion) {
    frm_print* window = previewOfPages(25);
    const QString spool = folders.path(QStringLiteral("spool"));
    QDir().mkpath(spool);
    StationSettings& s = stationSettings();
    // The fax path is a folder here, not a program, so each fax is left in it as a .job file with
    // a PDF of the same base name.
    s.g_fax_file_path = spool;
    s.g_distribution_option = 1;
    s.g_number_of_pages_to_distribute = 10;
    s.g_distribute_standby_time = 30;
    // Recipient i gets page i alone, and its number is padded to two digits: 1 becomes 03-0000001
    // and 25 becomes 03-0000025.
    for (int i = 1; i <= 25; ++i)
        addRecipient(2, QStringLiteral("03-00000%1").arg(i, 2, 10, QLatin1Char('0')), i, i);
    QList<std::pair<double, int>> pauses;
    // Replaces the real wait and notes how many jobs had been written when it was asked for. It
    // refers to locals of this test, so it is taken out again right after the call.
    setSecondsWaiter([&](double seconds) {
        pauses.append({seconds, int(QDir(spool).entryList({QStringLiteral("*.job")}, QDir::Files).size())});
    });
    EXPECT_TRUE(SendPdfEmails(*window));
    setSecondsWaiter({});
    // With 25 faxes in portions of 10 the pauses fall after the 10th and the 20th. The last 5 are
    // followed by none.
    EXPECT_EQ(pauses, (QList<std::pair<double, int>>{{30, 10}, {30, 20}}));
    const QStringList jobs = QDir(spool).entryList({QStringLiteral("*.job")}, QDir::Files, QDir::Name);
    ASSERT_EQ(jobs.size(), 25);
    const QString first = fileText(spool + QLatin1Char('/') + jobs[0]);
    EXPECT_EQ(first.split(QStringLiteral("\r\n")).value(0), QStringLiteral("03-0000001"));
    EXPECT_EQ(first.split(QStringLiteral("\r\n")).value(3), QStringLiteral("Veltra Z2U"));
    QString pdf = spool + QLatin1Char('/') + jobs[0];
    pdf.replace(QStringLiteral(".job"), QStringLiteral(".pdf"));
    EXPECT_EQ(pdfPages(pdf), QStringList{"page1"});
    EXPECT_EQ(jobsOf(QStringLiteral("Office Laser")), QStringList());
}

// The fax button and one fax of the distribution.
class FaxDelivery : public DeliveryTest {};

TEST_F(FaxDelivery, TheButtonAsksForTheNumberAndHandsTheReportToTheFaxCommand) {
    frm_print* window = previewOfPages(2);
    stationSettings().g_fax_file_path = launchRecorderProgram();
    // Answers only the box with this title. Any other gets no answer, the same as a cancel.
    msgbox::setInputAnswerer([](const msgbox::InputRequest& r) -> std::optional<QString> {
        if (r.title != QLatin1String("Veltra Z2U Using Microsoft Fax"))
            return std::nullopt;
        return QStringLiteral("09-1112222");
    });
    SendReportPdfByFax(*window->vp);
    const auto fax = veltra::testing::waitForLaunchRecord(folders.path(QStringLiteral("launch")));
    ASSERT_TRUE(fax.has_value());
    EXPECT_EQ(fax->arguments.value(0), QStringLiteral("09-1112222"));
    EXPECT_EQ(fax->arguments.value(1), QSysInfo::machineHostName()) << "no server named: this computer";
    EXPECT_EQ(fax->arguments.value(4), folders.temp() + QStringLiteral("veltra_doch_pdf.pdf"));
    EXPECT_EQ(pdfPages(fax->arguments.value(4)), (QStringList{"page1", "page2"}));
    EXPECT_EQ(boxTexts(), QStringList());

    msgbox::setInputAnswerer([](const msgbox::InputRequest&) { return std::nullopt; });
    SendReportPdfByFax(*window->vp);
    EXPECT_EQ(boxTexts(), QStringList{"יש לפתוח את תוכנת הפקס"}) << "a cancelled number sends nothing";
    msgbox::setInputAnswerer({});

    // Filled in by SendMsFax with the server it used, here the one named in the settings.
    QString server;
    stationSettings().g_fax_server_name = QStringLiteral("faxhost");
    const QString spool = folders.path(QStringLiteral("spool"));
    QDir().mkpath(spool);
    stationSettings().g_fax_file_path = spool;
    // The PDF from the button's run above is passed on again, this time to a spool folder.
    EXPECT_TRUE(SendMsFax(folders.temp() + QStringLiteral("veltra_doch_pdf.pdf"), QStringLiteral("05-5"), server));
    EXPECT_EQ(server, QStringLiteral("faxhost"));
    EXPECT_EQ(QDir(spool).entryList(QDir::Files).size(), 2) << "the PDF and its job file";
}

TEST_F(FaxDelivery, WinFaxThatCannotBeMadeIsAFailedFaxAndThePagesArePrinted) {
    frm_print* window = previewOfPages(3);
    QWidget controller;
    controller.setWindowTitle(QStringLiteral("Controller"));
    // Starts as true, so that the false below can only have been written by the call.
    bool sent = true;
    window->send_doch_by_fax(QStringLiteral("03-1"), folders.temp() + QStringLiteral("x.pdf"), sent);
    EXPECT_FALSE(sent);
    // The same number as a recipient of the distribution: the failed fax sends its one page, page
    // 3, to the printer.
    addRecipient(2, QStringLiteral("03-1"), 3, 3);
    EXPECT_TRUE(SendPdfEmails(*window));
    const QStringList printed = jobsOf(QStringLiteral("Office Laser"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(pdfPages(printed[0]), QStringList{"page3"});
}

} // namespace
