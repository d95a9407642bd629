// The focus engine on a real grid: the row dialogue held back while the
// user runs through the rows and run at once for a click, the field entry's
// BEFORE and the host's FOCUS_NB, criteria entry that tells the host
// nothing, and the program's moves of the focus.

#include "grid_dialogue_test_support.h"

#include "frm_tikshoret.h"
#include "RowPickerWs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class FocusEngine : public testing::GridDialogueTest {};

TEST_F(FocusEngine, ARunOfDownKeysReachesTheHostOnce200MsAfterTheLastKey) {
    plainFields(3, 12);
    placeOn(1, 1);
    screen->state.last_row = 1;
    flex().setFocus();
    for (int k = 0; k < 5; ++k) {
        if (k > 0)
            timer->advance(50);
        key(Qt::Key_Down);
    }
    EXPECT_EQ(flex().Row(), 6);
    timer->advance(199);
    EXPECT_TRUE(sentAs("BEFORE_ROW").isEmpty());
    timer->advance(1);
    const QList<ClientRecord> rows = sentAs("BEFORE_ROW");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rowKey(rows[0]), "K6");
    EXPECT_EQ(screen->paging.currentRow(), 6);
    timer->advance(1000);
    EXPECT_EQ(sentAs("BEFORE_ROW").size(), 1);

    // A click on another row needs no timer.
    hostAnswered();
    sent.clear();
    clickCell(3, 2);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(flex().Row(), 3);
    ASSERT_EQ(sentAs("BEFORE_ROW").size(), 1);
    EXPECT_EQ(rowKey(sentAs("BEFORE_ROW")[0]), "K3");
}

TEST_F(FocusEngine, AfterFocusNbTheNextFieldEntrySendsNoBeforeAndTheOneAfterItDoes) {
    QList<FieldDef> defs(3);
    for (FieldDef& f : defs)
        f.bdika_bef = QStringLiteral("כ");
    fields(defs, 3);
    placeOn(1, 1);
    screen->state.last_row = 1;
    // The host's FOCUS_NB through the session's own dispatcher.
    QString op = QStringLiteral("FOCUS_NB"), obj = QStringLiteral("fld_2"), num, data;
    session->nihul_windows(op, obj, num, data);
    EXPECT_TRUE(screen->state.t_focus_no_before);
    sent.clear();
    screen->flex_curr_screen_event(QStringLiteral("set_focus"), 1, 2, QString());
    EXPECT_EQ(flex().Col(), 2);
    EXPECT_TRUE(sentAs("BEFORE").isEmpty());
    screen->flex_curr_screen_event(QStringLiteral("set_focus"), 1, 3, QString());
    const QList<ClientRecord> before = sentAs("BEFORE");
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(before[0].obj, "fld_3");
    EXPECT_EQ(before[0].obj_num, "3");
    EXPECT_EQ(mode(before[0]), "zar");
}

TEST_F(FocusEngine, CriteriaEntryTellsTheHostNothing) {
    QList<FieldDef> defs(3);
    for (FieldDef& f : defs)
        f.bdika_bef = QStringLiteral("כ");
    fields(defs, 4);
    screen->state.sw_show = QStringLiteral("criteria");
    placeOn(1, 1);
    screen->flag_force_before_row = true;
    flex().setFocus();
    key(Qt::Key_Down);
    timer->advance(200);
    clickCell(3, 2);
    screen->flex_curr_screen_event(QStringLiteral("set_focus"), 3, 3, QString());
    EXPECT_EQ(flex().Row(), 3);
    EXPECT_EQ(flex().Col(), 3);
    EXPECT_TRUE(sent.isEmpty()) << sent.first().op.toStdString();
}

TEST_F(FocusEngine, AFieldEntryInTheSameRowSendsOneBeforeAndAHostSetFocusOnTheCurrentCellRunsAtOnce) {
    QList<FieldDef> defs(3);
    defs[1].bdika_bef = QStringLiteral("כ");
    fields(defs, 3);
    placeOn(2, 1);
    screen->state.last_row = 2;
    screen->state.sw_deferred_focus = true;
    flex().setFocus();
    // The next column lies in the reading direction.
    key(flex().RightToLeft() ? Qt::Key_Left : Qt::Key_Right);
    ASSERT_EQ(flex().Col(), 2);
    ASSERT_EQ(sentAs("BEFORE").size(), 1);
    EXPECT_EQ(sentAs("BEFORE")[0].obj, "fld_2");
    EXPECT_TRUE(sentAs("BEFORE_ROW").isEmpty());
    hostAnswered();
    sent.clear();
    // The cell is current already: no row or column change, the engine runs.
    screen->flex_curr_screen_event(QStringLiteral("set_focus"), 2, 2, QString());
    EXPECT_EQ(sentAs("BEFORE").size(), 1);
}

TEST_F(FocusEngine, TheProgramsMovesAndTheirLimits) {
    plainFields(3, 4);
    placeOn(2, 2);
    // A cell outside the grid is written down and ignored.
    screen->focuse_fictive(9, 2);
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_FALSE(screen->state.sw_flex_busy);
    EXPECT_TRUE(errorRecords().join(QLatin1Char('\n')).contains(QStringLiteral("kelet:focuse_fictive,  w_col=2, w_c = 2, w_row = 9")));
    // A move without events: no row dialogue.
    screen->focuse_fictive(3, 1);
    EXPECT_EQ(flex().Row(), 3);
    EXPECT_EQ(flex().Col(), 1);
    EXPECT_EQ(screen->paging.curr_col_sade, 1);
    EXPECT_TRUE(sent.isEmpty());
    // A field beyond the last leaves the focus where it is.
    screen->tipul_focus(QStringLiteral("7"), QString(), QString(), QString(), QString(), QStringLiteral("3"));
    EXPECT_EQ(flex().Col(), 1);
    // Column 0 of a row: the next move into a field is a row entry.
    screen->flex_force_before_row(4);
    EXPECT_EQ(flex().Row(), 4);
    EXPECT_EQ(flex().Col(), 0);
    EXPECT_FALSE(screen->state.sw_deferred_focus);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(FocusEngine, TipulFocusByNumberAndByNameReachesTheFieldsOwnColumn) {
    plainFields(3, 4);
    placeOn(1, 1);
    screen->tipul_focus(QStringLiteral("3"), QString(), QString(), QString(), QString(), QStringLiteral("2"));
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(flex().Col(), 3);
    screen->tipul_focus(QStringLiteral("fld_2"), QString(), QString(), QString(), QString(), QString());
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(flex().Col(), 2);
}

TEST_F(FocusEngine, TheNextEnterableColumnIsSelectedAndNoKeyIsTypedForTheColumnsPassed) {
    QList<FieldDef> defs(4);
    defs[1].bdika = QStringLiteral("ל");
    defs[2].bdika = QStringLiteral("ל");
    fields(defs, 2);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Even with the station's option of typing Left keys for the columns.
    stationSettings().sw_send_left_key_option = true;
    placeOn(1, 1);
    flex().setFocus();
    int keys = 0;
    QObject::connect(&flex(), &grid::FlexGrid::KeyDown, [&keys](int&, int) { ++keys; });
    screen->flex_focus_next_fld(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(flex().Col(), 4);
    EXPECT_EQ(keys, 0);
}

TEST_F(FocusEngine, FocusLineEofStartsANewRecordOnlyOnAFilledLastRow) {
    plainFields(2, 3);
    placeOn(1, 1);
    flex().setTextMatrix(3, 1, QStringLiteral("x"));
    EXPECT_EQ(screen->focus_line(QStringLiteral("EOF")), 3);
    EXPECT_EQ(flex().Row(), 3);
    EXPECT_EQ(screen->focus_line(QStringLiteral("2")), 2);
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(screen->focus_line(QStringLiteral("40")), 2); // beyond the last row: nothing
}

TEST_F(FocusEngine, TheFormsFieldActions) {
    plainFields(2, 2);
    auto* label = new QLabel(screen);
    // Visible, enabled; locked is kept while the host holds the row.
    screen->curr_screen_event(QStringLiteral("visible"), label, 0, false, QString());
    EXPECT_TRUE(label->isHidden());
    screen->curr_screen_event(QStringLiteral("enabled"), label, 0, false, QString());
    EXPECT_FALSE(label->isEnabled());
    auto* edit = new QLineEdit(screen);
    screen->state.sw_locked_row = true;
    screen->curr_screen_event(QStringLiteral("locked"), edit, 0, true, QString());
    EXPECT_FALSE(edit->isReadOnly());
    screen->state.sw_locked_row = false;
    screen->curr_screen_event(QStringLiteral("locked"), edit, 0, true, QString());
    EXPECT_TRUE(edit->isReadOnly());
    screen->curr_screen_event(QStringLiteral("shown"), label, 0, true, QString());
    EXPECT_TRUE(label->isHidden());
}

TEST_F(FocusEngine, ACancelledMoveLeavesTheCellAndRaisesNothingAfterIt) {
    plainFields(3, 5);
    placeOn(2, 1);
    screen->state.last_row = 2;
    screen->state.sw_deferred_focus = true;
    flex().setFocus();
    // The fast-find list open under the cell holds Down in its row.
    screen->ListWs->show();
    const QString entry = screen->rows.cell_text_at_entry = QStringLiteral("kept");
    key(Qt::Key_Down);
    EXPECT_EQ(flex().Row(), 2);
    EXPECT_EQ(flex().Col(), 1);
    EXPECT_EQ(screen->rows.cell_text_at_entry, entry); // no later handler ran
    timer->advance(500);
    EXPECT_TRUE(sent.isEmpty());
    screen->ListWs->hide();
}

TEST_F(FocusEngine, InTheFormAMovePastTheLastFieldEndsTheRowOnlyOneWayAndNotInUpdateMode) {
    plainFields(3, 2);
    const struct {
        const char* mode;
        const char* kind;
        bool ends;
    } cases[] = {{"rahav", "ONEWAY", true}, {"rahav", "", false}, {"IDKUN", "ONEWAY", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.kind);
        screen->state.sw_show = QString::fromLatin1(c.mode);
        screen->draw_rahav();
        screen->rows_ended.clear();
        screen->paging.curr_col_sade = 3;
        screen->tipul_focus(QStringLiteral("NEXT_FLD"), QStringLiteral("3"), QString(), QString::fromLatin1(c.kind),
                            QStringLiteral("LEFT"), QString());
        EXPECT_EQ(screen->rows_ended, c.ends ? QStringList{"EOL"} : QStringList{});
    }
}

TEST_F(FocusEngine, InTheFormAFieldShutToEntryPassesTheFocusOnUnlessTheHostPutItThere) {
    QList<FieldDef> defs(3);
    defs[1].bdika = QStringLiteral("ל");
    fields(defs, 2);
    screen->state.sw_show = QStringLiteral("rahav");
    screen->draw_rahav();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    screen->paging.curr_col_sade = 2;
    screen->tipul_setfocus(2, 0, 0, 0, QStringLiteral("sadot_click"));
    EXPECT_EQ(screen->paging.curr_col_sade, 3);
    // The host's own set_focus keeps the field once.
    screen->paging.curr_col_sade = 2;
    screen->state.sw_host_set_focus = true;
    screen->tipul_setfocus(2, 0, 0, 0, QStringLiteral("sadot_click"));
    EXPECT_EQ(screen->paging.curr_col_sade, 2);
    EXPECT_FALSE(screen->state.sw_host_set_focus);
}

} // namespace
} // namespace veltra
