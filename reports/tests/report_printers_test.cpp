// The report's printers: the printer dialog of the preview and its print
// jobs, a report printed range by range on several printers, a range whose
// delivery failed, whether a printer is installed, the print check, and the
// printer-per-report window writing PrinterToDoch.ini.

#include "preview_window_test_support.h"

#include "frmPrintDialog.h"
#include "frmSelectPrinter.h"
#include "mdl_arr_doch.h"
#include "mdl_printers.h"

#include "common_dialog/common_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace veltra;
using veltra::testing::PreviewWindowTest;

namespace {

// Drives the preview window, the print functions and the printer dialogs against test printers,
// then checks which pages reached which printer and as how many jobs. A test fills the shared
// station settings and the report's printer ranges, starts one print path, and compares the
// recorded jobs, the report printer and the message boxes. Job lists are compared whole, so an
// extra, missing or reordered job fails. Dialog answers must be set before the call that opens the
// dialog. The last test leaves printing aside and follows one entry's printer through the profile
// file, from window to window.
class ReportPrinters : public PreviewWindowTest {
protected:
    // The printer dialog answered: the copies and the pages typed ("" for
    // every page), then Print.
    void answerPrinterDialog(const QString& copies, const QString& pages) {
        // The answer is queued before printer_setup runs, because a modal dialog holds its caller
        // until it closes. A dialog of another type is closed unanswered, so the test fails on its
        // job list instead of hanging.
        veltra::testing::onNextModalDialog([copies, pages](QDialog* shown) {
            auto* dialog = qobject_cast<tovrel_printer_dialog::frmPrintDialog*>(shown);
            if (!dialog) {
                shown->close();
                return;
            }
            if (!pages.isEmpty()) {
                dialog->optPageRanges[1]->click();
                dialog->txtPages->setText(pages);
            }
            dialog->txtNumCopies->setText(copies);
            dialog->OKButton->click();
        });
    }
};

// The dialog's two copies must give exactly two jobs of the same pages. "3-5" gives pages 3 to 5
// twice; "9" lies outside the six pages and gives 1 to 6 twice. The preview's Copies of 3 would
// show as additional jobs if it were counted in.
TEST_F(ReportPrinters, ThePrinterDialogsCopiesAndPagesBecomeOneJobPerCopyAndOnlyThose) {
    const struct {
        const char* pages;
        int from, to;
    } cases[] = {{"3-5", 3, 5}, {"9", 1, 6}}; // a page beyond the last: every page
    for (const auto& c : cases) {
        // The printers are set up anew for each case, since the job list is compared whole and
        // jobs of the case before would spoil it.
        usePrinters({QStringLiteral("A"), QStringLiteral("B")});
        frm_print* window = previewOf(6);
        // As the main window's print dialog leaves it: not counted again.
        window->vp->Copies = 3;
        answerPrinterDialog(QStringLiteral("2"), QString::fromLatin1(c.pages));
        window->printer_setup();
        EXPECT_EQ(jobPages(QStringLiteral("A")),
                  (QList<QStringList>{pagesFromTo(c.from, c.to), pagesFromTo(c.from, c.to)}))
            << c.pages;
        EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("A"));
        EXPECT_EQ(window->vp->Copies, 3) << "the preview's own copies stay for its own print";
        delete window;
    }
}

TEST_F(ReportPrinters, WithoutTheProgramsPrinterDialogPrinterSetupChoosesInThePreviewsOwn) {
    usePrinters({QStringLiteral("A"), QStringLiteral("B")});
    stationSettings().g_printer_dialog = 1;
    SetPrinterDialog();
    // With the setting at 1 no dialog object is held, which is what sends printer_setup to the
    // common dialog. Were one held, the answerer below would not be the one asked.
    ASSERT_FALSE(reportsState().g_printer_dialog_obj);
    frm_print* window = previewOf(2);
    // Stands in for the user, choosing B and two copies. No pages are given, so both pages go into
    // each job.
    commondialog::setAnswerer([](const commondialog::Request& r) {
        EXPECT_EQ(r.kind, commondialog::Kind::Printer);
        commondialog::Answer a;
        a.accepted = true;
        a.printerName = QStringLiteral("B");
        a.copies = 2;
        return a;
    });
    window->printer_setup();
    // Cleared at once, so that no later test is answered by this choice.
    commondialog::setAnswerer({});
    for (const msgbox::Request& box : boxes)
        ADD_FAILURE() << "no error box: " << box.text.toStdString();
    EXPECT_EQ(jobPages(QStringLiteral("B")), (QList<QStringList>{pagesFromTo(1, 2), pagesFromTo(1, 2)}));
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("B"));
    delete window;
}

TEST_F(ReportPrinters, AnUninstalledPrinterPrintsNothingAndKeepsTheReportPrinter) {
    frm_print* window = previewOf(2);
    // The call returns true although nothing was printed, so its result can't be read as proof of
    // a job. Zero for both page bounds asks for the whole report.
    EXPECT_TRUE(window->PrintTheReport(QStringLiteral("Nowhere"), 1, 0, 0));
    EXPECT_TRUE(printers->jobs(QStringLiteral("A")).isEmpty());
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("A"));
    EXPECT_TRUE(boxes.isEmpty());
    // Another installed printer becomes the report printer, and the single
    // range's.
    EXPECT_TRUE(window->PrintTheReport(QStringLiteral("B"), 1, 2, 2));
    EXPECT_EQ(jobPages(QStringLiteral("B")), (QList<QStringList>{pagesFromTo(2, 2)}));
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("B"));
    // The range list has to follow the new report printer; otherwise a later print by ranges would
    // still go to the old one.
    EXPECT_EQ(reportsState().arr_doch_printers[0].printer_name, QStringLiteral("B"));
}

TEST_F(ReportPrinters, SeveralPrintersPrintTheirRangesInOrderAndAPageOnItsRangesPrinter) {
    frm_print* window = previewOf(12);
    // An entry holds a range's first page and its printer; the range ends just before the next
    // entry's first page, the last one at the report's end. Over 12 pages that is 1 to 3 on A, 4
    // to 8 on B and 9 to 12 on A.
    reportsState().arr_doch_printers = {{1, "A"}, {4, "B"}, {9, "A"}};
    window->print_doc();
    EXPECT_EQ(jobPages(QStringLiteral("A")), (QList<QStringList>{pagesFromTo(1, 3), pagesFromTo(9, 12)}));
    EXPECT_EQ(jobPages(QStringLiteral("B")), (QList<QStringList>{pagesFromTo(4, 8)}));
    EXPECT_EQ(window->vp->Device(), QStringLiteral("A")) << "back to the report printer";

    // A page alone: 5 on B; 12 and 1 on A.
    stationSettings().g_printer_name = QStringLiteral("B");
    // Page 5 falls between 4 and 8, so it goes to B; 12 and 1 belong to A's two ranges. A's jobs
    // stand in the order asked for, 12 before 1.
    for (const int page : {5, 12, 1})
        print_doch_mult_printers(page);
    EXPECT_EQ(jobPages(QStringLiteral("B")), (QList<QStringList>{pagesFromTo(4, 8), pagesFromTo(5, 5)}));
    EXPECT_EQ(jobPages(QStringLiteral("A")),
              (QList<QStringList>{pagesFromTo(1, 3), pagesFromTo(9, 12), pagesFromTo(12, 12), pagesFromTo(1, 1)}));
    // The last page went to A, yet the preview ends on B, because the report printer was set to B
    // before the loop.
    EXPECT_EQ(window->vp->Device(), QStringLiteral("B"));
}

// The ranges are 1 to 2 on A, 3 to 4 on X and 5 to 6 on B, with X not installed. What was printed
// before X stays printed, and the run stops there, so B gets nothing although it is installed.
TEST_F(ReportPrinters, ARefusedPrinterIsToldAndTheRangesAfterItStayUnprinted) {
    frm_print* window = previewOf(6);
    reportsState().arr_doch_printers = {{1, "A"}, {3, "X"}, {5, "B"}};
    window->print_doc();
    EXPECT_EQ(jobPages(QStringLiteral("A")), (QList<QStringList>{pagesFromTo(1, 2)}));
    EXPECT_TRUE(printers->jobs(QStringLiteral("B")).isEmpty());
    // Asserted, not just expected, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Device Not Found !!! Printer \"X\", Please Check Print setting."));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Device not found"));
    EXPECT_EQ(boxes[0].style & msgbox::Critical, int(msgbox::Critical));
    EXPECT_TRUE(fileText(foundationState().path_err_log).contains(QStringLiteral("print_doch_mult_printers, Line no.")));
}

// A range is held back only when its printer is the PDF printer and the status is pdfErr or
// emailErr. The same pdfErr on pages 1 to 2 prints, since that range belongs to A, and faxErr
// prints even on the PDF printer.
TEST_F(ReportPrinters, AFailedPdfOrEmailRangeOfThePdfPrinterPrintsNothingAndAFailedFaxPrints) {
    usePrinters({QStringLiteral("A"), QStringLiteral("PDF")});
    stationSettings().g_pdf_printer_name = QStringLiteral("PDF");
    frm_print* window = previewOf(4);
    const struct {
        QList<doch_printer> ranges;
        const char* status;
        int from;
        const char* printer; // where the range prints, "" nowhere
    } cases[] = {
        {{{1, "A"}, {3, "PDF"}}, "pdfErr", 3, ""},   {{{1, "A"}, {3, "PDF"}}, "emailErr", 3, ""},
        {{{1, "A"}, {3, "PDF"}}, "faxErr", 3, "PDF"}, {{{1, "A"}, {3, "PDF"}}, "pdfErr", 1, "A"},
    };
    for (const auto& c : cases) {
        reportsState().arr_doch_printers = c.ranges;
        // Jobs pile up over the cases, so the difference is what counts. Both printers are summed,
        // so a job that landed on the wrong one is noticed too.
        const int before = int(printers->jobs(QStringLiteral("A")).size() + printers->jobs(QStringLiteral("PDF")).size());
        printReportMultiPrinters(int16_t(c.from), int16_t(c.from + 1), QString::fromLatin1(c.status));
        const QString printer = QString::fromLatin1(c.printer);
        const int after = int(printers->jobs(QStringLiteral("A")).size() + printers->jobs(QStringLiteral("PDF")).size());
        EXPECT_EQ(after - before, printer.isEmpty() ? 0 : 1) << c.status << " from " << c.from;
        if (!printer.isEmpty()) {
            EXPECT_EQ(jobPages(printer).last(), pagesFromTo(c.from, c.from + 1)) << c.status;
            EXPECT_EQ(print::defaultPrinter(), printer) << "the client's default switched to the range's printer";
        }
    }
    // One printer, the PDF printer itself: a range prints on the preview's
    // own printer.
    stationSettings().g_printer_name = QStringLiteral("PDF");
    reportsState().arr_doch_printers = {{1, "PDF"}};
    window->vp->setDevice(QStringLiteral("PDF"));
    const qsizetype pdfJobs = printers->jobs(QStringLiteral("PDF")).size();
    printReportMultiPrinters(1, 2, QStringLiteral("emailErr"));
    EXPECT_EQ(printers->jobs(QStringLiteral("PDF")).size(), pdfJobs);
    printReportMultiPrinters(1, 2, QStringLiteral("faxErr"));
    EXPECT_EQ(printers->jobs(QStringLiteral("PDF")).size(), pdfJobs + 1);
    // Two defaults are told apart here: the client's own, which followed the ranges above, and the
    // system's, which must still be A.
    EXPECT_EQ(print::systemDefaultPrinter(), QStringLiteral("A")) << "the system's default never changes";
}

TEST_F(ReportPrinters, APrinterIsInstalledWhenItsValueHoldsADriverAndAPort) {
    const struct {
        const char* value;
        const char* driver;
        const char* port;
    } cases[] = {{"drv,port,15,45", "drv", "port"}, {"drv,port", "drv", ""}, {"", "", ""}, {",port,15", "", "port"}};
    for (const auto& c : cases) {
        // Both start as "old" to prove that a missing part is emptied, not left as it was. The
        // port counts only when a comma follows it: "drv,port" gives the driver alone, while
        // ",port,15" gives the port alone.
        QString driver = QStringLiteral("old"), port = QStringLiteral("old");
        GetDriverAndPort(QString::fromLatin1(c.value), driver, port);
        EXPECT_EQ(driver, QString::fromLatin1(c.driver)) << c.value;
        EXPECT_EQ(port, QString::fromLatin1(c.port)) << c.value;
    }
    EXPECT_TRUE(check_exist_printer(QStringLiteral("B")));
    EXPECT_TRUE(check_exist_printer(QStringLiteral("b"))) << "device names ignore letter case";
    EXPECT_FALSE(check_exist_printer(QStringLiteral("Nowhere")));
    EXPECT_FALSE(check_exist_printer(QString()));
}

TEST_F(ReportPrinters, ThePrintCheckTellsAnEmptyAndAnUnknownPrinterApart) {
    // Set so that the boxes carry the right-to-left flag, which the exact style comparison at the
    // end requires.
    foundationState().sw_rtl = true;
    EXPECT_TRUE(check_print(QStringLiteral("A")));
    EXPECT_FALSE(check_print(QString()));
    EXPECT_FALSE(check_print(QStringLiteral("Nowhere")));
    // Exactly two texts, so the check of A passed without a box. The list is asserted in order,
    // the empty name first.
    ASSERT_EQ(boxTexts(), (QStringList{QStringLiteral("שים לב, לא מוגדרת מדפסת במחשב, התהליך בוטל"),
                                       QStringLiteral("התהליך בוטל, לא מוגדרת מדפסת בשם: Nowhere")}));
    for (const msgbox::Request& box : boxes)
        EXPECT_EQ(box.style, msgbox::Critical | msgbox::RightToLeft);
}

TEST_F(ReportPrinters, ThePrinterPerReportWindowKeepsAndClearsTheEntrysPrinter) {
    const QString ini = reportsState().g_printer_to_doch_ini_path;
    // Returns whether the window is still open after the action: false means it closed itself.
    // Each run builds a new window, so a choice seen in a later run was not left over in an
    // earlier window's list.
    auto run = [](const std::function<void(frmSelectPrinter&)>& act) {
        frmSelectPrinter window;
        window.show();
        act(window);
        return window.isVisible();
    };
    // The heading names the entry; the list holds the printers; a blank
    // choice writes nothing.
    EXPECT_FALSE(run([](frmSelectPrinter& w) {
        EXPECT_EQ(w.lblCaption->text(), QStringLiteral("בחירת מדפסת לדוח בכניסה: 00011"));
        EXPECT_EQ(w.cmbPrinter->count(), 2);
        EXPECT_EQ(w.cmbPrinter->currentText(), QStringLiteral("A"));
        w.cmbPrinter->setEditText(QStringLiteral("   "));
        w.cmdSave->click();
    }));
    EXPECT_FALSE(QFile::exists(ini));
    // An unknown printer: message 111, the saved choice back, the window
    // stays.
    EXPECT_TRUE(run([](frmSelectPrinter& w) {
        w.cmbPrinter->setEditText(QStringLiteral("Nowhere"));
        w.cmdSave->click();
        EXPECT_EQ(w.cmbPrinter->currentText(), QStringLiteral("A"));
    }));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("לא מוגדרת מדפסת בשם: Nowhere")});
    EXPECT_FALSE(QFile::exists(ini));
    // A valid printer: in the user's section (the name as held, 20 wide;
    // the profile file keeps it without its blanks), under the entry.
    EXPECT_FALSE(run([](frmSelectPrinter& w) {
        w.cmbPrinter->setEditText(QStringLiteral("B"));
        w.cmdSave->click();
    }));
    // The carriage return stands before the line end because the multiline anchor matches only at
    // the line feed. The optional blanks accept the user name padded or not.
    EXPECT_TRUE(fileText(ini).contains(QRegularExpression(QStringLiteral("^\\[clerk7 *\\]\r$"),
                                                          QRegularExpression::MultilineOption)))
        << fileText(ini).toStdString();
    EXPECT_TRUE(fileText(ini).contains(QStringLiteral("00011=B")));
    // Read back with the user name as the session holds it, so writing and reading must agree on
    // the section.
    EXPECT_EQ(get_printer_to_doch(sessionState().login_user, sessionState().curr_knisa), QStringLiteral("B"));
    // Restore default deletes the key.
    EXPECT_FALSE(run([](frmSelectPrinter& w) {
        EXPECT_EQ(w.cmbPrinter->currentText(), QStringLiteral("B"));
        w.cmdDel->click();
        EXPECT_EQ(w.cmbPrinter->currentText(), QStringLiteral("A"));
    }));
    // The entry itself has to be gone, not just its value; the lookup then falls back to A.
    EXPECT_FALSE(fileText(ini).contains(QStringLiteral("00011")));
    EXPECT_EQ(get_printer_to_doch(sessionState().login_user, sessionState().curr_knisa), QStringLiteral("A"));
}

} // namespace
