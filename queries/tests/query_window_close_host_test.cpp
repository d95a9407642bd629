// What the screen is left with when a query window goes, end to end against
// the stand-in host: the host closing a query window whose totals were never
// shown, and the user closing the totals window twice before the host's
// answer. The order screen is open below the query window all along; the
// main tool bar and the open-windows bar are up before the query runs.

#include "designer_host_support.h"
#include "query_window_script.h"
#include "totals_host_script.h"

#include "CaptionModule.h"
#include "VORIREV.h"
#include "command_toolbar.h"
#include "frm_total_sh.h"
#include "loaded_forms.h"
#include "mdl_arr_window.h"
#include "mdl_sheilta.h"
#include "main_commands.h"

#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace veltra {
namespace {

const QString kQueryWindow = QStringLiteral("SH_BALANCES");

class QueryWindowClose : public testing::DesignerHostTest {
protected:
    void SetUp() override {
        DesignerHostTest::SetUp();
        SetDefaultCaptions();
    }
    void TearDown() override {
        delete frm_total_sh::loaded();
        DesignerHostTest::TearDown();
    }
    // The user runs query 12 from the order screen: the request the client
    // sends, then the query's definition and its window as the host sends
    // them, the host holding the focus on that field.
    static QString queryRun(const QString& focusField) {
        QString s = QStringLiteral("expect SHEILTA|RETRIEVE||*|balances||12|0\n");
        s += testing::regionQueryDefinition() + testing::parameter(1, QStringLiteral("from"));
        s += QStringLiteral("send\n");
        // The host then waits for what the client sends next.
        s += testing::pivotScript(kQueryWindow, QStringLiteral("2"), testing::sixQueryFields({"", "", "", "", "", ""}),
                                  focusField, 1);
        return s;
    }
    void runQuery() {
        ASSERT_TRUE(hostDone([&] { return screenNamed(QStringLiteral("W_ORDERS")) != nullptr; }))
            << sim.report().toStdString();
        main->SetToolBarMain(true, false);
        main->Toolbar_win->setVisible(true);
        ASSERT_FALSE(main->Toolbar_main->isHidden());
        sheilta_retrieve(QStringLiteral("W_ORDERS"), QStringLiteral("12"), QStringLiteral("balances"), QString(),
                         QStringLiteral("0"));
        // The test does nothing while the rows come: the host goes on at once.
        sim.proceed();
    }
    // The system number the window table holds for the window names the
    // form of that window.
    static bool systemNumberInStep(const QString& name) {
        int16_t num = 0;
        const int16_t sys_num = get_first_sys_idx_win_visible(name, num);
        return sys_num >= 0 && loadedForms().at(sys_num) == screenNamed(name);
    }
    // With the query window gone, the order screen is the active one again.
    void expectScreenAndBarsBack(bool queryWindowGone = true) {
        kelet* orders = screenNamed(QStringLiteral("W_ORDERS"));
        ASSERT_NE(orders, nullptr);
        EXPECT_TRUE(orders->isVisible()) << "the order screen is shown again";
        EXPECT_FALSE(main->Toolbar_main->isHidden()) << "the main tool bar is back";
        EXPECT_FALSE(main->Toolbar_win->isHidden()) << "the open-windows bar is back";
        EXPECT_TRUE(systemNumberInStep(QStringLiteral("W_ORDERS")));
        if (!queryWindowGone)
            return;
        EXPECT_EQ(activeChildForm(), orders) << "the screen below is the active one again";
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->isActiveWindow(); }, 2000)) << "its title is not grey";
        EXPECT_EQ(vb::Trim(get_curr_name_arr_window()), QStringLiteral("W_ORDERS"));
    }
};

TEST_F(QueryWindowClose, TheHostClosingAQueryWindowWithoutTotalsLeavesTheBarsUp) {
    ASSERT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
    ASSERT_TRUE(connect(testing::orderScreenScript() + queryRun(QStringLiteral("fld_2")) +
                        QStringLiteral("hold\nrecord CLOSE_WIN|%1\nsend\nack\n"
                                       // The designer's first opening asks for
                                       // the catalogue from the order screen.
                                       "expect SHEILTA|ACCEPT||1|W_ORDERS|orders|*|ORDERS\n"
                                       "record CONTINUE\nsend\n")
                            .arg(kQueryWindow)));
    runQuery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenNamed(kQueryWindow) != nullptr; }, 10000))
        << sim.report().toStdString();
    EXPECT_TRUE(systemNumberInStep(kQueryWindow));
    // Another window of the program has the keys when the host's close
    // comes, and no window manager gives them back.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    sim.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenNamed(kQueryWindow) == nullptr; }, 10000))
        << sim.report().toStdString();
    EXPECT_TRUE(frm_total_sh::loaded() == nullptr || !frm_total_sh::loaded()->isVisible());
    expectScreenAndBarsBack();
    ASSERT_TRUE(hostDone());
    queriesState().g_sheilta_idx_2 = 0;
    EXPECT_TRUE(get_list_sheiltot_ashaf());
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

TEST_F(QueryWindowClose, TwoClosesOfTheTotalsWindowBeforeTheHostAnswersLeaveTheScreenAsItWas) {
    ASSERT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
    ASSERT_TRUE(connect(testing::orderScreenScript() + queryRun(QStringLiteral("fld_1")) +
                        QStringLiteral("timeout 20000\nhold\nexpect CLOSE_WIN||||%1\nhold\n"
                                       "record CLOSE_WIN|%1\nsend\nack\n")
                            .arg(kQueryWindow)));
    runQuery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm_total_sh::loaded() && frm_total_sh::loaded()->isVisible(); }, 10000))
        << sim.report().toStdString();
    const QPointer<frm_total_sh> totals(frm_total_sh::loaded());
    EXPECT_FALSE(screenNamed(QStringLiteral("W_ORDERS"))->isVisible()) << "the build hid the screens";
    EXPECT_TRUE(main->Toolbar_main->isHidden());

    // The host waits for the close once the build's focus is acknowledged;
    // the second close goes before its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sessionState().sw_wait_continue; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.holding(); }, 5000)) << sim.report().toStdString();
    sim.proceed();
    totals->tlb_total_sh->Buttons(QStringLiteral("t_close"))->widget()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= 1 && sim.received().last().startsWith("CLOSE_WIN"); },
                                5000))
        << sim.report().toStdString();
    ASSERT_FALSE(totals.isNull());
    totals->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return totals.isNull(); }, 3000));
    expectScreenAndBarsBack(false);

    // The host's close then closes the query window, wherever it now is
    // among the loaded forms.
    sim.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenNamed(kQueryWindow) == nullptr; }, 10000))
        << sim.report().toStdString();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    expectScreenAndBarsBack();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
}

} // namespace
} // namespace veltra
