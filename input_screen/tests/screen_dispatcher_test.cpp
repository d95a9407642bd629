// The screen's dispatcher of host records: every operation of its table is
// known and reaches its handler, the "OK" answers stay off the wire, the
// answers that do go are one-field records, and what is not the screen's
// changes nothing.

#include "host_dialogue_test_support.h"

#include "command_toolbar.h"
#include "foundation_state.h"
#include "main_commands.h"
#include "mdl_screen_event.h"
#include "shell_state.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::blanks;
using testing::columns;
using testing::columnsOf;

// Plays host records into one screen and reads what they leave behind: the handler calls noted in
// `handed`, the answers collected in `sent`, and the session, shell and paging state. Each test
// starts from `threeFields()`, sets the state its operation depends on, then sends records through
// `dispatch()`, or straight to `nihul_masach` where the change to the arguments themselves
// matters. The cases of a table share one screen, so what one case leaves is there for the next.
// That is why the loops clear `handed`, `sent` or the held `g_continue_` values between cases, and
// why some tables depend on their order.
class ScreenDispatcher : public testing::HostDialogueTest {};

TEST_F(ScreenDispatcher, EveryOperationReachesItsHandlerAndTheOkAnswersStayOffTheWire) {
    threeFields();
    // The name is held padded to 20 characters, while the CLEAR_WIN record below brings a bare
    // W_ORDERS and is still expected to match it.
    screen->state.win_name = QStringLiteral("W_ORDERS").leftJustified(20);
    // The DISP_TXT case needs this value: with blanks or CONSTR_Z in the same eight places the
    // record is taken but no handler is called.
    screen->state.sw_constr = QStringLiteral("ט").leftJustified(8);
    screen->paging.first_row = 1;
    screen->paging.curr_rec = 1;
    flex().setRow(1);
    // `handed` lists the expected handler calls in order, and an empty list means the operation is
    // accepted without such a call. DISP_COLOR makes two calls: its first 18 characters,
    // 255000000000000255, go to the colour handler, and the rest, "red", goes to the field handler
    // before that. DISP_FLD cuts nothing, so its 18 digits arrive together with "value".
    const struct {
        const char* op;
        const char* obj;
        const char* num;
        const char* data;
        QStringList handed;
    } cases[] = {
        {"SHOW", "ROW", "1", "abc", {"show_big_arrival SHOW|ROW|1|abc"}},
        {"LOCKED", "כ", "", "", {"tipul_locked_row כ"}},
        {"DELETE", "", "", "", {"delete_record 1|1"}},
        {"INSERT", "", "", "", {"insert_record"}},
        {"UPDATE", "כ", "", "", {"init_arr_last_row"}},
        {"UPDATE", "ל", "", "", {}},
        {"UPDATE", "other", "", "", {}},
        {"NEXT_ROW", "", "", "", {}},
        {"DRAW_FRM", "", "", "123456", {"tipul_draw_frm"}},
        {"CLEAR_WIN", "W_ORDERS", "", "", {"tipul_clean_win"}},
        {"MAKE_FLD", "BOF", "", "2", {}},
        {"IDKUN_FLD", "fld_2", "2", "hova=ח", {"tipul_idkun_fld fld_2|2|hova=ח"}},
        {"DISP_FLD", "fld_1", "1", "123456789012345678value", {"tipul_disp_fld fld_1|123456789012345678value|1"}},
        {"DISP_LOOP", "EOF", "0", "", {"tipul_disp_fld EOF||0"}},
        {"DISP_COLOR", "fld_2", "2", "255000000000000255red",
         {"tipul_disp_fld fld_2|red|2", "tipul_disp_color fld_2|2|255000000000000255|2|current"}},
        {"DISP_TXT", "BOF", "", "line", {"txt_sade_txt_disp_txt BOF|line"}},
        {"MAKE_SQL_1", "", "", "", {"criterion host"}},
        {"NOT_BDIKA", "", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op + std::string(" ") + c.obj);
        screen->handed.clear();
        EXPECT_TRUE(dispatch(QString::fromUtf8(c.op), QString::fromUtf8(c.obj), QString::fromUtf8(c.num),
                             QString::fromUtf8(c.data)));
        EXPECT_EQ(screen->handed, c.handed);
        // `sent` is not cleared in the loop, so an answer to an earlier case would fail the later
        // ones too.
        EXPECT_TRUE(sent.isEmpty()) << sent.value(0).op.toStdString();
    }
    // These three are read once, after the whole table, so they show what the run of operations
    // leaves set, not which case set it.
    EXPECT_TRUE(screen->state.sw_no_bdika);
    EXPECT_TRUE(shellState().sw_back_to_original_screen);
    EXPECT_EQ(sessionState().curr_mode, "SHOW");
}

TEST_F(ScreenDispatcher, AnOperationNotOfTheScreenIsRefusedAndChangesNothing) {
    threeFields();
    // A held confirmation is put in place first, because MAKE_SQL and MAKE_SQL_1 clear one. If the
    // near miss MAKE_SQL2 were taken for either, the check at the end would see it gone.
    sessionState().g_continue_op = QStringLiteral("ISHUR_WIN");
    // Names must match exactly: lower case, a leading blank or a changed ending makes the
    // operation unknown, and the dispatcher answers false.
    for (const char* op : {"NO_SUCH_OP", "show", " SHOW", "MAKE_SQL2"}) {
        SCOPED_TRACE(op);
        EXPECT_FALSE(dispatch(QString::fromLatin1(op), QStringLiteral("כ"), QStringLiteral("2"), QStringLiteral("x")));
    }
    EXPECT_TRUE(screen->handed.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(sessionState().g_continue_op, "ISHUR_WIN");
    EXPECT_FALSE(screen->state.sw_no_bdika);
}

TEST_F(ScreenDispatcher, ARecordWhoseValuesDoNotConvertIsRefusedWholeAndNoFaultIsReported) {
    threeFields();
    const struct {
        const char* op;
        const char* obj;
        const char* num;
        const char* data;
    } cases[] = {
        {"DISP_COLOR", "fld_2", "x", "255000000000000255red"}, // a field number of letters
        {"DISP_COLOR", "fld_2", "2", "AAAAAAAAAABBBBBBBBred"}, // colours of letters
        {"DISP_LOOP", "fld_2", "4", "255000000000000255red"},  // past the screen's fields: nothing, no fault
        {"DISP_FLD", "fld_1", "-1", "value"},                  // likewise
        {"FOCUS_LINE", "row3", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op + std::string(" ") + c.num + " " + c.data);
        screen->handed.clear();
        // The record is held in local variables and given to `nihul_masach` directly, since the
        // call may shorten the data in place. A refused record must leave it whole, which the last
        // check of the loop compares.
        QString op = QString::fromUtf8(c.op), obj = QString::fromUtf8(c.obj), num = QString::fromUtf8(c.num),
                data = QString::fromUtf8(c.data);
        // True means that the operation is one of the screen's, even when its values are refused;
        // false is kept for unknown operations.
        EXPECT_TRUE(screen->nihul_masach(op, obj, num, data)) << "the screen took the record";
        EXPECT_TRUE(screen->handed.isEmpty()) << screen->handed.join("; ").toStdString();
        EXPECT_EQ(data, QString::fromUtf8(c.data)) << "the data is left whole";
    }
    EXPECT_FALSE(reported(QStringLiteral("nihul_masach")));
    EXPECT_TRUE(sent.isEmpty());
    const QString errors = fileText(foundationState().path_err_log);
    // Five records go in but three are logged: field number 'x', the colours of letters, and row3.
    // Field numbers 4 and -1 are numbers outside 1 to 3, and those two records are dropped without
    // a log line.
    EXPECT_EQ(errors.count(QStringLiteral("host record ")), 3) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("host record DISP_COLOR refused: field number 'x' is not a whole "
                                               "number from 1 to 3; OBJ=>fld_2 OBJ_NUM=>x DATA=>255000000000000255red")))
        << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("DISP_LOOP"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("DISP_FLD"))) << errors.toStdString();
}

TEST_F(ScreenDispatcher, TheColourCommandsCutTheirPrefixOffTheDataInPlace) {
    threeFields();
    QString op = QStringLiteral("DISP_LOOP"), obj = QStringLiteral("fld_1"), num = QStringLiteral("1"),
            data = QStringLiteral("123045067012034056the value");
    EXPECT_TRUE(screen->nihul_masach(op, obj, num, data));
    // The first 18 characters, 123045067012034056, are gone from the caller's own string, so code
    // that reads `data` after the call sees the value alone.
    EXPECT_EQ(data, "the value");
}

TEST_F(ScreenDispatcher, FocusLineAnswersWithTheRowAloneInItsOperationColumns) {
    threeFields(5);
    screen->focus_line_row = 3;
    EXPECT_TRUE(dispatch(QStringLiteral("FOCUS_LINE"), QStringLiteral("3")));
    EXPECT_EQ(screen->handed, QStringList{"focus_line 3"});
    ASSERT_EQ(sent.size(), 1);
    const QByteArray record = columnsOf(sent[0]);
    ASSERT_EQ(record.size(), 891);
    EXPECT_EQ(columns(record, 1, 10), "3" + blanks(9));
    // Both ends of a column range count: columns 1 to 10 hold the operation, and 11 to 891 are the
    // other 881 of the record.
    EXPECT_EQ(columns(record, 11, 891), blanks(881));
}

TEST_F(ScreenDispatcher, ASecondMakeShowAnswersTheRowsThatFitAndSwitchesMoreRowsOff) {
    threeFields();
    screen->paging.num_rows_in_screen = 12;
    // The user chose 30 rows on the tool bar.
    screen->t_num_rec_to_show = QStringLiteral("30");
    enable_more_rows_4gl(-1);
    ASSERT_TRUE(mainToolbarButton(QStringLiteral("t_sql_st"))->Enabled());

    EXPECT_TRUE(dispatch(QStringLiteral("MAKE_SHOW")));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].op, "30");
    EXPECT_TRUE(screen->t_flag_next_show);
    EXPECT_TRUE(mainToolbarButton(QStringLiteral("t_sql_st"))->Enabled());

    // The choice of 30 is set again, so the 12 answered next cannot come from an empty choice: the
    // second request passes over the user's number in favour of the rows that fit.
    screen->t_num_rec_to_show = QStringLiteral("30");
    EXPECT_TRUE(dispatch(QStringLiteral("MAKE_SHOW")));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].op, "12");
    EXPECT_EQ(columns(columnsOf(sent[1]), 11, 891), blanks(881));
    EXPECT_FALSE(mainToolbarButton(QStringLiteral("t_sql_st"))->Enabled());
}

TEST_F(ScreenDispatcher, AQueryWindowInPivotOrDataModeWantsAllRows) {
    threeFields();
    screen->WindowCaptionFrom4gl = QStringLiteral("SH_SALES");
    screen->paging.num_rows_in_screen = 12;
    const struct {
        const char* mode;
        const char* answer;
    } cases[] = {{"1", "99999999"}, {"2", "99999999"}, {"0", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        sent.clear();
        // A repeated MAKE_SHOW is answered differently from a first one, so the request state goes
        // back to 0 and the chosen number is emptied before each mode. Mode 0 then falls back to
        // the 12 rows of the screen.
        screen->paging.show_request_state = 0;
        screen->t_num_rec_to_show.clear();
        shellState().g_win_mode = QString::fromLatin1(c.mode);
        EXPECT_TRUE(dispatch(QStringLiteral("MAKE_SHOW")));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].op, QString::fromLatin1(c.answer));
    }
}

TEST_F(ScreenDispatcher, MakeSqlAnswersTheWhereTextWithNoOperationAndClearsAHeldConfirmation) {
    threeFields();
    const struct {
        const char* criteria;
        // Empty or blank criteria become a condition that is true for every row, so the answer is
        // a usable condition even when the user typed none. Its outer blanks are part of the
        // expected text.
        const char* data;
    } cases[] = {{"", " 1=1 "}, {"   ", " 1=1 "}, {"(a = 1)", "(a = 1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        sent.clear();
        // Set again on each pass, because the MAKE_SQL before it has already cleared it.
        sessionState().g_continue_op = QStringLiteral("ISHUR_WIN");
        screen->where_text = QString::fromLatin1(c.criteria);
        EXPECT_TRUE(dispatch(QStringLiteral("MAKE_SQL")));
        ASSERT_EQ(sent.size(), 1);
        const QByteArray record = columnsOf(sent[0]);
        // The first 33 columns and the last 58 stay blank, which leaves columns 34 to 833 for the
        // text.
        EXPECT_EQ(columns(record, 1, 33), blanks(33));
        EXPECT_EQ(sent[0].data, QString::fromLatin1(c.data));
        EXPECT_EQ(columns(record, 834, 891), blanks(58));
        EXPECT_TRUE(sessionState().g_continue_op.isEmpty());
    }
}

TEST_F(ScreenDispatcher, OnlyTheHostsOwnStepsClearAHeldConfirmation) {
    threeFields();
    const struct {
        const char* op;
        const char* obj;
        // For UPDATE the object decides: ל clears the held confirmation and כ keeps it, so the
        // operation name alone does not tell.
        bool cleared;
    } cases[] = {{"UPDATE", "ל", true}, {"MAKE_SQL_1", "", true}, {"UPDATE", "כ", false}, {"LOCKED", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        sessionState().g_continue_op = QStringLiteral("ISHUR_WIN");
        sessionState().g_continue_win = QStringLiteral("W_ORDERS");
        dispatch(QString::fromLatin1(c.op), QString::fromUtf8(c.obj));
        EXPECT_EQ(sessionState().g_continue_op.isEmpty(), c.cleared);
    }
}

TEST_F(ScreenDispatcher, DeleteAndInsertHoldTheirFocusForTheHostsContinue) {
    threeFields();
    for (const char* op : {"DELETE", "INSERT"}) {
        SCOPED_TRACE(op);
        // Empties the held values, so that what DELETE left cannot pass for the result of INSERT.
        update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
        dispatch(QString::fromLatin1(op));
        const SessionState& s = sessionState();
        EXPECT_EQ(s.g_continue_op, QString::fromLatin1(op));
        EXPECT_TRUE(s.g_continue_obj.isEmpty() && s.g_continue_header.isEmpty());
        EXPECT_EQ(s.g_continue_win, "W_ORDERS");
    }
}

TEST_F(ScreenDispatcher, TheHostsFastFindUpdateChangesOneFieldAndItsHeaderPicture) {
    threeFields();
    screen->arr_sade[1].fast_find_sql = QStringLiteral("select 1");
    flex().setCellPicture(0, 2, QStringLiteral("FastFindPic"));
    const struct {
        const char* num;
        const char* data;
        const char* sql;
        // The order matters: the first two cases must find the starting text and picture, the
        // third empties both, and the fourth brings them back from " select 2 ", trimmed. Field
        // number 2 counts from 1, so it is `arr_sade[1]` but column 2 of the header row.
        const char* picture;
    } cases[] = {
        {"0", "", "select 1", "FastFindPic"},   // no field: nothing
        {"x", "", "select 1", "FastFindPic"},
        {"2", "    ", "", "RegularFindPic"},
        {"2", " select 2 ", "select 2", "FastFindPic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num + std::string("/") + c.data);
        EXPECT_TRUE(dispatch(QStringLiteral("UPDATE"), QStringLiteral("IDKUN_FLD"), QString::fromLatin1(c.num),
                             QString::fromLatin1(c.data)));
        EXPECT_EQ(screen->arr_sade[1].fast_find_sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(flex().CellPicture(0, 2), QString::fromLatin1(c.picture));
    }
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ScreenDispatcher, ClearWinForAnotherWindowOnlyForgetsTheLastRequestRow) {
    threeFields();
    screen->state.win_name = QStringLiteral("W_ORDERS").leftJustified(20);
    screen->paging.last_request_row = QStringLiteral("4");
    // The record is still taken as the screen's own, though W_OTHER does not match its name and no
    // cleaning is handed over.
    EXPECT_TRUE(dispatch(QStringLiteral("CLEAR_WIN"), QStringLiteral("W_OTHER")));
    EXPECT_TRUE(screen->handed.isEmpty());
    EXPECT_TRUE(screen->paging.last_request_row.isEmpty());
}

TEST_F(ScreenDispatcher, DispTxtIsOnlyForATextDocumentScreen) {
    threeFields();
    for (const char* constr : {"        ", "CONSTR_Z"}) {
        screen->state.sw_constr = QString::fromLatin1(constr);
        EXPECT_TRUE(dispatch(QStringLiteral("DISP_TXT"), QStringLiteral("BOF"), QString(), QStringLiteral("x")));
    }
    EXPECT_TRUE(screen->handed.isEmpty());
}

TEST_F(ScreenDispatcher, DrawFrmTakesTheCaptionFromColumnSevenOn) {
    threeFields();
    screen->setWindowTitle(QStringLiteral("before"));
    // Six blanks end before column seven, so there is no caption and the title stays. In the next
    // record the first six characters are dropped, the blanks around "sredrO" trimmed and the
    // letters turned round.
    dispatch(QStringLiteral("DRAW_FRM"), QString(), QString(), QStringLiteral("      "));
    EXPECT_EQ(screen->windowTitle(), "before");
    // The host's caption in visual order, shown in reading order.
    dispatch(QStringLiteral("DRAW_FRM"), QString(), QString(), QStringLiteral("123456  sredrO  "));
    EXPECT_EQ(screen->windowTitle(), "Orders");
}

TEST_F(ScreenDispatcher, NextRowMovesOnlyWhereTheWindowHasANextRow) {
    threeFields(3);
    SessionState& s = sessionState();
    // For FOCUS_FLD the three held values are the operation, the field number and the grid row, so
    // {"FOCUS_FLD", "1", "3"} is field 1 of row 3.
    auto held = [&] { return QStringList{s.g_continue_op, s.g_continue_obj, s.g_continue_header}; };
    auto clear = [] { update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString()); };

    // A grid row below: the first field of the next row, at CONTINUE.
    flex().setRow(2);
    screen->paging.curr_col_sade = 3;
    dispatch(QStringLiteral("NEXT_ROW"));
    EXPECT_EQ(held(), (QStringList{"FOCUS_FLD", "1", "3"}));
    EXPECT_EQ(screen->paging.curr_col_sade, 1);

    // The last grid row of a window that takes no new records stays.
    clear();
    windowRegistryState().arr_window[0].sw_new_rec = QStringLiteral("ל");
    // With three records under the header row, row 3 is the last of four grid rows. The same
    // position is used twice, and the window's `sw_new_rec` alone turns staying put into a fifth
    // row with index 4.
    flex().setRow(3);
    dispatch(QStringLiteral("NEXT_ROW"));
    EXPECT_TRUE(s.g_continue_op.isEmpty());

    // One that does gets a new grid row.
    windowRegistryState().arr_window[0].sw_new_rec = QStringLiteral("כ");
    screen->paging.setPage(0, 3);
    dispatch(QStringLiteral("NEXT_ROW"));
    EXPECT_EQ(flex().Rows(), 5);
    EXPECT_EQ(held(), (QStringList{"FOCUS_FLD", "1", "4"}));

    // The form view on its last held record stays.
    clear();
    screen->state.sw_show = QStringLiteral("rahav");
    flex().setRow(1);
    screen->paging.curr_rec = screen->count_records();
    dispatch(QStringLiteral("NEXT_ROW"));
    EXPECT_TRUE(s.g_continue_op.isEmpty());
    // Below it, the next record and field 1 of the form.
    screen->paging.curr_rec = 1;
    dispatch(QStringLiteral("NEXT_ROW"));
    EXPECT_EQ(screen->paging.curr_rec, 2);
    // In the form view the record moves from 1 to 2 while the held row stays 1, unlike the grid,
    // where the held row is the new one.
    EXPECT_EQ(held(), (QStringList{"FOCUS_FLD", "1", "1"}));
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
} // namespace veltra
