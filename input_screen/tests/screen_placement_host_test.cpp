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
class ScreenPlacementHost : public testing::HostScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    // The order screen of an amount and a name, opened by the host in a
    // main window of that size on a station screen of that size, with
    // these records, and its first record's row dialogue answered; null
    // (with the failure said) when it does not come about.
    kelet* openOrders(QSize mainWindow, QSize stationScreen, const QList<QStringList>& records) {
        const bool rtl = GetParam();
        foundationState().sw_rtl = rtl;
        main->setRightToLeft(rtl);
        main->resize(mainWindow);
        FieldDef amount;
        amount.type = QStringLiteral("5");
        const QStringList& first = records.first();
        const QString script =
            QStringLiteral("timeout 5000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
            testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QStringLiteral("orders"), {amount, FieldDef{}},
                                     records) +
            QStringLiteral("expect BEFORE_ROW|fld_1|1||W_ORDERS|orders|1|zar\n"
                           "expect ACCEPT|fld_1|1|%1|W_ORDERS|orders|1|zar\n"
                           "expect ACCEPT|fld_2|2|%2|W_ORDERS|orders|1|zar\n"
                           "expect END_ACCEPT|fld_1|1||W_ORDERS|orders|1|zar\n"
                           // The host keeps the link while the test looks.
                           "record CONTINUE\nsend\nhold\n")
                .arg(first[0], first[1]);
        if (!connect(script)) {
            ADD_FAILURE() << sim.report().toStdString();
            return nullptr;
        }
        foundationState().g_screen_width = int16_t(stationScreen.width());
        foundationState().g_screen_height = int16_t(stationScreen.height());
        kelet* screen = nullptr;
        if (!hostDone([&] {
                screen = screenNamed(QStringLiteral("W_ORDERS"));
                return screen && screen->isVisible() && sim.received().size() >= 7;
            })) {
            ADD_FAILURE() << sim.report().toStdString();
            return nullptr;
        }
        QApplication::processEvents();
        return screen;
    }
};

TEST_P(ScreenPlacementHost, AScreenDesignedWiderThanTheWorkAreaOpensInsideItWithItsGridNoWiderThanItsColumns) {
    // The station's screen is 1280 pixels wide: the 9000 twips of the
    // host's design become 960 pixels, wider than the main window.
    kelet* screen = openOrders({816, 640}, {1280, 1024}, {{QStringLiteral("10"), QStringLiteral("dan")}});
    ASSERT_NE(screen, nullptr);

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

TEST_P(ScreenPlacementHost, AMaximisedScreensGridFillsTheWindowAndComesBackWithIt) {
    QList<QStringList> rows;
    for (int r = 1; r <= 60; ++r)
        rows.append({QString::number(r), QStringLiteral("name %1").arg(r)});
    kelet* screen = openOrders({1024, 700}, {800, 600}, rows);
    ASSERT_NE(screen, nullptr);
    const bool rtl = GetParam();
    const grid::FlexGrid& grid = *screen->flex;
    const QRect normal = grid.geometry();
    const int normalRows = grid.BottomRow() - grid.TopRow();
    ASSERT_GT(normal.height(), 0);

    QMdiSubWindow* frame = frameOf(screen);
    frame->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.height() > normal.height(); }, 2000))
        << "the grid stays " << normal.height() << " high in a window " << screen->height() << " high";
    // Down to the strip of the window's commands at its bottom, and against
    // the edge the reading starts from.
    EXPECT_GT(grid.geometry().bottom(), screen->height() - 100) << "grid ends at " << grid.geometry().bottom();
    EXPECT_LE(grid.geometry().bottom(), screen->height());
    if (rtl)
        EXPECT_GT(grid.geometry().right(), screen->width() - 80) << "grid ends at " << grid.geometry().right();
    else
        EXPECT_LT(grid.geometry().left(), 80) << "grid starts at " << grid.geometry().left();
    EXPECT_GT(grid.BottomRow() - grid.TopRow(), normalRows) << "more rows show";

    const int maximisedHeight = grid.height();
    frame->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.height() < maximisedHeight; }, 2000))
        << "back in its own size the grid shrinks with it";
    EXPECT_TRUE(screen->rect().contains(grid.geometry()))
        << "grid at " << grid.x() << "," << grid.y() << " " << grid.width() << "x" << grid.height() << " in "
        << screen->width() << "x" << screen->height();
}

INSTANTIATE_TEST_SUITE_P(Directions, ScreenPlacementHost, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Hebrew" : "English");
                         });

} // namespace
} // namespace veltra
