// The main window's run command on a station without a printer: the run's
// report still reaches the preview, where it can be saved, mailed or faxed.

#include "host_screen_test_support.h"

#include "VORIREV.h"
#include "frm_print.h"
#include "reports_state.h"
#include "station_settings.h"

#include "../../platform/tests/print_test_support.h"

#include "print/page_document.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "testing/test_support.h"

namespace veltra {
namespace {

// Plays a scripted host against the main window while no printer is installed, and follows the run
// command until its report stands in the preview. The test opens a screen, clicks the run button,
// waits for pages and reads them back through a PDF file. The preview window and the reports state
// outlive a single test, so the fixture clears them itself.
class RunCommandHost : public testing::HostScreenTest {
protected:
    void TearDown() override {
        // The window goes before the state is reset, because unloading it still writes to that
        // state. Deleting is harmless when no preview was loaded.
        delete frm_print::loaded();
        reportsState().reset();
        HostScreenTest::TearDown();
    }
};

TEST_F(RunCommandHost, WithoutAPrinterTheRunsReportStillReachesThePreview) {
    // An empty printer list, held for the whole test; the report printer's name is cleared too, so
    // neither place offers one.
    const testing::FilePrinters none{QStringList{}};
    stationSettings().g_printer_name.clear();
    const QString script =
        QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
        testing::hostOpensScreen(QStringLiteral("W_RUN"), QStringLiteral("P_RUN"), QList<testing::FieldDef>(2),
                                 {{"Dan", "12"}}) +
        // The first row's dialogue, then the run's report asked for.
        QStringLiteral("expect BEFORE_ROW|*|*|*|*|*|*|*\nexpect ACCEPT|*|*|*|*|*|*|*\nexpect ACCEPT|*|*|*|*|*|*|*\n"
                       "expect END_ACCEPT|*|*|*|*|*|*|*\nrecord CONTINUE\nsend\n"
                       "expect RETRIEVE||||W_RUN|P_RUN\nrecord LOOP\nrecord ROHAV|80\nprint run-report|0|10|1|5\nsend\n"
                       "record LOOP_EOF\nsend\nack\nrecord CONTINUE\nsend\n");
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    // The click has to wait for the screen, since the script expects the row's dialogue only after
    // opening it.
    ASSERT_TRUE(hostDone([&] { return screenNamed(QStringLiteral("W_RUN")) != nullptr; })) << sim.report().toStdString();
    VORIREV::get().f_bizua_Click();
    // A loaded window is not enough: it can exist before its first page, so the page count is
    // awaited as well.
    ASSERT_TRUE(hostDone([] { return frm_print::loaded() && frm_print::loaded()->vp->doc().PageCount() > 0; }))
        << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    const QString pdf = folders.path(QStringLiteral("run.pdf"));
    const print::PageDocument& doc = frm_print::loaded()->vp->doc();
    ASSERT_TRUE(print::writePdf(doc, pdf, 1, doc.PageCount()));
    // The exact word list shows that the page holds the host's one printed field and nothing else.
    EXPECT_EQ(testing::pdfWordTexts(pdf, 1), QStringList{"run-report"});
    for (const msgbox::Request& box : boxes)
        ADD_FAILURE() << "nothing was printed, so nothing was cancelled: " << box.text.toStdString();
}

} // namespace
} // namespace veltra
