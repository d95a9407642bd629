// Rows reached with the keys against the stand-in host over loopback: a key
// that takes the grid to a record out of view scrolls it there, and the
// record it reaches is the one whose row dialogue the host gets, upwards as
// well as downwards.

#include "host_screen_test_support.h"

namespace veltra {
namespace {

using testing::numberedRowDialogue;

class GridRowMovesHost : public testing::HostScreenTest {
protected:
    static constexpr int kRecords = 80;
};

TEST_F(GridRowMovesHost, AKeyThatScrollsTheGridOpensTheRecordItReaches) {
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                        testing::hostOpensNumberedRows(kRecords) +
                        numberedRowDialogue(1, QStringLiteral("fld_1")) +
                        // Ctrl+End: the last record, at the last field.
                        numberedRowDialogue(kRecords, QStringLiteral("fld_2")) +
                        // Up: the record above it, in view.
                        numberedRowDialogue(kRecords - 1, QStringLiteral("fld_2")) +
                        // Ctrl+Home: the first record again, far above the view.
                        numberedRowDialogue(1, QStringLiteral("fld_1")) +
                        // Down: the second.
                        numberedRowDialogue(2, QStringLiteral("fld_1"))))
        << sim.report().toStdString();
    kelet* screen = nullptr;
    ASSERT_TRUE(hostDone([&] {
        screen = screenNamed(QStringLiteral("W_ROWS"));
        return screen && sim.received().size() >= 6 && !sessionState().sw_wait_continue;
    })) << sim.report().toStdString();
    grid::FlexGrid& grid = *screen->flex;
    ASSERT_GT(grid.TopRow() + kRecords / 2, grid.BottomRow()) << "the records must not all be in view";

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } moves[] = {{Qt::Key_End, Qt::ControlModifier, kRecords},
                 {Qt::Key_Up, Qt::NoModifier, kRecords - 1},
                 {Qt::Key_Home, Qt::ControlModifier, 1},
                 {Qt::Key_Down, Qt::NoModifier, 2}};
    qsizetype records_sent = sim.received().size();
    for (const auto& move : moves) {
        key(grid, move.key, move.modifiers);
        records_sent += 4;
        ASSERT_TRUE(hostDone([&] { return sim.received().size() >= records_sent && !sessionState().sw_wait_continue; }))
            << "the move to row " << move.row << ": " << sim.report().toStdString();
        EXPECT_EQ(grid.Row(), move.row);
        EXPECT_TRUE(grid.TopRow() <= move.row && move.row <= grid.BottomRow()) << "row " << move.row << " is not in view";
    }
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

} // namespace
} // namespace veltra
