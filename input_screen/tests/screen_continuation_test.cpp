// The screen's side of the wait for the host: locked from the session's
// send to its CONTINUE, the focus put back after a held action, the keys
// the host names, the key list, and the whole dialogue over loopback with
// the stand-in host.

#include "host_dialogue_test_support.h"

#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "mdl_system.h"
#include "socket_record_writer.h"
#include "mdl_arr_window.h"
#include "loaded_forms.h"

#include "host_sim.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace veltra {
namespace {

// The tests drive the screen in two ways: directly through its own methods, or through the
// session, where holdKey puts an action on hold and hostContinues lets it run. What the screen
// passes to its neighbouring parts is read from the handed list, which several tests compare
// whole, so an extra or missing call fails them as well as a wrong one.
class ScreenContinuation : public testing::HostDialogueTest {
protected:
    // The held action of the host, carried out at its CONTINUE.
    void holdKey(const QString& obj, const QString& obj_num, const QString& data) {
        // The session state is written directly, as if the host's command had already come and
        // been held. Nothing is carried out until hostContinues runs.
        SessionState& s = sessionState();
        s.g_continue_op = QStringLiteral("PRESS_KEY");
        s.g_continue_obj = obj;
        s.g_continue_obj_num = obj_num;
        s.g_continue_data = data;
    }
    void hostContinues() {
        // The CONTINUE carries no object, number or data, so whatever the screen then does comes
        // from the held g_continue fields.
        QString op = QStringLiteral("CONTINUE"), obj, num, data;
        session->nihul_windows(op, obj, num, data);
    }
    // The key name fills the first ten characters and the shift name follows: "Right" with "ALT"
    // is Right, five blanks, ALT. leftJustified does not cut, so a name longer than ten would push
    // the shift out of its place.
    static QString keyData(const QString& key, const QString& shift = {}) { return key.leftJustified(10) + shift; }
};

TEST_F(ScreenContinuation, TheSessionsSendLocksTheGridAndItsContinueUnlocksIt) {
    threeFields();
    // The window table knows the screen by its place among the loaded forms.
    windowRegistryState().arr_window[0].sys_num = int16_t(loadedForms().indexOf(screen));
    // Window numbers count from 1 and the table from 0, so window 1 is the entry just filled.
    simun_active_win_arr_win(1);
    // Opened for editing first, so that the 0 expected after the send can only come from the lock.
    flex().setEditable(1);
    screen->send_op(QStringLiteral("COPY"));
    EXPECT_EQ(flex().Editable(), 0);
    EXPECT_TRUE(foundationState().sw_locked);
    hostContinues();
    EXPECT_EQ(flex().Editable(), 1);
    EXPECT_FALSE(foundationState().sw_locked);
}

TEST_F(ScreenContinuation, CriteriaEntryLocksOnlyTheInput) {
    threeFields();
    screen->state.sw_show = QStringLiteral("criteria");
    flex().setEditable(1);
    // The second argument is false to lock and true to open again. In criteria entry only the
    // global sw_locked follows it; the grid stays editable.
    screen->locked_screen(11, false);
    EXPECT_EQ(flex().Editable(), 1);
    EXPECT_TRUE(foundationState().sw_locked);
    screen->locked_screen(0, true);
    EXPECT_FALSE(foundationState().sw_locked);
}

TEST_F(ScreenContinuation, TheFormLocksEachOfItsFieldControls) {
    struct Locking : testing::DialogueScreen {
        // The status here runs opposite to the argument of locked_screen: locked_screen(11, false)
        // hands on true, noted as "locked". The base is not called, so this test needs no real
        // controls.
        void curr_screen_event(const QString& op, QWidget*, int16_t index, bool status, const QString&) override {
            note(QStringLiteral("curr_screen_event"),
                 {op, QString::number(index), status ? QStringLiteral("locked") : QStringLiteral("open")});
        }
    };
    auto* form = openScreen<Locking>(record);
    form->state.sw_show = QStringLiteral("rahav");
    // Sets how many controls the lock walks over, numbered from 1, so two controls give two calls
    // for each lock and each unlock.
    form->state.num_sadot_controls = 2;
    form->locked_screen(11, false);
    form->locked_screen(0, true);
    EXPECT_EQ(form->handed, (QStringList{"curr_screen_event locked|1|locked", "curr_screen_event locked|2|locked",
                                         "curr_screen_event locked|1|open", "curr_screen_event locked|2|open"}));
}

TEST_F(ScreenContinuation, AHeldActionPutsTheFocusBackOnItsField) {
    threeFields(3);
    flex().setRow(2);
    flex().setCol(3);
    // With the grid at row 2, column 3, an INSERT returns to the column it stands on, and the
    // other four kinds go to field 1.
    const struct {
        const char* kind;
        const char* field;
    } cases[] = {{"DELETE", "1"}, {"UNDO_ROW", "1"}, {"IDKUN", "1"}, {"SHOW", "1"}, {"INSERT", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        screen->handed.clear();
        // Cleared in every round, so that finding it set shows this action did it and not the one
        // before.
        screen->flag_force_before_row = false;
        screen->bizua_delays_actions(QString::fromLatin1(c.kind));
        // The order matters: an already entered row is not opened with the host again unless the
        // entry is forced, so the force has to be in place before the focus moves.
        EXPECT_EQ(screen->handed, (QStringList{"flex_force_before_row",
                                               QStringLiteral("tipul_focus |%1|||").arg(QLatin1String(c.field))}));
        EXPECT_TRUE(screen->flag_force_before_row);
    }
    // From the header row the grid first goes to row 1 without events.
    flex().setRow(0);
    screen->handed.clear();
    screen->bizua_delays_actions(QStringLiteral("DELETE"));
    EXPECT_EQ(screen->handed.first(), "focuse_fictive 1|1");
}

TEST_F(ScreenContinuation, AHeldShowSizesTheColumnsOnceWhenTheStationAsks) {
    threeFields();
    // Any row but the header, from which the action would first go through focuse_fictive.
    flex().setRow(1);
    screen->state.sw_auto_size_after_show = 1;
    screen->bizua_delays_actions(QStringLiteral("SHOW"));
    // The request is used up by one SHOW; a later one does not size the columns again unless it is
    // set anew.
    EXPECT_EQ(screen->state.sw_auto_size_after_show, 0);
    EXPECT_TRUE(foundationState().sw_keep_hodaa);
}

TEST_F(ScreenContinuation, TheHostsKeyReachesTheFieldOrTheGridByItsName) {
    threeFields();
    // The grid's moving keys are typed into the focused window.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    flex().setRow(1);
    flex().setCol(2);
    // The modes rahav and IDKUN hand the key to the field's TipulKeyDown, zar and criteria to the
    // grid's flex_KeyUp. A field name goes before the number: "fld_1" with "0" gives field 1. A
    // single character goes as its code, "7" as 55, and ALT as shift 4. An unknown name still
    // reaches the field, as key 0.
    const struct {
        const char* show;
        const char* obj;
        const char* num;
        const char* key;
        const char* shift;
        const char* handed;
    } cases[] = {
        {"rahav", "fld_3", "", "ENTER", "", "TipulKeyDown 3|13|0"},
        {"IDKUN", "fld_1", "0", "END", "", "TipulKeyDown 1|35|0"},
        {"rahav", "", "2", "Right", "ALT", "TipulKeyDown 2|39|4"},
        {"rahav", "", "2", "RIGHT", "", "TipulKeyDown 2|0|0"}, // names are taken as they are
        {"zar", "fld_1", "", "PAGEDOWN", "", "flex_KeyUp 34|0"},
        {"criteria", "", "3", "7", "", "flex_KeyUp 55|0"},
        {"zar", "", "", "FIND", "", "flex_KeyUp 119|0"}, // the field of the grid's column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.show) + " " + c.key);
        screen->handed.clear();
        screen->state.sw_show = QString::fromLatin1(c.show);
        screen->press_key(QString::fromLatin1(c.obj), QString::fromLatin1(c.num),
                          keyData(QString::fromLatin1(c.key), QString::fromLatin1(c.shift)));
        EXPECT_EQ(screen->handed, QStringList{QString::fromLatin1(c.handed)});
    }
    // Read after the whole loop: the record about RIGHT is still the last, so the cases after it
    // wrote none of their own.
    EXPECT_TRUE(errorRecords().last().contains(QStringLiteral("RIGHT")));
}

TEST_F(ScreenContinuation, PressKeyUpdateEndsTheRowAndPressesNoKey) {
    threeFields();
    // UPDATE comes in the place of a key name but is taken as the end of the row.
    holdKey(QStringLiteral("fld_1"), QString(), QStringLiteral("UPDATE"));
    hostContinues();
    EXPECT_EQ(screen->handed, QStringList{"sof_shura button"});
}

TEST_F(ScreenContinuation, ALookupWithTheFocusElsewhereIsWrittenDownAndTakesTheCurrentField) {
    threeFields();
    screen->state.sw_show = QStringLiteral("rahav");
    // With neither name nor number given, the form takes its field from here, where the grid took
    // the column it stood on.
    screen->paging.curr_col_sade = 2;
    auto* elsewhere = new QLineEdit(screen);
    // The error record names the control that had the focus, so it needs a name to be looked for.
    elsewhere->setObjectName(QStringLiteral("txt_curr_text"));
    elsewhere->show();
    elsewhere->setFocus();
    const qsizetype before = errorRecords().size();
    screen->press_key(QString(), QString(), keyData(QStringLiteral("FIND")));
    EXPECT_EQ(screen->handed, QStringList{"TipulKeyDown 2|119|0"});
    EXPECT_EQ(errorRecords().size(), before + 1);
    EXPECT_TRUE(errorRecords().last().contains(QStringLiteral("txt_curr_text")));
    // The misplaced focus is only written down; the program is not asked to end and the lookup
    // still goes ahead.
    EXPECT_FALSE(foundationState().program_end_requested);
}

TEST_F(ScreenContinuation, AKeyForAFieldTheScreenHasNotIsReported) {
    threeFields();
    screen->state.sw_show = QStringLiteral("rahav");
    // A name that matches no field is not treated like an empty one: there is no falling back to
    // the current field. The next call does the same with number 9 on a screen of three fields.
    screen->press_key(QStringLiteral("no_such_field"), QString(), keyData(QStringLiteral("ENTER")));
    screen->press_key(QString(), QStringLiteral("9"), keyData(QStringLiteral("ENTER")));
    EXPECT_TRUE(screen->handed.isEmpty());
    EXPECT_TRUE(reported(QStringLiteral("press_key")));
}

TEST_F(ScreenContinuation, TheKeyListFillsTheFieldsInOrderAndPressesEnterOnTheFirst) {
    threeFields();
    screen->state.sw_show = QStringLiteral("rahav");
    // The n-th part goes to field n, and ENTER on field 1 comes after all of them. The empty list
    // fills nothing, although a plain split of an empty string would give one empty part and so
    // blank field 1.
    const struct {
        const char* list;
        QStringList handed;
    } cases[] = {
        {"10,20,30",
         {"tipul_disp_fld |10|1", "tipul_disp_fld |20|2", "tipul_disp_fld |30|3", "TipulKeyDown 1|13|0"}},
        {"7", {"tipul_disp_fld |7|1", "TipulKeyDown 1|13|0"}},
        {"", {"TipulKeyDown 1|13|0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        screen->handed.clear();
        sessionState().g_key_list_parms = QString::fromLatin1(c.list);
        screen->tipul_key_list_parms();
        EXPECT_EQ(screen->handed, c.handed);
        // The list is used up, so a second call would not fill the fields again.
        EXPECT_TRUE(sessionState().g_key_list_parms.isEmpty());
    }
}

// The whole road over loopback: the host's screen commands and the answers
// the screen sends, as the stand-in host received their bytes.
TEST_F(ScreenContinuation, TheDialogueWithTheHostOverLoopback) {
    threeFields(6);
    // The values are told apart in the records: 12 is the answer about the rows in the screen, and
    // 4, 1 and 2 come back as curr_rec, first_row and curr_col_sade in the requests for more rows.
    screen->focus_line_row = 3;
    screen->paging.num_rows_in_screen = 12;
    screen->paging.curr_rec = 4;
    screen->paging.first_row = 1;
    screen->paging.curr_col_sade = 2;
    // From here the session's records go out through its socket, so they are read from
    // sim.received().
    session->setRecordWriter(std::make_unique<SocketRecordWriter>(session->tcpclient, nullptr));
    // The application's activation would tell the host too; not this test's.
    foundationState().g_lock_input_mode = 1;
    Unhook();

    host_sim::HostSim sim;
    // Four records arrive before the screen asks for more rows: the acknowledgement, 3, 12 and the
    // answer to MAKE_SQL. The wait below counts on that number, so a change to the script must
    // change it too.
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n"
                                              // Only LOCKED is acknowledged; its "OK"
                                              // answer stays off the wire.
                                              "record FOCUS_LINE|3\nrecord LOCKED|כ\nrecord MAKE_SHOW\nsend\n"
                                              "ack\nexpect 3\nexpect 12\n"
                                              "record CONTINUE\nrecord MAKE_SQL\nsend\n"
                                              "expect ||| 1=1\n"
                                              "record CONTINUE\nsend\n"
                                              "expect SHOW|NEXT||*|W_ORDERS||6\n"
                                              "expect SHOW|NEXT||*|W_ORDERS||6\n")))
        << sim.scriptError().toStdString();
    // Started before the connection is opened, because its port is asked for there and the socket
    // state is tested straight after, without a wait.
    ASSERT_TRUE(sim.start());
    session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
    ASSERT_EQ(session->socketState(), RecordWriter::kConnected);
    // Once the host has handed control back, the screen asks for more rows:
    // from the more-rows command, and from paging past the last row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.received().size() >= 4 && !sessionState().sw_wait_continue; },
                                8000))
        << sim.report().toStdString();
    screen->send_more_rows_request(true, QStringLiteral("30"));
    screen->send_more_rows_request(false, QString());
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    const QList<QByteArray> received = sim.received();
    ASSERT_GE(received.size(), 2);
    // The host reads the line back: blank substitutes and blank runs.
    auto expand = [](QByteArray line) {
        // Done before the runs are expanded; this byte stands for one blank.
        line.replace(char(0xC8), ' ');
        QByteArray out;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // A run is a count between two tildes: "~8~" becomes eight blanks. A tilde without a
            // partner gives -1 and is copied as it is.
            const qsizetype end = line[i] == '~' ? line.indexOf('~', i + 1) : -1;
            if (end > i) {
                out.append(QByteArray(line.mid(i + 1, end - i - 1).toInt(), ' '));
                // Stops on the closing tilde, which the loop's own step then passes, so it is not
                // taken for the start of another run.
                i = end;
            } else {
                out.append(line[i]);
            }
        }
        return out;
    };
    // The two requests are the last records received, in the order they were sent.
    const QByteArray command = expand(received[received.size() - 2]);
    const QByteArray paging = expand(received.last());
    // Four fields of ten characters from offset 33: the text passed in, curr_rec, first_row and
    // curr_col_sade, each filled up with blanks.
    EXPECT_EQ(command.mid(33, 40), "30" + testing::blanks(8) + "4" + testing::blanks(9) + "1" + testing::blanks(9) +
                                       "2" + testing::blanks(9));
    // Without a text the first field holds ten zero bytes, not blanks, and the other three keep
    // their places from offset 43.
    EXPECT_EQ(paging.mid(33, 10), QByteArray(10, '\0'));
    EXPECT_EQ(paging.mid(43, 30), "4" + testing::blanks(9) + "1" + testing::blanks(9) + "2" + testing::blanks(9));
}

} // namespace
} // namespace veltra
