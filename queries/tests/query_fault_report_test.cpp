// A run-time fault in a query routine or in the totals build is a program
// fault: reported with the fault flag, so that the client's fault window
// shows it (here, with no main window, the fault box that ends the
// program), never in the plain "Error Msg" notice.

#include "shell_test_support.h"

#include "fault_window_closer.h"

#include "frm_tikshoret.h"
#include "frm_total_sh.h"
#include "mdl_sheilta.h"
#include "program_end.h"
#include "session_state.h"

#include <functional>

namespace veltra::testing {
namespace {

class QueryFaultReport : public ShellTest {
protected:
    void TearDown() override {
        delete frm_total_sh::loaded();
        ShellTest::TearDown();
    }
};

TEST_F(QueryFaultReport, AFaultInAQueryRoutineShowsTheFaultWindow) {
    struct Fault {
        const char* procedure; // as the error document names it
        std::function<void()> run;
    };
    const Fault faults[] = {
        {"sheilta_retrieve",
         [] { sheilta_retrieve(QStringLiteral("W1"), QStringLiteral("12"), QStringLiteral("q"), QString(), "0"); }},
        {"send_accept_sheilta", [] { send_accept_sheilta(QStringLiteral("ORDERS"), QStringLiteral("1")); }},
        {"FormulaEditor_Read_OR_COPY_Sql",
         [] {
             FormulaEditor_Read_OR_COPY_Sql(QStringLiteral("READ"), QStringLiteral("12"), QStringLiteral("q"),
                                            QStringLiteral("dana"), QStringLiteral("ORDERS"));
         }},
        // The totals window asked for a parameter it does not hold.
        {"set_arr_parm_sh_operation_value --- frm_total_sh",
         [] { frm_total_sh::instance().set_arr_parm_sh_operation_value(40, QStringLiteral("x")); }},
    };
    // The requests find no session to send through.
    session.reset();
    ASSERT_EQ(frm_tikshoret::loaded(), nullptr);
    for (const auto& [procedure, fault] : faults) {
        SCOPED_TRACE(procedure);
        const auto run = fault;
        boxes.clear();
        FaultWindowCloser closer;
        run();
        // Reported as a program fault: the error document marks it so,
        // and no plain notice stood for it.
        const QStringList records =
            errorRecords().filter(QStringLiteral("proc:  ") + QString::fromLatin1(procedure) + QStringLiteral("   ;"));
        ASSERT_EQ(records.size(), 1) << errorRecords().join('\n').toStdString();
        EXPECT_TRUE(records[0].contains(QStringLiteral("(Error, Closed The Appliction !!!)"))) << records[0].toStdString();
        for (const auto& box : boxes)
            EXPECT_NE(box.title, QStringLiteral("Error Msg")) << box.text.toStdString();
        resetProgramEnd();
    }
}

} // namespace
} // namespace veltra::testing
