// A row's life against the stand-in host over loopback: the row opened when
// the focus enters it, ended with UPDATE and accepted by the host, changed
// and undone, and deleted at the host's command, each step waiting for the
// host's CONTINUE as the real client does.

#include "row_life_test_support.h"

#include "frm_tikshoret.h"
#include "host_sim.h"
#include "mdl_system.h"
#include "session_state.h"
#include "socket_record_writer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class RowLifeHostTest : public testing::RowLifeTest {
protected:
    bool hostAnswered(host_sim::HostSim& sim, int records) {
        return QTest::qWaitFor(
            [&] { return sim.received().size() >= records && !sessionState().sw_wait_continue; }, 8000);
    }
};

TEST_F(RowLifeHostTest, EnteringEndingUndoingAndDeletingARowWithTheHost) {
    // A key, a field the host does not check, and a mandatory field.
    QList<FieldDef> defs(3);
    defs[0].key = QStringLiteral("כ");
    defs[1].bdika = QStringLiteral("ל");
    defs[2].hova = QStringLiteral("ח");
    fields(defs, 3);
    fillRow(1, {"7", "note", "שלום"});
    fillRow(2, {"8", "more", "עוד"});
    cell(1, 4, QStringLiteral("1"));
    cell(2, 4, QStringLiteral("2"));
    at(1);
    screen->init_arr_last_row();

    session->setRecordWriter(std::make_unique<SocketRecordWriter>(session->tcpclient, nullptr));
    // The application's activation would tell the host too; not this test's.
    foundationState().g_lock_input_mode = 1;
    Unhook();

    host_sim::HostSim sim;
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n"
                                              // The row is opened: the fields the host checks.
                                              "expect BEFORE_ROW|fld_1|1||W_ORDERS||1|zar\n"
                                              "expect ACCEPT|fld_1|1|7|W_ORDERS||1|zar\n"
                                              "expect ACCEPT|fld_3|3|שלום|W_ORDERS||1|zar\n"
                                              "expect END_ACCEPT|fld_1|1||W_ORDERS||1|zar\n"
                                              "record CONTINUE\nsend\n"
                                              // The row ends; the host accepts it.
                                              "expect UPDATE|EOL|||W_ORDERS||1\n"
                                              "record UPDATE|כ\nrecord CONTINUE\nsend\n"
                                              "ack\n"
                                              // Changed, then undone.
                                              "expect UNDO_ROW||||W_ORDERS||1|zar\n"
                                              "record CONTINUE\nsend\n"
                                              // The host deletes the row.
                                              "record DELETE\nrecord CONTINUE\nsend\n"
                                              "ack\n")))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
    ASSERT_EQ(session->socketState(), RecordWriter::kConnected);

    int16_t last = 0;
    screen->tipul_before_row(last);
    EXPECT_EQ(window_update::lockedWindow(), main.get()) << "the main window is not drawn while the host works";
    ASSERT_TRUE(hostAnswered(sim, 4)) << sim.report().toStdString();
    EXPECT_EQ(window_update::lockedWindow(), nullptr) << "the host's CONTINUE draws it again";

    screen->sof_shura(QStringLiteral("EOL"));
    ASSERT_TRUE(hostAnswered(sim, 6)) << sim.report().toStdString();

    cell(1, 3, QStringLiteral("typed"));
    screen->undo_row();
    EXPECT_EQ(text(1, 3), "שלום");
    ASSERT_TRUE(hostAnswered(sim, 7)) << sim.report().toStdString();
    EXPECT_TRUE(screen->calls.contains("bizua_delays_actions UNDO_ROW")) << screen->calls.join("; ").toStdString();

    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->calls.contains("bizua_delays_actions DELETE"); }, 8000))
        << screen->calls.join("; ").toStdString();
    EXPECT_EQ(text(1, 1), "8") << "the row below took the deleted row's place";
    EXPECT_EQ(text(1, 3), "עוד");
    EXPECT_EQ(text(1, 4), "1") << "and its record number";
}

} // namespace
} // namespace veltra
