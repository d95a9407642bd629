// What a query window hands to the totals window: the query's function
// fields, the opening of the totals window at the host's CONTINUE (played
// against the stand-in host), the copy of a grid into another and the
// parameter values when the host closes the query-parameters window.

#include "host_screen_test_support.h"
#include "query_window_script.h"

#include "frm_total_sh.h"
#include "loaded_forms.h"
#include "queries_state.h"

#include "grid/flex_grid.h"

namespace veltra {
namespace {

using testing::pivotScript;
using testing::sixQueryFields;

class TotalsHandoffHostTest : public testing::HostScreenTest {
protected:
    void SetUp() override {
        HostScreenTest::SetUp();
        queriesState().arr_func_sade.clear();
    }
    void TearDown() override {
        delete frm_total_sh::loaded();
        HostScreenTest::TearDown();
    }
    // Plays the script; the host ends once the client has done what the
    // last CONTINUE asked.
    kelet* play(const QString& script, const QString& window) {
        EXPECT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
        EXPECT_TRUE(connect(script + QStringLiteral("hold\n")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return screenNamed(window) != nullptr; }, 8000)) << sim.report().toStdString();
        sim.proceed();
        EXPECT_TRUE(proceedWhenIdleToTheEnd()) << sim.report().toStdString();
        return screenNamed(window);
    }
};

TEST_F(TotalsHandoffHostTest, TheFunctionFieldsTakeTheLengthOfTheLastColumnNumber) {
    ASSERT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
    ASSERT_TRUE(connect(testing::hostOpensScreen(QStringLiteral("SH_BALANCES"), QStringLiteral("QUERIES"),
                                                 sixQueryFields({"", "", "", "", "", ""}), {})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenNamed(QStringLiteral("SH_BALANCES")) != nullptr; }, 8000));
    kelet* screen = screenNamed(QStringLiteral("SH_BALANCES"));
    QStringList& list = queriesState().arr_func_sade;
    screen->update_func_sade(3, QStringLiteral("c"));
    screen->update_func_sade(1, QStringLiteral("a"));
    EXPECT_EQ(list, QStringList{QStringLiteral("a")});
    screen->update_func_sade(3, QStringLiteral("c"));
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")}));
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(TotalsHandoffHostTest, AQueryWindowInModeTwoOpensTheTotalsWindowOverItsRows) {
    kelet* screen = play(pivotScript(QStringLiteral("SH_BALANCES"), QStringLiteral("2"),
                                     sixQueryFields({"", "", "", "", "", ""}), QStringLiteral("fld_1"), 1),
                         QStringLiteral("SH_BALANCES"));
    ASSERT_NE(screen, nullptr);
    frm_total_sh* totals = frm_total_sh::loaded();
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->windowTitle(), QStringLiteral("ניתוח המידע:  SH_BALANCES"));
    EXPECT_EQ(vb::Trim(totals->caller_win_name), QStringLiteral("SH_BALANCES"));
    EXPECT_EQ(totals->screen_forms_index, loadedForms().indexOf(screen));
    EXPECT_TRUE(totals->isVisible());
    // Its build copied the window's rows.
    EXPECT_EQ(totals->flex_group_sh->TextMatrix(24, 1), QStringLiteral("east"));
    EXPECT_EQ(totals->flex_group_sh->TextMatrix(1, 4), QStringLiteral("100"));
}

TEST_F(TotalsHandoffHostTest, NoTotalsWindowForAnotherField) {
    play(pivotScript(QStringLiteral("SH_BALANCES"), QStringLiteral("2"), sixQueryFields({"", "", "", "", "", ""}),
                     QStringLiteral("fld_2"), 1),
         QStringLiteral("SH_BALANCES"));
    EXPECT_EQ(frm_total_sh::loaded(), nullptr);
}

TEST_F(TotalsHandoffHostTest, NoTotalsWindowForAWindowThatIsNoQueryWindow) {
    play(pivotScript(QStringLiteral("W_ORDERS"), QStringLiteral("2"), sixQueryFields({"", "", "", "", "", ""}),
                     QStringLiteral("fld_1"), 1),
         QStringLiteral("W_ORDERS"));
    EXPECT_EQ(frm_total_sh::loaded(), nullptr);
}

// The query-parameters window in form view: its fields' texts go to the
// totals window's parameters when the host closes it.
QString parametersWindowScript(int fields) {
    QList<testing::FieldDef> defs;
    for (int n = 0; n < fields; ++n)
        defs << testing::queryField(QStringLiteral("param"), QString());
    QString s = testing::hostDefinesScreen(QStringLiteral("SH פרמטרים לשאילתא"), QStringLiteral("QUERIES"), defs);
    s.replace(QStringLiteral(" zar  0לל"), QStringLiteral(" rahav0לל"));
    s.replace(QStringLiteral("zar  לכללל"), QStringLiteral("rahavלכלל2"));
    for (int n = 0; n < fields; ++n)
        s += QStringLiteral("record SHOW||%1|%2%3\n").arg(n + 1).arg(QStringLiteral("\\s").repeated(18), n == 0 ? QStringLiteral("dan") : QStringLiteral("17"));
    // The host closes the window once the test has handed it the query's
    // parameters.
    s += QStringLiteral("record SHOW|EOB||%1\nsend\nhold\n").arg(QStringLiteral("\\s").repeated(30));
    s += QStringLiteral("record CLOSE_WIN|SH פרמטרים לשאילתא\nsend\nack\n");
    return s;
}

TEST_F(TotalsHandoffHostTest, ClosingTheParametersWindowPassesEachFieldsText) {
    ASSERT_TRUE(sim.loadAnswers(testing::rowDialogueAnswers()));
    ASSERT_TRUE(connect(parametersWindowScript(2)));
    const QString window = QStringLiteral("SH פרמטרים לשאילתא");
    // The host holds once it has sent the window's records: they are all
    // handled before the test goes on.
    ASSERT_TRUE(testing::waitUntil([&] { return screenNamed(window) != nullptr && sim.holding(); }, 8000))
        << sim.report().toStdString();
    ASSERT_TRUE(recordsHandled());
    // The query's parameter records, as the query loader hands them on.
    kelet* screen = screenNamed(window);
    screen->set_arr_parm_sh_operation(QStringLiteral("0"), QString(), 0, 0);
    screen->set_arr_parm_sh_operation(QString(), QStringLiteral("from"), 1, 1);
    screen->set_arr_parm_sh_operation(QString(), QStringLiteral("to"), 2, 1);
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(15000)) << sim.report().toStdString();
    ASSERT_TRUE(recordsHandled());
    frm_total_sh* totals = frm_total_sh::loaded();
    ASSERT_NE(totals, nullptr);
    ASSERT_EQ(totals->arr_parm_sh_operation.size(), 3u);
    EXPECT_EQ(totals->arr_parm_sh_operation[1].name, QStringLiteral("from"));
    EXPECT_EQ(totals->arr_parm_sh_operation[1].value, QStringLiteral("dan"));
    EXPECT_EQ(totals->arr_parm_sh_operation[2].value, QStringLiteral("17"));
    EXPECT_EQ(totals->arr_parm_sh_operation[2].row, 2);
}

using TotalsGridCopy = testing::KeletTest;

// The host closes the query-parameters window while a screen without
// fields is the active one: nothing is passed, no totals window made.
TEST_F(TotalsGridCopy, ClosingTheParametersWindowWithoutFieldsPassesNothing) {
    QString op = QStringLiteral("CLOSE_WIN"), obj = QStringLiteral("SH פרמטרים לשאילתא"), num, data;
    session->nihul_windows(op, obj, num, data);
    EXPECT_EQ(frm_total_sh::loaded(), nullptr);
}


TEST_F(TotalsGridCopy, HidesTheColumnsOfNoWidthAndShowsNoneAgain) {
    grid::FlexGrid a, b;
    a.setRows(3);
    a.setCols(4);
    b.setRows(4);
    b.setCols(4);
    a.setColWidth(1, 1200);
    a.setColWidth(2, 0);
    a.setColWidth(3, 900);
    b.setColHidden(1, true);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            a.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    b.setTextMatrix(3, 1, QStringLiteral("kept"));
    screen->copy_data_from_flex1_to_flex2(a, b, 2);
    EXPECT_TRUE(b.ColHidden(1)) << "hidden before, a width now";
    EXPECT_TRUE(b.ColHidden(2));
    EXPECT_FALSE(b.ColHidden(3));
    EXPECT_FALSE(b.ColHidden(0));
    EXPECT_EQ(b.ColWidth(1), 1200);
    EXPECT_EQ(b.TextMatrix(2, 2), QStringLiteral("2.2"));
    EXPECT_EQ(b.TextMatrix(1, 0), QStringLiteral("1.0"));
    EXPECT_EQ(b.TextMatrix(1, 3), QString()) << "past the last column";
    EXPECT_EQ(b.TextMatrix(3, 1), QStringLiteral("kept")) << "past the source's rows";
}

} // namespace
} // namespace veltra
