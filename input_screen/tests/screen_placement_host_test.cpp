// Where the host's screen opens: a station whose screen is larger than the
// host's design scales the screen's window up, and the main window may be
// smaller than that screen. The window still opens inside the main window's
// work area, and its grid is no wider than its columns.

#include "host_screen_test_support.h"

#include "VORIREV.h"

#include <QScrollBar>
#include <QStyle>

namespace veltra {
namespace {

using testing::FieldDef;

// In Hebrew (right to left) and in English.
class ScreenPlacementHost : public testing::HostScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenPlacementHost, AScreenDesignedWiderThanTheWorkAreaOpensInsideItWithItsGridNoWiderThanItsColumns) {
    const bool rtl = GetParam();
    foundationState().sw_rtl = rtl;
    main->setRightToLeft(rtl);
    main->resize(816, 640);
    FieldDef amount;
    amount.type = QStringLiteral("5");
    FieldDef name;
    const QString script = QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
                           testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QStringLiteral("orders"),
                                                    {amount, name}, {{QStringLiteral("10"), QStringLiteral("dan")}}) +
                           QStringLiteral("expect BEFORE_ROW|fld_1|1||W_ORDERS|orders|1|zar\n"
                                          "expect ACCEPT|fld_1|1|10|W_ORDERS|orders|1|zar\n"
                                          "expect ACCEPT|fld_2|2|dan|W_ORDERS|orders|1|zar\n"
                                          "expect END_ACCEPT|fld_1|1||W_ORDERS|orders|1|zar\n"
                                          "record CONTINUE\nsend\npause 3000\n");
    ASSERT_TRUE(connect(script));
    // The station's screen is 1280 pixels wide: the 9000 twips of the
    // host's design become 960 pixels, wider than the main window.
    foundationState().g_screen_width = 1280;
    foundationState().g_screen_height = 1024;
    kelet* screen = nullptr;
    ASSERT_TRUE(hostDone([&] {
        screen = screenNamed(QStringLiteral("W_ORDERS"));
        return screen && screen->isVisible() && sim.received().size() >= 7;
    })) << sim.report().toStdString();
    QApplication::processEvents();

    QMdiSubWindow* frame = frameOf(screen);
    ASSERT_NE(frame, nullptr);
    const QRect area = main->mdi->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry()))
        << "frame at " << frame->x() << ", " << frame->width() << " wide; area " << area.width() << " wide";
    EXPECT_EQ(main->mdi->horizontalScrollBar()->maximum(), 0);
    // The window is as wide as the area lets it be.
    EXPECT_EQ(frame->width(), area.width());

    const grid::FlexGrid& grid = *screen->flex;
    int columns = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    for (int col = 0; col < grid.Cols(); ++col)
        if (!grid.ColHidden(col))
            columns += twips::toPixels(grid.ColWidth(col));
    EXPECT_GT(grid.width(), 0);
    EXPECT_LE(grid.width(), columns);
    EXPECT_TRUE(screen->rect().contains(grid.geometry()))
        << "grid at " << grid.x() << ", " << grid.width() << " wide; screen " << screen->width() << " wide";
}

INSTANTIATE_TEST_SUITE_P(Directions, ScreenPlacementHost, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Hebrew" : "English");
                         });

} // namespace
} // namespace veltra
