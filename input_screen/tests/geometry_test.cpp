/*
 * Checks how flex_size shares a window's height between the grid and its buttons. Each test
 * changes the window's entry in the shared registry, calls flex_size and reads the outcome from
 * the screen's state. Expected heights are in twips, so the pixel heights of the widgets are
 * converted first.
 */
#include "kelet_test_support.h"

#include "geometry/twips.h"
#include "navigation.h"
#include "window_registry_state.h"

#include <QPushButton>

namespace veltra {
namespace {

using testing::KeletTest;

class GeometryTest : public KeletTest {
protected:
    int twipsHigh(const QWidget* w) const { return twips::fromPixels(w->height()); }
    window_details& registered() { return windowRegistryState().arr_window[0]; }
};

TEST_F(GeometryTest, TheGridLeavesRoomForTheWindowsButtons) {
    const int nav = twipsHigh(screen->navigation);
    const int confirm = twipsHigh(screen->cmd_ishur_win);
    // Height the buttons take from the grid for each pair of switches. The confirm button counts
    // only with כ; with ל for both, the navigation's height is still taken, so the last two cases
    // expect the same.
    const struct {
        const char* confirmSwitch;
        const char* navigationSwitch;
        int extra;
    } cases[] = {{"כ", "כ", nav + confirm}, {"כ", "ל", confirm}, {"ל", "כ", nav}, {"ל", "ל", nav}};
    for (const auto& c : cases) {
        registered().sw_ishur_win = QString::fromUtf8(c.confirmSwitch);
        registered().sw_navigation = QString::fromUtf8(c.navigationSwitch);
        screen->flex_size();
        EXPECT_EQ(screen->state.flex_height, 6000 - 800 - c.extra) << c.confirmSwitch << c.navigationSwitch;
        EXPECT_EQ(screen->state.flex_top, 200);
        EXPECT_EQ(screen->state.flex_width, twips::fromPixels(screen->width()) - 1000);
        EXPECT_EQ(screen->paging.num_rows_in_screen, screen->state.flex_height / screen->flex->RowHeight(1) - 1);
        EXPECT_TRUE(screen->state.sw_enable_resize);
    }
    EXPECT_TRUE(errorRecords().isEmpty());
}

TEST_F(GeometryTest, ATooLowWindowGrowsInTheRowsViewOnly) {
    const int extra = twipsHigh(screen->navigation) + twipsHigh(screen->cmd_ishur_win);
    registered().height = 1000;
    registered().style = QStringLiteral("rahav");
    screen->flex_size();
    // This is 1000 - 800: in this view the buttons' height is not taken off.
    EXPECT_EQ(screen->state.flex_height, 200) << "not shrunk";
    EXPECT_TRUE(errorRecords().isEmpty());
    EXPECT_EQ(main->Status_Msg_panel2.Text, QString());

    registered().style = QStringLiteral("zar");
    screen->flex_size();
    EXPECT_EQ(screen->state.flex_height, 800);
    // A widget's height is whole pixels, so the expected twips make the same round trip through
    // pixels and lose the same fraction.
    EXPECT_EQ(twips::fromPixels(screen->height()), twips::fromPixels(twips::toPixels(extra + 1600)));
    const QStringList records = errorRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].contains(QStringLiteral(" Height Must be min-->") + QString::number(extra + 1600) +
                                    QStringLiteral(" At The Program(4gl) the height is 1000")));
    EXPECT_FALSE(main->Status_Msg_panel2.Text.isEmpty()) << "the user is told";
}

} // namespace
} // namespace veltra
