// The grid's keys, typed as real key events: the cell exit and its AFTER,
// keys refused while the host works, type-ahead replayed into the next
// cell, the confirm of End, criteria confirm, more rows on Page Down, the
// clipboard keys, and the host's own keys taking the road of typed ones.

#include "grid_dialogue_test_support.h"
#include "host_screen_test_support.h"

#include "frm_tikshoret.h"
#include "RowPickerWs.h"
#include "BufferModule.h"
#include "host_sim.h"
#include "mdl_system.h"
#include "socket_record_writer.h"
#include "KeyTablesModule.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;

class GridKeys : public testing::GridDialogueTest {
protected:
    // The host's CONTINUE through the session, with its held action.
    void hostContinues() {
        QString op = QStringLiteral("CONTINUE"), obj, num, data;
        session->nihul_windows(op, obj, num, data);
    }
    // The key actions of a released key, as the grid's key up runs them.
    void keyActions(int16_t key, int16_t shift = 0) {
        QString value = flex().Row() >= 0 && flex().Col() >= 0 ? flex().Text() : QString();
        bool confirm = false;
        screen->flex_key_down_or_edit(QStringLiteral("KeyUp"), key, shift, value, confirm);
    }
    void holdFocus(const QString& field, const QString& row) {
        SessionState& s = sessionState();
        s.g_continue_op = QStringLiteral("FOCUS_FLD");
        s.g_continue_obj = field;
        s.g_continue_obj_num.clear();
        s.g_continue_data.clear();
        s.g_continue_header = row;
    }
    // The cell (1, 1) current, its row entered: typing edits it.
    void onFirstCell(int fieldCount = 3, int recordRows = 3) {
        plainFields(fieldCount, recordRows);
        placeOn(1, 1);
        screen->state.last_row = 1;
        screen->state.sw_deferred_focus = true;
        flex().setFocus();
    }
};

TEST_F(GridKeys, TypingAndEnterSendOneAfterWithTheFieldAndTheWholeHeader) {
    onFirstCell();
    type(QStringLiteral("abc"));
    EXPECT_TRUE(flex().isEditing());
    key(Qt::Key_Return);
    const QList<ClientRecord> after = sentAs("AFTER");
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].obj, "fld_1");
    EXPECT_EQ(after[0].obj_num, "1");
    EXPECT_EQ(after[0].data, "abc");
    EXPECT_EQ(after[0].header, vb::Fixed(QStringLiteral("W_ORDERS"), 20) + QString(20, QLatin1Char(' ')) +
                                   vb::Fixed(QStringLiteral("K1"), 8) + vb::Fixed(QStringLiteral("zar"), 10));
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(flex().TextMatrix(1, 1), "abc");
}

TEST_F(GridKeys, TheAfterCarriesTheValueInTheHostsForm) {
    const struct {
        const char* type;
        const char* format;
        const char* typed;
        const char* data;
    } cases[] = {{"504", "", "y", "כ"}, {"266", "HH:MM", "12:30", "12:30:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QList<FieldDef> defs(2);
        defs[0].type = QString::fromLatin1(c.type);
        defs[0].format = QString::fromLatin1(c.format);
        fields(defs, 2);
        placeOn(1, 1);
        screen->state.last_row = 1;
        flex().setFocus();
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        ASSERT_EQ(sentAs("AFTER").size(), 1);
        EXPECT_EQ(sentAs("AFTER")[0].data, QString::fromUtf8(c.data));
        hostAnswered();
        sent.clear();
        host(QStringLiteral("DRAW_FRM"), QString());
    }
}

TEST_F(GridKeys, EscOnAWindowWithoutAProgramAsksTheHostToCloseIt) {
    onFirstCell();
    key(Qt::Key_Escape);
    ASSERT_EQ(sentAs("CLOSE_WIN").size(), 1);
    EXPECT_EQ(sentAs("CLOSE_WIN")[0].header, vb::Fixed(QStringLiteral("W_ORDERS"), 20));
    EXPECT_TRUE(screen->isVisible()); // the window stays until the host closes it
}

TEST_F(GridKeys, WhileTheHostWorksEnterOnlyBeepsWithTypeAheadOff) {
    onFirstCell();
    type(QStringLiteral("abc"));
    key(Qt::Key_Return);
    ASSERT_TRUE(sessionState().sw_wait_continue);
    sent.clear();
    beeps.clear();
    key(Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(beeps, QList<int>{msgbox::AsteriskBeep});
    // With type-ahead on the refusal is silent: the recorder keeps the key.
    beeps.clear();
    foundationState().sw_is_buffer = true;
    keyActions(13);
    EXPECT_TRUE(beeps.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(GridKeys, KeysTypedWhileTheHostWorksAreReplayedIntoTheNextCellInOrder) {
    for (const char* table : {"Heb", "Eng", "ShiftOn", "H2E"})
        FillKeyTables(QString::fromLatin1(table));
    FoundationState& f = foundationState();
    f.sw_is_buffer = f.sw_is_buffer_setting = f.sw_buffer_stopped = true;
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    onFirstCell();
    type(QStringLiteral("abc"));
    key(Qt::Key_Return);
    ASSERT_EQ(sentAs("AFTER").size(), 1);
    // The screen parked the focus in its key catcher and records.
    EXPECT_TRUE(screen->txtMax->hasFocus());
    for (char c : {'d', 'e'})
        QTest::keyClick(main->windowHandle(), c);
    QTest::keyClick(main->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(sentAs("AFTER").size(), 1);
    sent.clear();
    // The host moves to field 2 and hands control back.
    holdFocus(QStringLiteral("fld_2"), QStringLiteral("1"));
    hostContinues();
    const QList<ClientRecord> after = sentAs("AFTER");
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].obj, "fld_2");
    EXPECT_EQ(after[0].data, "de");
    EXPECT_EQ(flex().TextMatrix(1, 2), "de");
    EXPECT_TRUE(f.g_buffer.isEmpty());
}

TEST_F(GridKeys, AnApostropheIsStoredAsAGraveAccent) {
    onFirstCell();
    type(QStringLiteral("a'b"));
    key(Qt::Key_Return);
    ASSERT_EQ(sentAs("AFTER").size(), 1);
    EXPECT_EQ(sentAs("AFTER")[0].data, "a`b");
    // The same without the cell editor open.
    hostAnswered();
    int ascii = '\'';
    screen->flex_KeyPress(ascii);
    EXPECT_EQ(ascii, '`');
}

TEST_F(GridKeys, EndConfirmsOnceAtKeyDownAndItsKeyUpDoesNothing) {
    onFirstCell();
    flex().setTextMatrix(1, 1, QStringLiteral("x"));
    screen->rows.cell_text_at_entry = QStringLiteral("x");
    QTest::keyPress(&flex(), Qt::Key_End);
    ASSERT_EQ(sentAs("AFTER").size(), 1);
    EXPECT_EQ(sentAs("AFTER")[0].data, "x");
    EXPECT_TRUE(screen->state.sw_end_row_pending);
    EXPECT_EQ(flex().Col(), 1); // the grid did not run to its last column
    hostAnswered();
    QTest::keyRelease(&flex(), Qt::Key_End);
    EXPECT_EQ(sent.size(), 1);
    // The caller's pseudo key becomes End.
    int16_t k = 999, s = 0;
    screen->state.sw_show = QStringLiteral("rahav");
    screen->flex_KeyUp(k, s);
    EXPECT_EQ(k, 35);
}

TEST_F(GridKeys, EndInTheOpenEditorReportsWhatWasTyped) {
    onFirstCell();
    type(QStringLiteral("xy"));
    ASSERT_TRUE(flex().isEditing());
    key(Qt::Key_End);
    ASSERT_EQ(sentAs("AFTER").size(), 1);
    EXPECT_EQ(sentAs("AFTER")[0].data, "xy");
    EXPECT_EQ(flex().TextMatrix(1, 1), "xy");
}

TEST_F(GridKeys, EndOnAYesNoFieldEndsTheRowWithoutReportingTheCell) {
    QList<FieldDef> defs(2);
    defs[0].type = QStringLiteral("502");
    fields(defs, 2);
    placeOn(1, 1);
    flex().setFocus();
    flex().setTextMatrix(1, 1, QStringLiteral("כ"));
    QTest::keyClick(&flex(), Qt::Key_End);
    EXPECT_TRUE(sentAs("AFTER").isEmpty());
    EXPECT_FALSE(screen->state.sw_end_row_pending); // tipul_end took it
}

TEST_F(GridKeys, CriteriaConfirmStopsAtTheFirstIllegalCriterion) {
    plainFields(3, 2);
    screen->state.sw_show = QStringLiteral("criteria");
    foundationState().g_lock_input_mode = 1;
    screen->illegal_criteria = {2};
    placeOn(1, 3);
    flex().setFocus();
    QTest::keyClick(&flex(), Qt::Key_End);
    EXPECT_EQ(screen->criteria_checked.size(), 2); // field 3 is not looked at
    EXPECT_TRUE(screen->criteria_checked[1].endsWith(QStringLiteral("check_all_val_before_make_where_st")));
    EXPECT_EQ(flex().Col(), 2);
    EXPECT_FALSE(foundationState().sw_locked);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(GridKeys, PageDownAsksForMoreRowsOnlyNearTheEnd) {
    plainFields(2, 49); // 50 grid rows
    screen->paging.num_rows_in_screen = 10;
    screen->t_flag_next_show = true;
    flex().setFocus();
    const struct {
        int bottom;
        bool asks;
    } cases[] = {{40, true}, {30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        // The top row that puts the wanted row at the bottom of the view.
        for (int top = 1; top < flex().Rows() && flex().BottomRow() != c.bottom; ++top)
            flex().setTopRow(top);
        ASSERT_EQ(flex().BottomRow(), c.bottom);
        placeOn(c.bottom, 1);
        hostAnswered();
        sent.clear();
        keyActions(34);
        EXPECT_EQ(sentAs("SHOW").size(), c.asks ? 1 : 0);
        if (c.asks)
            EXPECT_EQ(sentAs("SHOW")[0].obj, "NEXT");
    }
    // The window holds no more: no question.
    screen->paging.max_rows = 49;
    hostAnswered();
    sent.clear();
    keyActions(34);
    EXPECT_TRUE(sentAs("SHOW").isEmpty());
}

TEST_F(GridKeys, ShiftCCopiesTheCellAndCtrlVPastesOnlyIntoACellThatMayBeEdited) {
    QList<FieldDef> defs(2);
    defs[1].bdika = QStringLiteral("ל");
    fields(defs, 2);
    placeOn(1, 1);
    flex().setFocus();
    flex().setTextMatrix(1, 1, QStringLiteral("copied"));
    key(Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "copied");
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    placeOn(1, 2); // a field shut to entry
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(flex().TextMatrix(1, 2), "");
    placeOn(2, 1);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(flex().TextMatrix(2, 1), "pasted");
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(GridKeys, RefusedAndClosedCells) {
    QList<FieldDef> defs(2);
    defs[0].hova = QStringLiteral("ח");
    defs[1].bdika = QStringLiteral("ל");
    fields(defs, 2);
    placeOn(1, 1);
    flex().setFocus();
    // The record-number column takes no key.
    placeOn(1, 0);
    beeps.clear();
    keyActions(13);
    EXPECT_EQ(beeps.size(), 1);
    // An empty mandatory field is not reported.
    placeOn(1, 1);
    key(Qt::Key_Return);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(foundationState().g_hodaa_text, QStringLiteral("חובה להזין ערך לשדה: שדה"));
    // Delete does nothing on a field shut to entry.
    flex().setTextMatrix(1, 2, QStringLiteral("stays"));
    placeOn(1, 2);
    key(Qt::Key_Delete);
    EXPECT_EQ(flex().TextMatrix(1, 2), "stays");
    placeOn(1, 1);
    flex().setTextMatrix(1, 1, QStringLiteral("goes"));
    key(Qt::Key_Delete);
    EXPECT_EQ(flex().TextMatrix(1, 1), "");
}

// No key puts a control character into a cell or into what the host
// receives: each key pressed on the cell as it stands and again inside a
// value being typed, which Enter then reports.
TEST_F(GridKeys, NoKeyStoresOrSendsAControlCharacter) {
    onFirstCell(2, 2);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } keys[] = {{Qt::Key_X, Qt::NoModifier, "x"},         {Qt::Key_7, Qt::NoModifier, "7"},
                {Qt::Key_Space, Qt::NoModifier, "space"}, {Qt::Key_Delete, Qt::NoModifier, "Delete"},
                {Qt::Key_Backspace, Qt::NoModifier, "Backspace"}, {Qt::Key_Tab, Qt::NoModifier, "Tab"},
                {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},  {Qt::Key_B, Qt::ControlModifier, "Ctrl+B"},
                {Qt::Key_H, Qt::ControlModifier, "Ctrl+H"},  {Qt::Key_M, Qt::ControlModifier, "Ctrl+M"},
                {Qt::Key_Escape, Qt::NoModifier, "Escape"},  {Qt::Key_F2, Qt::NoModifier, "F2"},
                {Qt::Key_F5, Qt::NoModifier, "F5"},          {Qt::Key_F9, Qt::NoModifier, "F9"}};
    auto control = [](const QString& text) {
        for (QChar c : text)
            if (c.category() == QChar::Other_Control)
                return true;
        return false;
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        hostAnswered();
        flex().FinishEditing(true);
        placeOn(1, 1);
        flex().setTextMatrix(1, 1, QStringLiteral("old"));
        flex().setFocus();
        sent.clear();
        testing::pressKey(keyTarget(), k.key, k.modifiers);
        EXPECT_FALSE(control(flex().EditText()));
        type(QStringLiteral("a"));
        testing::pressKey(keyTarget(), k.key, k.modifiers);
        type(QStringLiteral("b"));
        EXPECT_FALSE(control(flex().EditText()));
        key(Qt::Key_Return);
        EXPECT_FALSE(control(flex().TextMatrix(1, 1))) << flex().TextMatrix(1, 1).toStdString();
        for (const ClientRecord& r : sent)
            EXPECT_FALSE(control(r.data)) << r.op.toStdString() << " " << r.data.toStdString();
    }
}

// Keys are read by the key pressed, whatever the layout types: the key C
// types "ב" on a Hebrew layout, and Ctrl with it is still Ctrl+C. A release
// that the keyboard's auto-repeat makes is no key up.
TEST_F(GridKeys, KeysAreReadByThePhysicalKeyAndAutoRepeatIsNoRelease) {
    onFirstCell();
    flex().setTextMatrix(1, 1, QStringLiteral("copied"));
    QApplication::clipboard()->clear();
    const QString bet = QStringLiteral("ב");
    QKeyEvent press(QEvent::KeyPress, Qt::Key(bet.at(0).unicode()), Qt::ControlModifier, bet);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key(bet.at(0).unicode()), Qt::ControlModifier, bet);
    QApplication::sendEvent(&flex(), &press);
    QApplication::sendEvent(&flex(), &release);
    EXPECT_EQ(QApplication::clipboard()->text(), "copied");

    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&flex(), &repeated);
    EXPECT_TRUE(sent.isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(sentAs("AFTER").size(), 1);
}

// Over loopback: the host names Down and then Enter, each replayed at its
// CONTINUE. Down takes the road of a typed Down (the row dialogue 200 ms
// after it), Enter that of a typed Enter (the cell reported).
TEST_F(GridKeys, TheHostsDownAndEnterMoveAndConfirmAsTypedKeys) {
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    onFirstCell(2, 3);
    flex().setTextMatrix(2, 1, QStringLiteral("v2"));
    session->setRecordWriter(std::make_unique<SocketRecordWriter>(session->tcpclient, nullptr));
    Unhook();

    host_sim::HostSim sim;
    // The host names its keys once the user's grid has the focus.
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\naccept\nhold\n"
                                              "record PRESS_KEY|fld_1||DOWN\nrecord CONTINUE\nsend\nack\n"
                                              "expect BEFORE_ROW|fld_1|1||W_ORDERS||K2|zar\n"
                                              "expect ACCEPT|fld_1|1|v2|W_ORDERS||K2|zar\n"
                                              "expect ACCEPT|fld_2|2||W_ORDERS||K2|zar\n"
                                              "expect END_ACCEPT|fld_1|1||W_ORDERS||K2|zar\n"
                                              "record CONTINUE\nrecord PRESS_KEY|fld_1||ENTER\nrecord CONTINUE\nsend\nack\n"
                                              "expect AFTER|fld_1|1|v2|W_ORDERS||K2|zar\n")))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
    ASSERT_EQ(session->socketState(), RecordWriter::kConnected);
    // Opening the link leaves no window active; the user's window is.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return flex().hasFocus(); }, 5000));
    sim.proceed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return flex().Row() == 2; }, 5000)) << sim.report().toStdString();
    // The row dialogue waits for the deferred focus, as after a typed Down.
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(sessionState().sw_wait_continue); // nothing sent yet

    timer->advance(200);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(flex().Row(), 2);
}

} // namespace
} // namespace veltra
