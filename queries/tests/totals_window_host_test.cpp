// The totals window's close handshake and its printing at once, against
// the stand-in host: the host opens a report-generator query's result, the
// window is built over it, and the user's close requests, the preview and
// the host's own CLOSE_WIN play out as they do at a station.

#include "host_screen_test_support.h"
#include "query_window_script.h"
#include "totals_host_script.h"

#include "CaptionModule.h"
#include "command_toolbar.h"
#include "frm_total_sh.h"
#include "station_settings.h"

#include "print/printer_registry.h"
#include "print/print_preview.h"
#include "testing/test_support.h"

#include "../../platform/tests/print_test_support.h"

#include <QAction>
#include <QToolButton>

namespace veltra {
namespace {

const QString kWindow = QStringLiteral("SH_BALANCES");

class TotalsWindowHost : public testing::HostScreenTest {
protected:
    testing::FilePrinters printers{QStringList{QStringLiteral("Office")}};

    void SetUp() override {
        HostScreenTest::SetUp();
        SetDefaultCaptions();
        print::setDefaultPrinter(QStringLiteral("Office"));
    }
    void TearDown() override {
        delete frm_total_sh::loaded();
        print::setDefaultPrinter(QString());
        HostScreenTest::TearDown();
    }

    // The host defines the query, opens its result and continues on its
    // first field, which builds the totals window; then the rest.
    frm_total_sh* open(const testing::TotalsOptions& options, const QString& rest) {
        QString script = testing::regionQueryDefinition(options) + QStringLiteral("send\n");
        script += testing::pivotScript(kWindow, QStringLiteral("2"),
                                       testing::sixQueryFields({"", "", "", "", "", ""}), QStringLiteral("fld_1"), 1);
        script += rest;
        EXPECT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
        EXPECT_TRUE(connect(script));
        // The test does nothing while the rows come: the host goes on at once.
        sim.proceed();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return frm_total_sh::loaded() && frm_total_sh::loaded()->isVisible(); }, 10000))
            << sim.report().toStdString();
        return frm_total_sh::loaded();
    }

    qsizetype closeRecords() const {
        qsizetype n = 0;
        for (const QByteArray& r : sim.received())
            n += r.startsWith("CLOSE_WIN");
        return n;
    }

    static void button(frm_total_sh* w, const char* key) {
        w->tlb_total_sh->Buttons(QString::fromLatin1(key))->widget()->click();
    }
};

TEST_F(TotalsWindowHost, TheFirstCloseAsksTheHostAndTheSecondClosesWhileThePreviewOnlyReturnsToTheGrid) {
    frm_total_sh* totals =
        open({}, QStringLiteral("timeout 20000\nhold\nexpect CLOSE_WIN||||SH_BALANCES\nhold\n") +
                     testing::nothingMoreThenAnAcknowledgedMessage());
    ASSERT_NE(totals, nullptr);
    const QPointer<frm_total_sh> alive(totals);

    // The preview: the user's close and Escape both give the grid back.
    button(totals, "t_preview");
    ASSERT_TRUE(totals->vs_sh->isVisible());
    EXPECT_EQ(totals->f_print_preview->text(), QStringLiteral("חזרה למסך"));
    EXPECT_FALSE(totals->f_merge->isEnabled()) << "the layout commands wait for the grid";
    totals->close();
    EXPECT_FALSE(totals->vs_sh->isVisible());
    EXPECT_TRUE(totals->f_merge->isEnabled());
    EXPECT_EQ(totals->f_print_preview->text(), QStringLiteral("הצג לפני הדפסה"));
    totals->f_print_preview->trigger();
    ASSERT_TRUE(totals->vs_sh->isVisible());
    testing::pressKey(totals->vs_sh, Qt::Key_Escape);
    EXPECT_FALSE(totals->vs_sh->isVisible());
    ASSERT_TRUE(alive);
    EXPECT_EQ(closeRecords(), 0);

    // The first close tells the host and stays; the second, before the
    // host answers, closes. The host takes the record once past its script's
    // pauses after the build.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.holding(); }, 5000)) << sim.report().toStdString();
    sim.proceed();
    button(totals, "t_close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closeRecords() == 1; }, 5000)) << sim.report().toStdString();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(totals->isVisible());
    // The input waits for the host's answer; the window's close box does not.
    totals->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }, 3000));
    // A second CLOSE_WIN would come before the acknowledgement of the
    // host's next message.
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(closeRecords(), 1);
}

TEST_F(TotalsWindowHost, TheHostsCloseWhileThePreviewShowsClosesTheWindow) {
    frm_total_sh* totals = open({}, QStringLiteral("hold\nrecord CLOSE_WIN|SH_BALANCES\nsend\nack\n"));
    ASSERT_NE(totals, nullptr);
    button(totals, "t_preview");
    ASSERT_TRUE(totals->vs_sh->isVisible());
    sim.proceed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm_total_sh::loaded() == nullptr; }, 8000))
        << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(closeRecords(), 0) << "the window asked nothing of the host";
}

TEST_F(TotalsWindowHost, APrinterDestinationPrintsOnceOnTheClientsPrinterWithTheCopiesAndNoDialog) {
    bool dialogShown = false;
    testing::onNextModalDialog([&](QDialog* d) {
        dialogShown = true;
        d->reject();
    });
    testing::TotalsOptions options;
    options.viewOrPrint = QStringLiteral("מדפסת");
    options.copies = QStringLiteral("2");
    frm_total_sh* totals = open(options, QString());
    ASSERT_NE(totals, nullptr);
    const QStringList jobs = printers.jobs(QStringLiteral("Office"));
    ASSERT_EQ(jobs.size(), 1);
    const QString job = printers.folder() + QStringLiteral("/Office/") + jobs[0];
    const int pages = totals->vs_sh->PageCount();
    ASSERT_GE(pages, 1);
    EXPECT_EQ(testing::pdfPageCount(job), 2 * pages) << "two copies in the one job";
    EXPECT_FALSE(totals->vs_sh->isVisible());
    EXPECT_FALSE(dialogShown);
    testing::stopWatchingModalDialogs();
}

} // namespace
} // namespace veltra
