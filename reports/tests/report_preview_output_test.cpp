// The preview's outputs: the spreadsheet file of its export table (bytes
// read back), the PDF button (the file read back by pdftotext), and a
// report from the stand-in host printed from the preview's print button on
// the printers its pages name, or printed once at the end of a direct print.

#include "preview_window_test_support.h"
#include "report_stream_test_support.h"

#include "mdl_arr_doch.h"

#include "common_dialog/common_dialog.h"
#include "flex_grid.h"
#include "office/spreadsheet_sheet.h"

#include <QDir>
#include <QFile>
#include <QUrl>

using namespace veltra;
using veltra::testing::PreviewWindowTest;

namespace {

class PreviewOutput : public PreviewWindowTest {
protected:
    // Local paths handed to the desktop opener, in order, so its size tells how many files were
    // opened.
    QStringList opened;
    void SetUp() override {
        PreviewWindowTest::SetUp();
        // Takes the place of the desktop, so an export records its path here instead of starting a
        // program; true reports the file as opened.
        desktop::setOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override {
        // The PDF test's answerer holds references to that test's locals. A failed ASSERT leaves
        // the test with it still set, so it is dropped here.
        commondialog::setAnswerer({});
        PreviewWindowTest::TearDown();
    }
};

// One cell of the export table. The type is kept as text because an empty type differs from "0":
// the code 0123 is written as a formula under type "0" but as plain quoted text under "" or "5".
struct ExportCell {
    int row, col;
    const char* text;
    const char* type;
};

// The export table of a small report: a title, a heading, and rows of a
// code, a number and a Hebrew text as the host sends them (visual order).
const ExportCell kExportTable[] = {
    {0, 0, "0123", ""},          {0, 1, "ח\"וד", ""},
    {1, 0, "0123", ""},          {1, 1, "םש", ""},
    {2, 0, "0123", "0"},         {2, 1, "0.5", "0"},    {2, 2, "םולש", "0"},
    {3, 0, "0123", "5"},         {3, 1, "0", "0"},      {3, 2, "ח\"וד", "0"},
    {4, 0, "-1", "0"},           {4, 1, "12/05/2024", "0"}, {4, 2, "", "0"},
};

// The columns come out reversed, so row 2 ends with its code. Visual-order Hebrew is turned round,
// and the quote inside the abbreviation is doubled for the file.
TEST_F(PreviewOutput, TheExportTableIsWrittenLastColumnFirstWithCodesKeptAndHebrewInReadingOrder) {
    frm_print* window = previewOf(1);
    grid::FlexGrid& table = *window->flex_vp_to_excel;
    table.setRows(5);
    // The first two rows fill two of the three columns; their third cell is written as an empty
    // first field.
    table.setCols(3);
    DochCellTypes& types = reportsState().arr_doch_cell_types;
    types.setUpperRow(10);
    for (const ExportCell& cell : kExportTable) {
        table.setTextMatrix(cell.row, cell.col, QString::fromUtf8(cell.text));
        // The types take the column first, while the text matrix takes the row first.
        types.set(cell.col, cell.row, QString::fromUtf8(cell.type));
    }
    window->write_doch_to_excel_file_reg();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("veltra_z2u_doch_excel.csv"));
    // The comparison is on bytes in the code page, so the encoding, the quoting and the CRLF line
    // ends are checked together with the text.
    const QByteArray expected = codepage::encode(
        QStringLiteral("\"\",\"דו\"\"ח\",\"0123\"\r\n"
                       "\"\",\"שם\",\"0123\"\r\n"
                       "\"שלום\",\"0.5\",\"=\"\"0123\"\"\"\r\n"
                       "\"דו\"\"ח\",\"0\",\"0123\"\r\n"
                       "\"\",\"12/05/2024\",\"-1\"\r\n"));
    EXPECT_EQ(veltra::testing::readFileBytes(opened[0]), expected);
    // The spreadsheet reads the code back as the text 0123, the abbreviation
    // whole.
    const std::vector<QStringList> rows =
        office::splitCommaSeparated(codepage::decode(veltra::testing::readFileBytes(opened[0])));
    ASSERT_EQ(rows.size(), 5u);
    // Splitting removes the outer quotes and halves the inner ones. What is left is a formula that
    // yields text, which keeps the leading zero.
    EXPECT_EQ(rows[2][2], QStringLiteral("=\"0123\""));
    EXPECT_EQ(rows[3][0], QStringLiteral("דו\"ח"));

    // A second export while the first file is there goes to a free name.
    window->write_doch_to_excel_file_reg();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(QFileInfo(opened[1]).fileName(), QStringLiteral("veltra_z2u_doch_excel_1.csv"));
    EXPECT_EQ(veltra::testing::readFileBytes(opened[1]), expected);
}

// Button 12 is the PDF button; the answerer plays the user at the save dialog.
TEST_F(PreviewOutput, ThePdfButtonWritesTheReportWhereTheUserSavesItAndACancelMakesNothing) {
    frm_print* window = previewOf(2);
    window->ConfigureButtons();
    const QString path = folders.temp() + QStringLiteral("saved.pdf");
    QString proposed;
    // The answer names another file than the proposed one, which shows that the proposal is merely
    // a suggestion and the answer decides.
    commondialog::setAnswerer([&](const commondialog::Request& r) {
        proposed = r.initialPath;
        commondialog::Answer a;
        a.accepted = true;
        a.fileName = path;
        return a;
    });
    window->tipul_picBtn_click(12);
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("veltra_doch_pdf.pdf"))) << proposed.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(veltra::testing::pdfWordTexts(path, 2), (QStringList{"page", "2"}));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("יצירת קובץ PDF הסתיים בהצלחה")});

    // The first file must go, or the check after the cancel would find it.
    QFile::remove(path);
    // A default Answer is not accepted, which stands for the cancel.
    commondialog::setAnswerer([](const commondialog::Request&) { return commondialog::Answer{}; });
    window->tipul_picBtn_click(12);
    EXPECT_FALSE(QFile::exists(path));
    // The one box is still the success message of the first save.
    EXPECT_EQ(boxes.size(), 1) << "a cancel says nothing";
}

// --- From the stand-in host ---------------------------------------------------

class PreviewFromHost : public veltra::testing::ReportStreamTest {
protected:
    // The station's report printer is Office Laser.
    veltra::testing::FilePrinters printers{QStringList{QStringLiteral("Office Laser"), QStringLiteral("B")}};
    // Setup step handed to playReports; it ignores its argument. With this setting at 1, a report
    // on the station printer alone leaves printing to the tool bar's own button.
    static std::function<void(int)> printerDialogOff() {
        return [](int) { stationSettings().g_printer_dialog = 1; };
    }
    void TearDown() override {
        // A report can change the client's default printer, so the empty name clears it for the
        // next test.
        print::setDefaultPrinter(QString());
        ReportStreamTest::TearDown();
    }
    // One inner list per job and one string per page, the page's words joined by spaces. One job
    // of two pages is thus told apart from two jobs of one page.
    QList<QStringList> jobsOf(const QString& printer) const {
        QList<QStringList> jobs;
        for (const QString& job : printers.jobs(printer)) {
            const QString path = printers.folder() + QLatin1Char('/') + printer + QLatin1Char('/') + job;
            QStringList pages;
            for (int p = 1; p <= veltra::testing::pdfPageCount(path); ++p)
                pages << veltra::testing::pdfWordTexts(path, p).join(QLatin1Char(' '));
            jobs << pages;
        }
        return jobs;
    }
};

// Pages 1 to n, each with the field "עמוד" and its number; the printer
// command on the page given.
QString numberedPages(int n, int printerPage, const QString& printer) {
    QString body;
    for (int p = 1; p <= n; ++p) {
        // The record stands between pages, so 5 pages take 4 of them.
        if (p > 1)
            body += QStringLiteral("record NEW_PAGE\n");
        // Pages start at 1, so a printerPage of 0 matches none and the body names no printer.
        if (p == printerPage)
            body += QStringLiteral("print #KOV_PRINTER:|0|10|1|5\nprint ") + printer + QStringLiteral("|0|10|1|20\n");
        body += QStringLiteral("print p%1|0|10|2|5\n").arg(p);
    }
    return body;
}

// A printer named on a page holds from that page on: B is named on page 3 and takes 3 to 5, while
// pages 1 and 2 stay on the station's printer.
TEST_F(PreviewFromHost, ThePrintButtonPrintsARunReportOnThePrintersItsPagesName) {
    playReports(1, QStringLiteral("bizua"), report80(numberedPages(5, 3, QStringLiteral("B"))), printerDialogOff());
    frm_print* window = preview();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->vp->PageCount(), 5);
    EXPECT_TRUE(window->picBtn[9]->isVisible());
    EXPECT_NE(window->vp->navBar(), print::PrintPreview::NavBar::WithPrint)
        << "one print button: the tool bar's, for a report on two printers";
    window->picBtn[9]->click();
    EXPECT_EQ(jobsOf(QStringLiteral("Office Laser")), (QList<QStringList>{{"p1", "p2"}}));
    EXPECT_EQ(jobsOf(QStringLiteral("B")), (QList<QStringList>{{"p3", "p4", "p5"}}));
    EXPECT_EQ(reportFaults(), QStringList());
}

// The counterpart of the test above: a single range on the station printer needs no choice by
// page, so the bar's button is enough.
TEST_F(PreviewFromHost, ARunReportOnTheStationPrinterWithItsDialogOffShowsOnlyTheBarsPrintButton) {
    playReports(1, QStringLiteral("bizua"), report80(numberedPages(2, 0, QString())), printerDialogOff());
    frm_print* window = preview();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->picBtn[9]->isVisible());
    EXPECT_EQ(window->vp->navBar(), print::PrintPreview::NavBar::WithPrint);
}

// Nothing is clicked here; the end of the report itself prints and then unloads the window.
TEST_F(PreviewFromHost, ADirectPrintReportPrintsOnceAtItsEndAndThePreviewGoes) {
    playReport(QStringLiteral("direct_print"), report80(numberedPages(2, 0, QString())));
    EXPECT_EQ(jobsOf(QStringLiteral("Office Laser")), (QList<QStringList>{{"p1", "p2"}}));
    EXPECT_TRUE(printers.jobs(QStringLiteral("B")).isEmpty());
    EXPECT_EQ(preview(), nullptr) << "the preview unloaded";
    const ReportsState& r = reportsState();
    // The unload resets the report's state, so the next report does not start as a direct print or
    // with an old page count.
    EXPECT_TRUE(r.g_doch_output.isEmpty());
    EXPECT_EQ(r.g_doch_max_pages, 0);
    EXPECT_FALSE(r.sw_doc_started);
    EXPECT_EQ(r.g_frm_print_closed, 1);
    // The printer ranges outlive the unload, unlike the fields above.
    ASSERT_EQ(r.arr_doch_printers.size(), 1);
    EXPECT_EQ(r.arr_doch_printers[0].printer_name, QStringLiteral("Office Laser"));
    EXPECT_TRUE(VORIREV::get().Status_Msg_text->text().trimmed().isEmpty()) << "the message line cleared";
    EXPECT_EQ(reportFaults(), QStringList());
}

} // namespace
