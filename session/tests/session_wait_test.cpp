// The client's waiting state around a record sent (input, tool bar, host
// timers, watchdog), the watchdog's tick by the socket's state and the
// station's stop setting, the closing of a link that is not connected, and
// the handing on of arrived records (loops, hidden mode, counters).

#include "session_start_test_support.h"

#include "TovrelWinSockModule.h"
#include "frm_buffer.h"
#include "frm_stop_procees.h"
#include "host_wait_sign.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "status_panel.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QTest>
#include <QCursor>
#include <QGuiApplication>
#include "command_toolbar.h"

#include <QToolBar>

using namespace veltra;
using veltra::testing::RecordingWriter;
using veltra::testing::SessionStartTest;

namespace {

// The form is handed a RecordingWriter, so no socket takes part, and an answer from the host
// exists only where a test passes a record to DataTreatement itself.
class SessionWait : public SessionStartTest {
protected:
    // Each writer made by link() is given this same list, so records pile up over several links
    // until a test clears it.
    QList<ClientRecord> sent;
    bool closed = false;
    QToolBar* toolbar = nullptr;

    // The base runs first because it resets the state the main window is then used with. The tool
    // bar belongs to that window, which the base's TearDown deletes, so the pointer holds for one
    // test only.
    void SetUp() override {
        SessionStartTest::SetUp();
        toolbar = VORIREV::get().Toolbar_main;
    }

    // A writer gets its state when it is made, so a test that wants another state links again.
    void link(int state) { form->setRecordWriter(std::make_unique<RecordingWriter>(&sent, &closed, state)); }
};

TEST_F(SessionWait, TheFirstRecordPutsTheClientIntoItsWaitAndLaterOnesOnlyLockAgain) {
    link(RecordWriter::kConnected);
    // The last argument forces the record. The same OK sent with true further down does go out;
    // this one must neither lock the client nor start the watchdog, since no answer would come to
    // end the wait.
    form->send_data(QStringLiteral("OK"), {}, {}, {}, {}, false);
    EXPECT_TRUE(sent.isEmpty()) << "an unforced OK reaches nobody";
    EXPECT_FALSE(foundationState().sw_locked);
    EXPECT_FALSE(form->tmr_stop_process.isActive());

    form->send_data(QStringLiteral("ACTIVATE"), {}, {}, {}, {}, false);
    EXPECT_TRUE(form->arr_timers_enabled()) << "ACTIVATE leaves the host timers running";
    EXPECT_TRUE(foundationState().sw_locked);
    EXPECT_FALSE(toolbar->isEnabled());
    EXPECT_TRUE(sessionState().sw_wait_continue);
    EXPECT_EQ(form->tmr_stop_process.interval(), 5000);
    EXPECT_TRUE(form->tmr_stop_process.isActive());

    // Before CONTINUE the tool bar stays as the first record left it.
    toolbar->setEnabled(true);
    // With lock and tool bar both released by hand, the forced OK shows what is repeated: the lock
    // is taken again, and the host timers, which ACTIVATE left running, now stop.
    foundationState().sw_locked = false;
    form->send_data(QStringLiteral("OK"), {}, {}, {}, {}, true);
    EXPECT_TRUE(toolbar->isEnabled());
    EXPECT_TRUE(foundationState().sw_locked);
    EXPECT_FALSE(form->arr_timers_enabled());
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].op, QStringLiteral("OK"));
    EXPECT_EQ(sent[1].version, QStringLiteral("1"));
    EXPECT_FALSE(sent[1].login);

    // The op sent next is the same text as hidden_password, trailing blanks included, and that
    // record comes out flagged as a login, unlike the OK before it.
    sessionState().hidden_password = QStringLiteral("kos048    ");
    form->send_data(QStringLiteral("kos048    "), QStringLiteral("clerk7"), {}, {}, {}, false);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[2].login);
}

TEST_F(SessionWait, AWaitThatLastsShowsTheWaitPointerAndTheMessageLineUntilTheHostAnswers) {
    link(RecordWriter::kConnected);
    VORIREV& main = VORIREV::get();
    main.show();
    auto continueArrives = [] {
        host_record r{QStringLiteral("CONTINUE"), {}, {}, {}};
        DataTreatement(0, r);
    };

    form->send_data(QStringLiteral("AFTER"), QStringLiteral("CUST"), QStringLiteral("2"), QStringLiteral("x"), {},
                    false);
    ASSERT_TRUE(foundationState().sw_locked);
    // The event loop has not run since the send, so a sign put up after a delay cannot be there
    // yet.
    EXPECT_TRUE(main.Status_Msg->isHidden()) << "a quick answer shows nothing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.Status_Msg->isHidden(); }, 3000));
    EXPECT_EQ(main.Status_Msg_text->text(), QStringLiteral("מתבצעת תקשורת עם השרת"));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The record is handled within this call, so the message line and the pointer must be back
    // before any event is processed.
    continueArrives();
    EXPECT_TRUE(main.Status_Msg->isHidden()) << "the sign goes with the lock";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A message already on the line stays there through the wait and after.
    form->send_data(QStringLiteral("AFTER"), QStringLiteral("CUST"), QStringLiteral("2"), QStringLiteral("y"), {},
                    false);
    tipul_hodaa(QString(), QStringLiteral("הרשומה נשמרה"), QStringLiteral("ל"));
    // The pointer tells that the wait's delay has passed; the message line cannot tell it here,
    // because it is already taken. The further wait of two delays would catch a late overwrite.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::overrideCursor() != nullptr; }, 3000));
    QTest::qWait(2 * host_wait_sign::kDelayMs);
    EXPECT_EQ(main.Status_Msg_text->text(), QStringLiteral("הרשומה נשמרה"));
    continueArrives();
    EXPECT_EQ(main.Status_Msg_text->text(), QStringLiteral("הרשומה נשמרה"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SessionWait, NothingGoesOutAfterAHostFaultOrOnALinkThatIsNotConnected) {
    const struct {
        const char* what;
        int state;
        bool fault;
    } cases[] = {{"host fault", RecordWriter::kConnected, true}, {"closed", RecordWriter::kClosed, false},
                 {"error", HostSocket::sckError, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        link(c.state);
        // Set in each round, or the fault of the first case would carry over and the two link
        // states would be refused because of it.
        form->sw_host_fault = c.fault;
        form->send_data(QStringLiteral("KEY"), {}, {}, {}, {}, false);
        EXPECT_TRUE(sent.isEmpty());
        // A refused record gets no answer, so a lock taken for it would have nothing to release
        // it.
        EXPECT_FALSE(foundationState().sw_locked);
        EXPECT_FALSE(sessionState().sw_wait_continue);
    }
}

// The tick is called directly instead of waiting for its interval. A closing peer ends the program
// even where stopping is not allowed, while a connected link gets the stop window only where it is
// allowed.
TEST_F(SessionWait, TheWatchdogTickJudgesTheLinkByItsStateAndTheStopSetting) {
    const struct {
        const char* what;
        int state;
        bool may_stop;
        bool ends;
        const char* message; // on the message line, empty for none
        bool stop_window;
    } cases[] = {
        {"peer closing, stopping not allowed", HostSocket::sckClosing, false, true, "", false},
        {"connected, stopping not allowed", RecordWriter::kConnected, false, false, "", false},
        {"connected, stopping allowed", RecordWriter::kConnected, true, false, "", true},
        {"error, stopping allowed", HostSocket::sckError, true, false, "כנראה שאין תקשורת, מצב התקשורת Error , 9",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // The first case requests the program's end, which would still stand in the later cases,
        // where none is expected.
        resetProgramEnd();
        VORIREV::get().Status_Msg_text->clear();
        link(c.state);
        stationSettings().sw_possibility_to_stop_application = c.may_stop;
        int windows = 0;
        if (c.stop_window) {
            // Queued before the tick because the window is up only while the tick runs: the zero
            // timer fires in the event loop inside it, looks at the window and unloads it.
            QTimer::singleShot(0, [&] {
                QWidget* stop = loadedForm(QStringLiteral("frm_stop_procees"));
                windows = stop && stop->isVisible() ? 1 : 0;
                // A second tick while it shows opens no second window.
                form->tmr_stop_process_Timer();
                windows += int(QApplication::topLevelWidgets().count(stop)) - 1;
                unloadForm(stop);
            });
        }
        form->tmr_stop_process_Timer();
        EXPECT_EQ(programEndRequested(), c.ends);
        EXPECT_EQ(boxes.size(), c.ends ? 2 : 0) << "the lost-link box, then the fault in a box before the menu";
        EXPECT_EQ(VORIREV::get().Status_Msg_text->text(), QString::fromUtf8(c.message))
            << VORIREV::get().Status_Msg_text->text().toStdString();
        EXPECT_EQ(windows, c.stop_window ? 1 : 0);
    }
}

TEST_F(SessionWait, ClosingALinkThatIsNotConnectedSendsNothingAndDoesNotWait) {
    // A wait runs the event loop: the timer due at once would fire inside.
    bool ranInside = false;
    QTimer::singleShot(0, [&] { ranInside = true; });
    link(RecordWriter::kClosed);
    form->tcpclient_Close(false, 15);
    EXPECT_FALSE(ranInside) << "nothing waited";
    EXPECT_TRUE(sent.isEmpty());

    link(HostSocket::sckClosing);
    form->tcpclient_Close(false, 15);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(closed) << "a link in any other state is closed at once";
    EXPECT_FALSE(ranInside) << "nothing waited";
    // Shows that the timer really was due, so the earlier false results mean that no event loop
    // ran during the closing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranInside);
}

TEST_F(SessionWait, ArrivedRecordsAreCountedALoopOnlyArmsTheWatchdogAndHiddenModeDropsWindowRecords) {
    link(RecordWriter::kConnected);
    host_record loop{QStringLiteral("LOOP"), {}, {}, {}};
    // The first argument is the record's byte count. The three records up to the counter check
    // bring 40, 0 and 12, hence M: 3 and B: 52; the KEY sent in between is not counted.
    DataTreatement(40, loop);
    EXPECT_TRUE(sessionState().sw_in_loop);
    EXPECT_TRUE(form->tmr_stop_process.isActive());
    EXPECT_EQ(form->tmr_stop_process.interval(), 500);

    // A host loop keeps its tick whatever is sent meanwhile.
    form->send_data(QStringLiteral("KEY"), {}, {}, {}, {}, false);
    // Outside a loop a sent record sets 5000, as the first test shows.
    EXPECT_EQ(form->tmr_stop_process.interval(), 500);

    host_record end{QStringLiteral("LOOP_EOF"), {}, {}, {}};
    DataTreatement(0, end);
    EXPECT_FALSE(sessionState().sw_in_loop);
    EXPECT_FALSE(form->tmr_stop_process.isActive());

    VORIREV::get().show();
    sessionState().sw_hide = true;
    host_record window{QStringLiteral("OPEN_WIN"), QStringLiteral("w1"), {}, QStringLiteral("x")};
    DataTreatement(12, window);
    EXPECT_EQ(frm_buffer::loaded(), nullptr) << "dropped, not shown as a fault";
    // A dropped record is still noted as the last arrival and still counted; the empty third field
    // adds nothing to the joined text.
    EXPECT_EQ(sessionState().last_data_arrival.joined(), QStringLiteral("OPEN_WINw1x"));
    StatusPanel* counters = VORIREV::get().StatusBar1_Panels(1);
    EXPECT_EQ(counters->Text(), QStringLiteral("M: 3 B: 52"));
    // The panel shows the count once the records in hand are handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(counters->QLabel::text(), QStringLiteral("M: 3 B: 52"));

    sessionState().sw_hide = false;
    // OPEN_WIN for w1 was dropped above, so no window of that name exists to take this field, even
    // with hidden mode off.
    host_record unknown{QStringLiteral("MAKE_FLD"), QStringLiteral("w1"), {}, QStringLiteral("x")};
    DataTreatement(0, unknown);
    ASSERT_NE(frm_buffer::loaded(), nullptr) << "no window takes it: the fault window does";
    EXPECT_TRUE(form->sw_host_fault);
}

} // namespace
