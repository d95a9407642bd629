// The host's records are handled in slices through the event loop, and a
// slice may end after any record: with every slice ending after one record,
// a screen of many rows streamed from the stand-in host over loopback is
// still taken whole and in order, and the row dialogue the host waits for
// comes.

#include "host_screen_test_support.h"

#include "sliced_work.h"

#include <QScopeGuard>

namespace veltra {
namespace {

class SlicedArrivalHost : public testing::HostScreenTest {};

TEST_F(SlicedArrivalHost, AScreenStreamedOneRecordASliceIsTakenWholeAndInOrder) {
    constexpr int kRecords = 500;
    const int normal = SlicedWork::setSliceStepsForTesting(1);
    const auto restore = qScopeGuard([normal] { SlicedWork::setSliceStepsForTesting(normal); });
    ASSERT_TRUE(connect(QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                        testing::hostOpensNumberedRows(kRecords) +
                        testing::numberedRowDialogue(1, QStringLiteral("fld_1"))))
        << sim.report().toStdString();
    kelet* screen = nullptr;
    ASSERT_TRUE(hostDone([&] {
        screen = screenNamed(QStringLiteral("W_ROWS"));
        return screen && sim.passed();
    })) << sim.report().toStdString();
    grid::FlexGrid& grid = *screen->flex;
    ASSERT_GE(grid.Rows(), kRecords + 1);
    for (int r = 1; r <= kRecords; ++r) {
        ASSERT_EQ(vb::Trim(grid.TextMatrix(r, 1)), QString::number(r)) << "row " << r;
        ASSERT_EQ(vb::Trim(grid.TextMatrix(r, 2)), QStringLiteral("name %1").arg(r)) << "row " << r;
    }
}

} // namespace
} // namespace veltra
