// Moving between the grid's records on the navigation bar: where next and
// last stop by the new-record switch and the blank last row, the buttons'
// states and the position text, the bar shown only where it fits, the
// unsaved row that holds every move, and the window's confirm and cancel
// buttons.

#include "row_life_test_support.h"

#include "VORIREV.h"
#include "command_toolbar.h"
#include "control_place.h"
#include "mdl_system.h"
#include "navigation.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class RecordNavigationTest : public testing::RowLifeTest {
protected:
    ::navigation& bar() { return *screen->navigation; }
    // Two fields over four record rows; rows 1-3 hold data, row 4 as given.
    void fourRows(bool lastHoldsData, const char* newRecords) {
        fields(QList<FieldDef>(2), 4);
        for (int r = 1; r <= 3; ++r)
            fillRow(r, {QString::number(r), QStringLiteral("x")});
        fillRow(4, lastHoldsData ? QStringList{QStringLiteral("4"), QStringLiteral("x")} : QStringList{"", ""});
        windowRecord().sw_new_rec = QString::fromUtf8(newRecords);
    }
    // The current record at grid row r, saved as the host showed it.
    void standAt(int r) {
        at(r);
        // The cell's text as its entry keeps it: a cell left without Enter
        // gets it back.
        screen->rows.cell_text_at_entry = flex().Text();
        screen->init_arr_empty();
        screen->init_arr_last_row();
        screen->calls.clear();
    }
};

TEST_F(RecordNavigationTest, NextStopsBeforeTheBlankNewRowOnlyWhereNewRecordsAreAllowed) {
    const struct {
        const char* letter;
        bool lastHoldsData;
        int from;
        int next; // the row Next reaches
    } cases[] = {
        {"כ", false, 2, 3}, {"כ", false, 3, 3}, // row 4 is the blank new row
        {"ל", false, 3, 4},                     // the blank row is a record here
        {"כ", true, 3, 4},  {"ל", true, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + (c.lastHoldsData ? " data" : " blank") + " from " +
                     std::to_string(c.from));
        fourRows(c.lastHoldsData, c.letter);
        standAt(c.from);
        Q_EMIT bar().NextRec();
        EXPECT_EQ(flex().Row(), c.next);
    }
}

TEST_F(RecordNavigationTest, LastGoesToTheLastRecordTheSwitchAllows) {
    const struct {
        const char* letter;
        bool lastHoldsData;
        int last;
    } cases[] = {{"כ", true, 4}, {"ל", true, 3}, {"כ", false, 3}, {"ל", false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + (c.lastHoldsData ? " data" : " blank"));
        fourRows(c.lastHoldsData, c.letter);
        standAt(1);
        Q_EMIT bar().LastRec();
        EXPECT_EQ(flex().Row(), c.last);
        Q_EMIT bar().FirstRec();
        EXPECT_EQ(flex().Row(), 1);
        EXPECT_EQ(screen->paging.currentRow(), 1);
    }
}

TEST_F(RecordNavigationTest, AButtonClickMovesAndPreviousStopsAtTheFirst) {
    fourRows(true, "כ");
    standAt(2);
    screen->enabled_prev_next_command();
    QTest::mouseClick(bar().cmd_next_rec, Qt::LeftButton);
    EXPECT_EQ(flex().Row(), 3);
    Q_EMIT bar().PrevRec();
    Q_EMIT bar().PrevRec();
    Q_EMIT bar().PrevRec();
    EXPECT_EQ(flex().Row(), 1);
}

TEST_F(RecordNavigationTest, AnUnsavedRowHoldsEveryMove) {
    fourRows(true, "כ");
    standAt(2);
    fillRow(2, {"2", "changed"});
    flex().show();
    screen->txtMax->setFocus();
    ASSERT_EQ(screen->focusWidget(), screen->txtMax);
    Q_EMIT bar().NextRec();
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(message(), " התבצעו ברשומה שינויים שטרם נשמרו ");
    QWidget* focus = screen->focusWidget();
    EXPECT_TRUE(focus == &flex() || flex().isAncestorOf(focus)) << "the grid has the focus back";
    Q_EMIT bar().LastRec();
    Q_EMIT bar().FirstRec();
    EXPECT_EQ(flex().Row(), 2);
}

TEST_F(RecordNavigationTest, TheButtonsAndTheTextFollowThePosition) {
    fourRows(false, "כ");
    standAt(1);
    screen->paging.max_rows = 3;
    screen->enabled_prev_next_command();
    EXPECT_FALSE(bar().EnableFirstRec());
    EXPECT_FALSE(bar().EnablePrevRec());
    EXPECT_TRUE(bar().EnableNextRec());
    EXPECT_TRUE(bar().EnableLastRec());
    EXPECT_TRUE(bar().EnableNewRec()) << "3 records, 2 < 3";
    EXPECT_TRUE(button("t_new")->Enabled());
    EXPECT_TRUE(item("f_new")->isEnabled());
    EXPECT_EQ(bar().Text(), QString(15, ' ') + "1מ: 3") << "the blank new row is no record";
    EXPECT_EQ(bar().toolTip(), "1/3");

    screen->paging.max_rows = 2;
    at(3);
    screen->enabled_prev_next_command();
    EXPECT_TRUE(bar().EnableFirstRec());
    EXPECT_FALSE(bar().EnableNextRec()) << "the last record";
    EXPECT_FALSE(bar().EnableNewRec());
    EXPECT_FALSE(button("t_new")->Enabled());
    EXPECT_FALSE(item("f_new")->isEnabled());
    EXPECT_EQ(bar().Text(), QString(15, ' ') + "3מ: 3");

    // The lighter form counts every row and leaves the new-record button.
    screen->enabled_navigation();
    EXPECT_TRUE(bar().EnableNextRec()) << "3 is not the 4 rows counted";
    EXPECT_FALSE(bar().EnableNewRec());
}

TEST_F(RecordNavigationTest, AnEmptyGridReadsOneOfOne) {
    fields(QList<FieldDef>(2), 0);
    ASSERT_EQ(flex().Rows(), 1);
    screen->init_txt_navigation_text();
    EXPECT_EQ(bar().Text(), QString(15, ' ') + "1" + "מ:" + " " + "1");
    EXPECT_EQ(bar().toolTip(), "1/1");
}

TEST_F(RecordNavigationTest, TheFormStepsThroughTheRecordsItShows) {
    fourRows(true, "כ");
    screen->state.sw_show = QStringLiteral("rahav");
    screen->tipul_rahav();
    standAt(1);
    screen->paging.curr_col_sade = 2;
    screen->enabled_prev_next_command();
    EXPECT_FALSE(bar().EnableFirstRec());
    EXPECT_FALSE(bar().EnablePrevRec());
    Q_EMIT bar().PrevRec();
    EXPECT_EQ(screen->paging.curr_rec, 0) << "nothing before the first";
    EXPECT_TRUE(screen->calls.filter("disp_tochen_line_rahav").isEmpty());

    Q_EMIT bar().NextRec();
    EXPECT_EQ(screen->paging.curr_rec, 1);
    EXPECT_EQ(screen->calls, (QStringList{"disp_tochen_line_rahav", "curr_screen_event set_focus|2|"}));
    Q_EMIT bar().LastRec();
    EXPECT_EQ(screen->paging.curr_rec, 3);
    // The form never steps past the grid's last row.
    screen->next_record(-1);
    EXPECT_EQ(screen->paging.curr_rec, 3);
    Q_EMIT bar().FirstRec();
    EXPECT_EQ(screen->paging.curr_rec, 0);

    // Update mode and criteria entry move nothing.
    screen->state.sw_show = QStringLiteral("IDKUN");
    screen->next_record(-1);
    screen->last_record();
    EXPECT_EQ(screen->paging.curr_rec, 0);
}

TEST_F(RecordNavigationTest, TheBarShowsOnlyWhereItFits) {
    const struct {
        int widthPixels;
        const char* letter;
        bool shown;
    } cases[] = {{700, "כ", true}, {700, "ל", false}, {119, "כ", false}, {120, "כ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.widthPixels) + " " + c.letter);
        screen->resize(c.widthPixels, 400);
        ASSERT_EQ(place::innerWidth(screen), c.widthPixels * 15);
        screen->visible_navigation(QString::fromUtf8(c.letter));
        EXPECT_EQ(!bar().isHidden(), c.shown) << place::innerWidth(screen) << " twips";
    }
}

TEST_F(RecordNavigationTest, TheWindowsButtons) {
    fourRows(true, "כ");
    standAt(2);
    screen->state.sw_flex_busy = true;
    flex().Select(2, 2);
    screen->state.sw_flex_busy = false;
    display_hodaa(QStringLiteral("exist_key"));
    ASSERT_FALSE(main->Status_Msg->isHidden());
    screen->cmd_ishur_win->click();
    EXPECT_EQ(screen->calls, QStringList{"flex_KeyUp 999|0"}) << "the grid confirmed as by the End key";
    EXPECT_EQ(screen->state.num_col_before_end, 2);
    EXPECT_TRUE(main->Status_Msg->isHidden()) << "the message line is cleared";

    screen->state.sw_show = QStringLiteral("rahav");
    screen->paging.curr_col_sade = 2;
    screen->calls.clear();
    screen->cmd_ishur_win->click();
    EXPECT_EQ(screen->calls, QStringList{"TipulKeyDown 2|35|0"}) << "the End key in the current field";

    // The cancel button, pressed and released: a border while it is down,
    // and the window's delete sent. (The mouse events go to the button
    // itself: the screen's frame in the main window may cover its place.)
    QPushButton* image = screen->cmd_del_win;
    image->show();
    const QPointF centre(image->width() / 2.0, image->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, image->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, image->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(image->property("BorderStyle").toInt(), 0);
    QApplication::sendEvent(image, &press);
    EXPECT_EQ(image->property("BorderStyle").toInt(), 1);
    QApplication::sendEvent(image, &release);
    EXPECT_EQ(image->property("BorderStyle").toInt(), 0);
    EXPECT_EQ(sentOps(), QStringList{"DEL_WIN||"});
}

} // namespace
} // namespace veltra
