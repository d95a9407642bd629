// A report-generator query against the stand-in host: its definition
// records while no designer is open, the query window with its rows, the
// CONTINUE on its first field that builds the totals window over them, and
// the host's closing of the query window that brings the screens and bars
// back and unloads the totals window.

#include "host_screen_test_support.h"
#include "query_window_script.h"
#include "totals_host_script.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "command_toolbar.h"
#include "frm_total_sh.h"
#include "loaded_forms.h"
#include "queries_state.h"
#include "testing/test_support.h"

#include "grid/flex_grid.h"

#include <QFile>
#include <QScreen>
#include <QToolBar>

namespace veltra {
namespace {

class TotalsHostTest : public testing::HostScreenTest {
protected:
    void SetUp() override {
        HostScreenTest::SetUp();
        SetDefaultCaptions();
    }
    void TearDown() override {
        delete frm_total_sh::loaded();
        HostScreenTest::TearDown();
    }
};

TEST_F(TotalsHostTest, AReportGeneratorQueryIsShownWithTotalsUntilTheHostClosesIt) {
    const QString window = QStringLiteral("SH_BALANCES");
    QString script = testing::regionQueryDefinition();
    script += testing::parameter(1, QStringLiteral("from"));
    script += testing::parameter(2, QStringLiteral("to"));
    script += QStringLiteral("send\n");
    script += testing::pivotScript(window, QStringLiteral("2"), testing::sixQueryFields({"", "", "", "", "", ""}),
                                   QStringLiteral("fld_1"), 1);
    // The host closes the query window once the test has looked at it.
    script += QStringLiteral("hold\nrecord CLOSE_WIN|%1\nsend\nack\n").arg(window);

    ASSERT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
    const bool mainBar = !main->Toolbar_main->isHidden();
    const bool windowBar = !main->Toolbar_win->isHidden();
    ASSERT_TRUE(connect(script));
    // The test does nothing while the rows come: the host goes on at once.
    sim.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm_total_sh::loaded() && frm_total_sh::loaded()->isVisible(); }, 10000))
        << sim.report().toStdString();
    frm_total_sh* totals = frm_total_sh::loaded();
    kelet* screen = screenNamed(window);
    ASSERT_NE(screen, nullptr);

    // Sorted by region, a total row below each region and the grand total.
    grid::FlexGrid& g = *totals->flex_group_sh;
    QString grid;
    for (int r = 0; r < g.Rows(); ++r) {
        grid += g.IsSubtotal(r) ? QStringLiteral("S") : QStringLiteral("-");
        for (int c = 1; c <= 4; ++c)
            grid += QLatin1Char('|') + g.TextMatrix(r, c);
        grid += QLatin1Char('\n');
    }
    QFile expected(testing::sourceDir() + QStringLiteral("/queries/tests/fixtures/host_query_totals.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(grid, QString::fromUtf8(expected.readAll()));
    EXPECT_TRUE(totals->isMaximized());
    // Where no window manager maximises it, it stands at the size it keeps
    // for its normal state: the work area, not an empty corner.
    const QRect workArea = main->screen()->availableGeometry();
    EXPECT_EQ(totals->normalGeometry(), workArea);
    EXPECT_FALSE(screen->isVisible()) << "the input screens are hidden";
    EXPECT_TRUE(main->Toolbar_main->isHidden());
    EXPECT_TRUE(main->Toolbar_win->isHidden());

    // The host closes the query window.
    sim.proceed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm_total_sh::loaded() == nullptr; }, 8000)) << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(!main->Toolbar_main->isHidden(), mainBar);
    EXPECT_EQ(!main->Toolbar_win->isHidden(), windowBar);
    // The query window the host closed is gone, though the totals window
    // had been loaded before it.
    EXPECT_EQ(screenNamed(window), nullptr) << "the host's close did not close the query window";
}

} // namespace
} // namespace veltra
