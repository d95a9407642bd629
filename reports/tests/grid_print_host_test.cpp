// Printing a screen's grid end to end: the host opens a screen over
// loopback, the user opens the column chooser from the main window's
// command, chooses columns and presses OK; the printed-columns preview shows
// them, is rebuilt on each activation, prints through the program's printer
// dialog on a file printer (each copy a job, read back with pdftotext), and
// on closing gives the chooser back with the same choice.

#include "host_screen_test_support.h"

#include "frm_cols_to_select.h"
#include "frm_preview_cols_to_print.h"
#include "frmPrintDialog.h"
#include "printer_dialog_answer.h"
#include "reports_state.h"
#include "station_settings.h"
#include "twips_place.h"

#include "../../platform/tests/print_test_support.h"

#include "print/page_document.h"
#include "print/print_preview.h"
#include "testing/test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

namespace veltra {
namespace {

using testing::FieldDef;

class GridPrintHost : public testing::HostScreenTest {
protected:
    testing::FilePrinters printers{QStringList{QStringLiteral("Office"), QStringLiteral("Label")}};
    kelet* screen = nullptr;

    void TearDown() override {
        testing::stopWatchingModalDialogs();
        reportsState().g_cols_to_select_caller.clear();
        HostScreenTest::TearDown();
    }

    void openScreen(const QList<QStringList>& records = {{"Dan", "12", "Haifa"}, {"Rina", "7", "Eilat"}}) {
        // As the station's settings give them when the file names none.
        stationSettings().g_grid_font_size = QStringLiteral("10");
        const QList<FieldDef> fields(3);
        const QString script =
            QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
            testing::hostOpensScreen(QStringLiteral("W_PRN"), QStringLiteral("P_PRN"), fields, records) +
            // The screen enters its first row; the host lets it.
            QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n");
        ASSERT_TRUE(connect(script)) << sim.report().toStdString();
        ASSERT_TRUE(hostDone([&] { return (screen = screenNamed(QStringLiteral("W_PRN"))) != nullptr; }))
            << sim.report().toStdString();
        for (int f = 1; f <= 3; ++f)
            screen->flex->setTextMatrix(0, f, QStringList{"Customer", "Amount", "City"}[f - 1]);
    }

    static QStringList chosenOf(const frm_cols_to_select& chooser) {
        QStringList out;
        for (int i = 0; i < chooser.list_selected_cols->count(); ++i)
            out << chooser.list_selected_cols->item(i)->text();
        return out;
    }
    static void pick(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    }

    static void answerPrinterDialog(const QString& printer, int copies, bool& seen,
                                    std::function<void(tovrel_printer_dialog::frmPrintDialog&)> check = {}) {
        testing::answerPrinterDialog(printer, copies, seen, std::move(check));
    }

    // Runs `work` in the preview once it is shown, from inside its modal
    // run; work closes it.
    static void whenPreviewShows(QTimer& poll, const std::function<void(frm_preview_cols_to_print&)>& work) {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&poll, work] {
            frm_preview_cols_to_print* preview = frm_preview_cols_to_print::loaded();
            if (!preview || !preview->isVisible())
                return;
            poll.stop();
            // A failed assertion leaves work early: the preview closes all
            // the same, so the modal run ends.
            const QPointer<frm_preview_cols_to_print> shown(preview);
            const auto closing = qScopeGuard([shown] {
                if (shown && shown->isVisible())
                    shown->close();
            });
            work(*preview);
        });
        poll.start();
    }
};

TEST_F(GridPrintHost, TheChosenColumnsPrintInTheirOrderAndTheChooserComesBackWithTheChoice) {
    openScreen();
    stationSettings().g_printer_dialog = 0;
    stationSettings().g_printer_name = QStringLiteral("Label");
    bool chooserSeen = false, previewSeen = false, dialogSeen = false;
    QStringList chosenAfter;
    QTimer poll;
    whenPreviewShows(poll, [&](frm_preview_cols_to_print& preview) {
        previewSeen = true;
        print::PageDocument& doc = preview.vp_cols_to_print->doc();
        // Drawn when the window becomes active.
        EXPECT_TRUE(QTest::qWaitFor([&] { return doc.PageCount() > 0; }, 3000));
        EXPECT_EQ(doc.PageCount(), 1);
        EXPECT_GT(doc.FindText(QStringLiteral("City")).page, 0);
        EXPECT_GT(doc.FindText(QStringLiteral("Eilat")).page, 0);
        EXPECT_EQ(doc.FindText(QStringLiteral("Amount")).page, 0) << "not chosen";
        // The program's dialog: the page range of the document, three
        // copies, on the office printer.
        answerPrinterDialog(QStringLiteral("Office"), 3, dialogSeen, [](tovrel_printer_dialog::frmPrintDialog& dialog) {
            EXPECT_EQ(dialog.txtPages->text(), QStringLiteral("1"));
        });
        ASSERT_TRUE(preview.picBtn->isVisible());
        QTest::mouseClick(preview.picBtn, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(dialogSeen);
        const QStringList jobs = printers.jobs(QStringLiteral("Office"));
        ASSERT_EQ(jobs.size(), 3) << "each copy a job of its own";
        // Each job is the whole printout: the chosen columns' headings and
        // rows, in the chosen order, and nothing of the column left out.
        for (const QString& job : jobs) {
            SCOPED_TRACE(job.toStdString());
            const QString path = printers.folder() + QStringLiteral("/Office/") + job;
            ASSERT_EQ(testing::pdfPageCount(path), 1);
            const QStringList words = testing::pdfWordTexts(path, 1);
            for (const char* word : {"City", "Customer", "Haifa", "Dan", "Eilat", "Rina"})
                EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word << ": " << words.join(' ').toStdString();
            EXPECT_FALSE(words.contains(QStringLiteral("Amount")));
            EXPECT_FALSE(words.contains(QStringLiteral("12")));
            EXPECT_LT(words.indexOf(QStringLiteral("City")), words.indexOf(QStringLiteral("Customer")))
                << "the chosen order";
        }
        EXPECT_TRUE(printers.jobs(QStringLiteral("Label")).isEmpty());
        EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("Office")) << "the printer last used";

        // Activated again, the preview is drawn again from the grid.
        screen->flex->setTextMatrix(2, 3, QStringLiteral("Akko"));
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isActiveWindow(); }, 2000));
        preview.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return doc.FindText(QStringLiteral("Akko")).page > 0; }, 3000));
        preview.close();
    });
    testing::onNextModalDialog([&](QDialog* shown) {
        auto* chooser = qobject_cast<frm_cols_to_select*>(shown);
        if (!chooser) {
            shown->close();
            return;
        }
        chooserSeen = true;
        const QPointer<frm_cols_to_select> open(chooser);
        const auto closing = qScopeGuard([open] {
            if (open && open->isVisible())
                open->cmndCancel_Click();
        });
        pick(chooser->list_all_cols, 2);
        QTest::mouseClick(chooser->insert, Qt::LeftButton);
        pick(chooser->list_all_cols, 0);
        QTest::mouseClick(chooser->insert, Qt::LeftButton);
        ASSERT_EQ(chosenOf(*chooser), (QStringList{"City", "Customer"}));
        QTest::mouseClick(chooser->cmndOk, Qt::LeftButton);
        // The preview has closed: the chooser is back, as it was left.
        chosenAfter = chosenOf(*chooser);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_EQ(frm_preview_cols_to_print::loaded(), nullptr) << "the preview went when it closed";
        QTest::mouseClick(chooser->cmndCancel, Qt::LeftButton);
    });
    main->commands().item(QStringLiteral("f_print_flex"))->trigger();
    EXPECT_TRUE(chooserSeen);
    EXPECT_TRUE(previewSeen);
    EXPECT_EQ(chosenAfter, (QStringList{"City", "Customer"}));
    EXPECT_EQ(frm_cols_to_select::loaded(), nullptr) << "Cancel unloads the chooser";
}

TEST_F(GridPrintHost, TwoHundredRowsPrintAsOneJobWithTheHeaderOnEveryPage) {
    QList<QStringList> records;
    for (int r = 1; r <= 200; ++r)
        records << QStringList{QStringLiteral("name%1").arg(r), QString::number(r), QStringLiteral("city%1").arg(r)};
    openScreen(records);
    ASSERT_GE(screen->flex->Rows(), 201) << "every row the host showed (and the new record's row)";
    // Columns wide enough for their captions: a text wider than its column
    // runs on into the next one.
    for (int f = 1; f <= 3; ++f)
        screen->flex->setColWidth(f, 1500);
    stationSettings().g_printer_dialog = 0;
    bool dialogSeen = false;
    QTimer poll;
    whenPreviewShows(poll, [&](frm_preview_cols_to_print& preview) {
        print::PageDocument& doc = preview.vp_cols_to_print->doc();
        EXPECT_TRUE(QTest::qWaitFor([&] { return doc.PageCount() > 1; }, 3000));
        answerPrinterDialog(QStringLiteral("Office"), 1, dialogSeen);
        QTest::mouseClick(preview.picBtn, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    });
    testing::onNextModalDialog([&](QDialog* shown) {
        auto* chooser = qobject_cast<frm_cols_to_select*>(shown);
        if (!chooser) {
            shown->close();
            return;
        }
        const QPointer<frm_cols_to_select> open(chooser);
        const auto closing = qScopeGuard([open] {
            if (open && open->isVisible())
                open->cmndCancel_Click();
        });
        QTest::mouseClick(chooser->insertAll, Qt::LeftButton);
        QTest::mouseClick(chooser->cmndOk, Qt::LeftButton);
    });
    main->commands().item(QStringLiteral("f_print_flex"))->trigger();
    EXPECT_TRUE(dialogSeen);
    const QStringList jobs = printers.jobs(QStringLiteral("Office"));
    ASSERT_EQ(jobs.size(), 1);
    const QString path = printers.folder() + QStringLiteral("/Office/") + jobs.first();
    const int pages = testing::pdfPageCount(path);
    ASSERT_GE(pages, 4);
    const QList<testing::PdfWord> words = testing::pdfWords(path);
    QList<int> headersPerPage(pages + 1, 0);
    int rows = 0;
    for (const testing::PdfWord& w : words) {
        headersPerPage[w.page] += w.text == QLatin1String("Customer");
        rows += w.text.startsWith(QLatin1String("city"));
    }
    for (int p = 1; p <= pages; ++p)
        EXPECT_EQ(headersPerPage[p], 1) << "page " << p << ": " << testing::pdfWordTexts(path, p).mid(0, 30).join(' ').toStdString();
    EXPECT_EQ(rows, 200);
}

TEST_F(GridPrintHost, ThePrintButtonFollowsTheStationsPrinterDialogSetting) {
    openScreen();
    foundationState().g_screen_width = 1024;
    foundationState().g_screen_height = 768;
    // Loaded as the chooser loads it, with the chooser's choice behind it.
    reportsState().g_cols_to_select_caller = QStringLiteral("print_flex");
    frm_cols_to_select chooser(main.get());
    screen->fill_frm_cols_to_select();
    chooser.insertAll_Click();
    {
        stationSettings().g_printer_dialog = 1;
        frm_preview_cols_to_print preview;
        EXPECT_TRUE(preview.picBtn->isHidden());
        EXPECT_EQ(preview.vp_cols_to_print->navBar(), print::PrintPreview::NavBar::WithPrint);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("מבט לעמודות שנבחרו להדפסה:"));
        EXPECT_EQ(twipsOf(&preview, "Left"), 300);
        EXPECT_EQ(twipsOf(&preview, "Top"), 1005);
        EXPECT_EQ(twipsOf(&preview, "Width"), 1024 * 15 - 400);
        EXPECT_EQ(twipsOf(&preview, "Height"), 768 * 15 - 768 * 15 / 4);
    }
    stationSettings().g_printer_dialog = 0;
    frm_preview_cols_to_print preview;
    EXPECT_EQ(preview.vp_cols_to_print->navBar(), print::PrintPreview::NavBar::WithoutPrint);
    EXPECT_FALSE(preview.picBtn->isHidden());
    EXPECT_EQ(twipsOf(preview.picBtn, "Left"), twipsOf(preview.vp_cols_to_print, "Left") + 3000);
    EXPECT_EQ(twipsOf(preview.picBtn, "Top"), twipsOf(preview.vp_cols_to_print, "Top") + 20);
    EXPECT_EQ(twipsOf(preview.picBtn, "Width"), 500);
    EXPECT_EQ(twipsOf(preview.picBtn, "Height"), 220);

    // A printer that is not installed prints nothing and is not kept.
    screen->final_print_flex();
    stationSettings().g_printer_name = QStringLiteral("Label");
    EXPECT_TRUE(preview.PrintMyReport(QStringLiteral("Nowhere"), 2, 0, 0));
    EXPECT_TRUE(printers.jobs(QStringLiteral("Label")).isEmpty());
    EXPECT_TRUE(printers.jobs(QStringLiteral("Office")).isEmpty());
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("Label"));
    // An installed one: a job per copy, and it becomes the printer in use.
    EXPECT_TRUE(preview.PrintMyReport(QStringLiteral("Office"), 2, 1, 1));
    EXPECT_EQ(printers.jobs(QStringLiteral("Office")).size(), 2);
    EXPECT_EQ(stationSettings().g_printer_name, QStringLiteral("Office"));
}

} // namespace
} // namespace veltra
