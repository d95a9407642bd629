// The host dialogue between the login and the end of an entry: focus
// records held until CONTINUE and carried out on the screen, the host's
// periodic timers on a clock the test turns, the window operations, the
// batch and criteria steps of CONTINUE, the end of a text report, the
// host's fault message and the web addresses the host may open.

#include "session_start_test_support.h"

#include "TovrelWinSockModule.h"
#include "Tree.h"
#include "VORIREV.h"
#include "close_prog_header.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "report_delivery.h"
#include "reports_state.h"
#include "window_registry_state.h"

#include "host_sim.h"
#include "office/desktop_opener.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>

using namespace veltra;
using veltra::testing::RecordingWriter;
using veltra::testing::SessionStartTest;

namespace {

// An input screen that notes what the session asks of it.
class NotingScreen : public kelet {
public:
    // Calls in the order they came. Tests compare the whole list, so a missing, extra or misplaced
    // call fails as surely as a wrong one.
    QStringList calls;
    // Handed out by get_sw_show. The same text, padded to ten columns, closes the header that
    // get_details_to_send helps to build.
    QString mode = QStringLiteral("zar");

    void set_t_focus_no_before(bool value) override {
        calls << QStringLiteral("no_before ") + (value ? QStringLiteral("on") : QStringLiteral("off"));
    }
    void tipul_focus(const QString& a1, const QString& a2, const QString& a3, const QString& a4, const QString& a5,
                     const QString& a6) override {
        // All six arguments are joined, blank ones too, so a focus on CUST, 2 with nothing else
        // reads "focus CUST|2||||". Trimming keeps column padding out of the comparison.
        QStringList args;
        for (const QString& a : {a1, a2, a3, a4, a5, a6})
            args << vb::Trim(a);
        calls << QStringLiteral("focus ") + args.join(QLatin1Char('|'));
    }
    void press_key(const QString& obj, const QString& obj_num, const QString& data) override {
        calls << QStringLiteral("key ") + QStringList{obj, obj_num, data}.join(QLatin1Char('|'));
    }
    void bizua_delays_actions(const QString& op) override { calls << QStringLiteral("delayed ") + op; }
    void send_ishur_win() override { calls << QStringLiteral("confirm window"); }
    QString get_sw_show() const override { return mode; }
    // Whether the screen was told, as it went, that the host closes it.
    std::optional<bool>* closedByHost = nullptr;
    // The flag is copied at the moment of hiding, because the session clears it once the close is
    // over and a test looking afterwards would find it false. An optional without a value means
    // the screen was never hidden while watched.
    void hideEvent(QHideEvent* event) override {
        if (closedByHost)
            *closedByHost = sessionState().sw_close_by_host;
        kelet::hideEvent(event);
    }
    // Both names are filled to twenty columns, the widths they have in the header of a record to
    // the host. The window name is the first argument and the program the second.
    void get_curr_prog_and_win_name(QString& win_name, QString& prog_name) override {
        win_name = QStringLiteral("CUST_WIN").leftJustified(20);
        prog_name = QStringLiteral("prg1").leftJustified(20);
    }
    void get_details_to_send(QString&, QString& view) const override { view = QStringLiteral("zar").leftJustified(10); }
};

// The host timers' clock, turned by the test: a tick is due its interval
// after it was armed.
class TestClock : public HostTimerClock {
public:
    // Milliseconds since the clock was made. Time stands still except in runTo, so no test here
    // waits for a real period to pass.
    int64_t now = 0;
    // The moment each armed timer falls due, by its index. A timer that is not armed has no entry.
    // Indexes count from 0 while the host counts from 1: the host's timer 3 is index 2.
    std::map<int, int64_t> due;

    // Arming an armed timer replaces its due time, so an index has one pending tick at most.
    void arm(int index, int interval_ms) override { due[index] = now + interval_ms; }
    void disarm(int index) override { due.erase(index); }
    // Gives -1 for a timer that is not armed, which keeps it apart from 0, a timer due at this
    // very moment.
    int remaining(int index) const override {
        const auto it = due.find(index);
        return it == due.end() ? -1 : int(it->second - now);
    }
    // Runs the clock to `until`, ticking each timer when it is due.
    void runTo(int64_t until, frm_tikshoret& form) {
        // The table is looked at afresh on each turn, since a tick may arm or disarm timers, its
        // own among them.
        while (!due.empty()) {
            // Finds the earliest tick. The comparison is strict, so of two timers due at the same
            // moment the lower index goes first.
            auto next = due.begin();
            for (auto it = due.begin(); it != due.end(); ++it)
                if (it->second < next->second)
                    next = it;
            // A tick due exactly at `until` still runs; the tests depend on this when they stop
            // one millisecond short and then go to the full period.
            if (next->second > until)
                break;
            // The time is set to the tick's own moment before the tick runs. A timer that arms
            // itself again then counts from there: with 30,000 ms, a run to 100,000 ticks at
            // 30,000, 60,000 and 90,000.
            now = next->second;
            const int index = next->first;
            // The entry goes before the tick is delivered, because the tick may arm the same index
            // again and erasing afterwards would throw that new entry away. A timer that is not
            // armed again stays silent.
            due.erase(next);
            form.arr_timer_Timer(index);
        }
        // Time reaches `until` even when nothing was due. The caller must not give a moment before
        // the present one, or the clock would run backwards.
        now = until;
    }
};

// The fixture drives the session in two ways. After link(), records go into `sent` and arrive()
// hands the host's records straight to the session; play() instead runs a scripted host over a
// real socket, where the script itself checks what the client sends. The timers run on the test's
// clock in both.
class HostDialogue : public SessionStartTest {
protected:
    // Filled by the writer that link() installs, in sending order. It gathers over the whole test,
    // so a test interested in one step notes the size before it.
    QList<ClientRecord> sent;
    bool closed = false;
    // Borrowed: the form owns the clock. The pointer is good as long as the form keeps that clock.
    TestClock* clock = nullptr;

    void SetUp() override {
        SessionStartTest::SetUp();
        windowRegistryState().reset();
        auto owned = std::make_unique<TestClock>();
        // Taken before the move, which leaves `owned` empty.
        clock = owned.get();
        form->setTimerClock(std::move(owned));
    }
    void TearDown() override {
        // A test's opener may hold references to its local variables, so it is removed before
        // anything else is taken down.
        desktop::setOpener({});
        SessionStartTest::TearDown();
    }

    // May be called again within a test; the new writer goes on filling the same list, which is
    // not emptied.
    void link() { form->setRecordWriter(std::make_unique<RecordingWriter>(&sent, &closed)); }

    // A record from the host, as the receive path hands it on.
    void arrive(const QString& op, const QString& obj = {}, const QString& obj_num = {}, const QString& data = {}) {
        host_record r{op, obj, obj_num, data};
        DataTreatement(0, r);
    }

    // A screen of the window CUST_WIN, registered in the window table as a
    // screen registers while it loads, and active.
    NotingScreen& screen() {
        // Set up in the order of a real load: the name, the entry in the window table, the number
        // that entry gives, and only then the showing. The table holds the name padded to twenty
        // columns, the screen holds it bare.
        auto* s = new NotingScreen;
        s->WindowCaptionFrom4gl = QStringLiteral("CUST_WIN");
        window_details record;
        record.name = QStringLiteral("CUST_WIN").leftJustified(20);
        record.prog_name = QStringLiteral("prg1").leftJustified(20);
        record.style = QStringLiteral("both ");
        s->win_num = ins_arr_window(record);
        VORIREV::get().showChildForm(s);
        return *s;
    }

    // Plays the host's script over loopback with the session connected to
    // it; `during` runs once the connection stands.
    void play(host_sim::HostSim& sim, const QString& script, const std::function<void()>& during = {}) {
        // The assertions here leave this helper and not the test that called it, so a failed
        // connection is followed by the test's own expectations failing too. The five second
        // timeout stands at the head of each script played.
        ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n") + script)) << sim.scriptError().toStdString();
        // The host has to be started before the connection is opened, since its port is asked for
        // there.
        ASSERT_TRUE(sim.start());
        // The application's activation hook is not these tests': the
        // application's first activation, which comes when it likes, would
        // tell the host of the screen's return in the middle of the script.
        Unhook();
        form->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
        ASSERT_EQ(form->socketState(), RecordWriter::kConnected);
        // Runs while the host is still in the middle of its script, so it can do what the script
        // waits for, such as turning the clock until a TIMER goes out.
        if (during)
            during();
        EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString() << "\nboxes: "
                                               << boxTexts().join("; ").toStdString();
    }

    QList<ClientRecord> sentOf(const QString& op) const {
        QList<ClientRecord> found;
        for (const ClientRecord& r : sent)
            if (r.op == op)
                found.append(r);
        return found;
    }
};

TEST_F(HostDialogue, AFocusWithoutBeforeReachesTheScreenFlagFirstAndTheFocusAtContinue) {
    NotingScreen& s = screen();
    host_sim::HostSim sim;
    // Each focus gets its OK alone, and each CONTINUE none: a message after
    // it has the next acknowledgement.
    play(sim, QStringLiteral("record FOCUS_NB|CUST|2\nsend\nack-alone\nrecord CONTINUE\nsend\n") +
                  veltra::testing::nothingMoreThenAnAcknowledgedMessage(QStringLiteral("first focus")) +
                  QStringLiteral("record FOCUS_FLD|ITEM|3|x1\nsend\nack-alone\nrecord CONTINUE\nsend\n") +
                  veltra::testing::nothingMoreThenAnAcknowledgedMessage(QStringLiteral("second focus")));
    // FOCUS_NB costs two calls, the flag and then the focus; FOCUS_FLD costs one and leaves the
    // flag alone. The flag must come first to have any bearing on the focus that follows.
    EXPECT_EQ(s.calls, (QStringList{"no_before on", "focus CUST|2||||", "focus ITEM|3|x1|||"}));
    EXPECT_TRUE(sessionState().g_continue_op.isEmpty()) << "carried out and cleared";
}

TEST_F(HostDialogue, TheHeldActionIsCarriedOutOnlyOnTheWindowItBelongsTo) {
    link();
    NotingScreen& s = screen();
    const struct {
        const char* op;
        const char* win;
        const char* call; // empty: nothing
    } cases[] = {
        {"INSERT", "CUST_WIN", "delayed INSERT"},
        {"UNDO_ROW", "  CUST_WIN  ", "delayed UNDO_ROW"},
        {"UNDO_ROW", "OTHER", ""},
        {"TAB", "CUST_WIN", ""},
        {"TAB", "OTHER", "delayed TAB"},
        {"ISHUR_WIN", " CUST_WIN", "confirm window"},
        {"ISHUR_WIN", "OTHER", "focus 1|0||||"},
        {"PRESS_KEY", "", "key F2|1|ENTER"},
    };
    // The held action is written into the session state directly, so the cases depend on CONTINUE
    // alone. Blanks around the window name do not count. UNDO_ROW is dropped for another window,
    // whereas TAB is carried out just when the window is another one, and ISHUR_WIN turns into a
    // focus on 1, 0 there.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " for " + c.win);
        // One screen serves all the cases, so the calls of the case before have to go.
        s.calls.clear();
        SessionState& st = sessionState();
        st.g_continue_op = QString::fromLatin1(c.op);
        st.g_continue_obj = QStringLiteral("F2");
        st.g_continue_obj_num = QStringLiteral("1");
        st.g_continue_data = QStringLiteral("ENTER");
        st.g_continue_win = QString::fromLatin1(c.win);
        arrive(QStringLiteral("CONTINUE"));
        // An empty `call` stands for an empty list, not for a list with one empty text.
        EXPECT_EQ(s.calls, c.call[0] ? QStringList{QString::fromLatin1(c.call)} : QStringList{});
        // Cleared even where nothing was carried out, so a later CONTINUE cannot find a stale
        // action.
        EXPECT_TRUE(st.g_continue_op.isEmpty());
    }
}

TEST_F(HostDialogue, ALongTimerReachesTheHostAtItsPeriodWithTheScreensHeader) {
    screen();
    host_sim::HostSim sim;
    play(sim,
         QStringLiteral("record TIMER|1|1|150\nrecord CONTINUE\nsend\nack\n"
                        "expect TIMER|1|||CUST_WIN|prg1|1|zar\nrecord CONTINUE\nsend\n") +
             veltra::testing::nothingMoreThenAnAcknowledgedMessage(QStringLiteral("after the tick")),
         [&] {
             // Two things must have arrived before the clock is turned: the TIMER record, which
             // arms index 0, and the CONTINUE behind it, which ends the wait. A tick during the
             // wait would send nothing.
             ASSERT_TRUE(QTest::qWaitFor([&] { return clock->due.count(0) == 1 && sessionState().sw_wait_host == "False"; },
                                         5000));
             // The host gives the period in seconds: 150 becomes 150,000 ms, and this is one
             // millisecond short of it.
             clock->runTo(149'999, *form);
             EXPECT_FALSE(sessionState().sw_wait_continue) << "nothing sent before the period is full";
             clock->runTo(150'000, *form);
             // Sending the TIMER record is what sets the wait, so the flag shows that the tick
             // went out; the script checks the record's contents.
             EXPECT_TRUE(sessionState().sw_wait_continue);
         });
}

TEST_F(HostDialogue, EachTimerCountsItsOwnPeriodAndNoneTicksWhileARecordWaits) {
    link();
    screen();
    arrive(QStringLiteral("TIMER"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("150"));
    arrive(QStringLiteral("TIMER"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("30"));
    // The host answers every TIMER at once with CONTINUE.
    QList<QPair<int64_t, QString>> timeline;
    // Goes from one due moment to the next instead of in one long run, because a sent TIMER stops
    // the timers until it is answered, and the answer has to be given at that same moment.
    while (!clock->due.empty()) {
        int64_t next = clock->due.begin()->second;
        for (const auto& [index, at] : clock->due)
            next = std::min(next, at);
        // 310,000 ms leaves room for two periods of 150 s and ten of 30 s, and stops before an
        // eleventh would be full at 330,000.
        if (next > 310'000)
            break;
        const qsizetype before = sent.size();
        clock->runTo(next, *form);
        // Looks at what this step added. A step may add nothing, and then there is nothing to
        // answer with CONTINUE either.
        for (qsizetype i = before; i < sent.size(); ++i) {
            timeline.append({clock->now, sent[i].obj});
            // The header has fixed columns: 20 for the window, 20 for the program, 8 for the
            // number and 10 for the mode, 58 in all.
            EXPECT_EQ(sent[i].header, QStringLiteral("CUST_WIN").leftJustified(20) +
                                          QStringLiteral("prg1").leftJustified(20) + QStringLiteral("1").leftJustified(8) +
                                          QStringLiteral("zar").leftJustified(10));
        }
        if (sent.size() > before)
            arrive(QStringLiteral("CONTINUE"));
    }
    // Sorts the ticks by the timer number they carry. Both timers are due together at 150,000 and
    // 300,000, which is where one could hold the other back.
    QList<int64_t> first, second;
    for (const auto& [at, obj] : timeline)
        (obj == QLatin1String("1") ? first : second).append(at);
    EXPECT_EQ(first, (QList<int64_t>{150'000, 300'000})) << "the 30 s timer beside it holds it back by nothing";
    EXPECT_EQ(second.size(), 10) << ::testing::PrintToString(second);
    EXPECT_EQ(second.value(0), 30'000);

    // A record waits: the timers stand still until the host's CONTINUE,
    // and count on from where they were.
    arrive(QStringLiteral("TIMER"), QStringLiteral("1"), QStringLiteral("0"));
    // An obj_num of 0 turns a timer off. With the first two gone, whatever is sent from here on
    // belongs to timer 3 or to the test itself.
    arrive(QStringLiteral("TIMER"), QStringLiteral("2"), QStringLiteral("0"));
    const int64_t start = clock->now;
    arrive(QStringLiteral("TIMER"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("30"));
    clock->runTo(start + 10'000, *form);
    const qsizetype before = sent.size();
    // Any record that waits for CONTINUE will do. It goes out at start + 10,000, when timer 3 has
    // 20,000 of its 30,000 ms left.
    form->send_data(QStringLiteral("KEY"), {}, {}, {}, {}, false);
    clock->runTo(start + 100'000, *form);
    EXPECT_EQ(sent.size(), before + 1) << "only the record itself";
    arrive(QStringLiteral("CONTINUE"));
    // The wait lasted from 10,000 to 100,000 and does not count. The remaining 20,000 ms run from
    // the CONTINUE, so the tick belongs at start + 120,000 and one millisecond earlier there is
    // still none.
    clock->runTo(start + 119'999, *form);
    EXPECT_EQ(sent.size(), before + 1);
    clock->runTo(start + 120'000, *form);
    ASSERT_EQ(sent.size(), before + 2) << "the 10 s run before the wait counted";
    EXPECT_EQ(sent.last().obj, QStringLiteral("3"));
}

TEST_F(HostDialogue, TimerRecordsThatCannotBeCarriedOutAreReportedAndChangeNothing) {
    link();
    arrive(QStringLiteral("TIMER"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("60"));
    // The host's timer 3 lives in element 2, and the table grows just far enough to hold it.
    ASSERT_EQ(form->arr_timer_details().size(), 3u) << "element 2 created, element 1 left empty";
    EXPECT_EQ(form->arr_timer_details()[2].state, QStringLiteral("ON"));
    EXPECT_TRUE(form->arr_timer_details()[1].state.isEmpty());
    EXPECT_EQ(form->arr_timer_details()[2].interval_ms, 60'000);
    EXPECT_EQ(form->arr_timer_details()[2].remainder_ms, 0);
    // Turning off timer 5 names an element that does not exist, and "soon" is no number of
    // seconds. Neither may grow the table, which would show as a size other than 3.
    const struct {
        const char* obj;
        const char* obj_num;
        const char* data;
    } faults[] = {{"5", "0", ""}, {"1", "1", "soon"}};
    for (const auto& f : faults) {
        SCOPED_TRACE(std::string(f.obj) + "/" + f.obj_num + "/" + f.data);
        boxes.clear();
        arrive(QStringLiteral("TIMER"), QString::fromLatin1(f.obj), QString::fromLatin1(f.obj_num),
               QString::fromLatin1(f.data));
        EXPECT_EQ(form->arr_timer_details().size(), 3u);
        EXPECT_TRUE(fileText(folders.temp() + QStringLiteral("err_veltra_Z2U.z2u")).contains(QStringLiteral("tipul_refresh")))
            << "reported under its routine's name";
    }
    // Turning a timer off keeps its element and marks it; what goes is its entry on the clock.
    arrive(QStringLiteral("TIMER"), QStringLiteral("3"), QStringLiteral("0"));
    EXPECT_EQ(form->arr_timer_details()[2].state, QStringLiteral("OFF"));
    EXPECT_EQ(form->arr_timer_details()[2].Tag, QStringLiteral("0"));
    EXPECT_EQ(clock->due.count(2), 0u);
}

TEST_F(HostDialogue, OpenWinNamesTheNewScreenAndShowsTheMainWindow) {
    link();
    // A window line with only its border style (column 31) given.
    const QString blankTo78 = QString(30, ' ') + QStringLiteral("2") + QString(47, ' ');
    const struct {
        const char* what;
        QString program; // columns 34-53
        QString title;   // columns 79 on
        QString caption;
    } cases[] = {
        {"blank title", QString(), QString(), QStringLiteral("ORDERS")},
        {"query title, no program", QString(), QStringLiteral("SH SREDRO"), QStringLiteral("SH SREDRO")},
        {"visual title, no program", QString(), QStringLiteral("SREDRO"), QStringLiteral("ORDERS")},
        {"title of a program", QStringLiteral("prg1"), QStringLiteral("SREDRO"), QStringLiteral("SREDRO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString data = blankTo78;
        // Position 33 counted from 0 is column 34. As many blanks are replaced as the name is
        // long, so the title still begins in column 79; an empty name replaces nothing.
        data.replace(33, c.program.size(), c.program);
        // The 78 columns, 400 for the title and 21 blanks make 499, so the extra details start in
        // column 500. The blanks around "extra" show that they are trimmed.
        data += c.title.leftJustified(400) + QString(21, ' ') + QStringLiteral(" extra ");
        arrive(QStringLiteral("OPEN_WIN"), QStringLiteral("ORDERS"), QString(), data);
        // Windows of earlier cases stay open, so the new one is found as the active child and not
        // by its name, which is ORDERS in all four.
        auto* opened = qobject_cast<kelet*>(activeChildForm());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(vb::Trim(opened->windowTitle()), c.caption);
        EXPECT_EQ(opened->WindowCaptionFrom4gl, QStringLiteral("ORDERS"));
        EXPECT_EQ(opened->WindowExtraDetails, QStringLiteral("extra"));
        EXPECT_EQ(sessionState().open_win_name, QStringLiteral("ORDERS"));
        EXPECT_TRUE(windowRegistryState().sw_win_change_by_host);
    }
    EXPECT_TRUE(VORIREV::get().isVisible()) << "a child window brings its main window";
}

TEST_F(HostDialogue, ContinueGivesTheInputBackWithNoWindowTheMenuTreeOrAScreenActive) {
    link();
    VORIREV& main = VORIREV::get();
    main.show();
    // The menu tree keeps the link when it is activated.
    sessionState().sw_keep_connection = true;
    // The order matters: nothing is closed between the cases, so the one with no window has to
    // come first, and each later case puts its own window in front.
    const struct {
        const char* active; // the active child window's name; "" for none
        std::function<void()> open;
    } cases[] = {
        {"", [] {}},
        {"Tree",
         [&main] {
             Tree& tree = Tree::load();
             auto* frame = qobject_cast<QMdiSubWindow*>(tree.parentWidget());
             // This leaves the lambda alone. The check of the active window's name below then
             // fails the case.
             ASSERT_NE(frame, nullptr);
             frame->show();
             main.mdi->setActiveSubWindow(frame);
         }},
        {"kelet", [this] { screen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        c.open();
        QCoreApplication::processEvents();
        const QWidget* active = activeChildForm();
        ASSERT_EQ(active ? active->objectName() : QString(), QString::fromLatin1(c.active));
        form->send_data(QStringLiteral("KEY"), {}, {}, {}, {}, false);
        // The lock and the wait are checked before CONTINUE comes; without that, the expectations
        // after it would also pass if nothing had ever been locked.
        ASSERT_TRUE(foundationState().sw_locked);
        ASSERT_TRUE(sessionState().sw_wait_continue);
        arrive(QStringLiteral("CONTINUE"));
        EXPECT_FALSE(sessionState().sw_wait_continue);
        EXPECT_FALSE(foundationState().sw_locked) << "the input is the user's again";
    }
}

TEST_F(HostDialogue, HideWithoutAPrintTargetOnlyHidesAndContinueGivesControlBack) {
    link();
    NotingScreen& s = screen();
    VORIREV::get().show();
    form->send_data(QStringLiteral("KEY"), {}, {}, {}, {}, false);
    ASSERT_TRUE(foundationState().sw_locked);
    // HIDE with כ hides the screens and with ל shows them again. As no print target is set,
    // sw_hide stays false and the next CONTINUE has no report to start.
    arrive(QStringLiteral("HIDE"), QStringLiteral("כ"));
    EXPECT_FALSE(sessionState().sw_hide);
    EXPECT_FALSE(windowRegistryState().sw_win_change_by_host);
    EXPECT_FALSE(s.isVisible()) << "the input screens are hidden";
    // Here ל stands where a window name otherwise would, and it must not be taken for one: the
    // table entry stays and no host close is left pending.
    arrive(QStringLiteral("CLOSE_WIN"), QStringLiteral("ל"));
    EXPECT_NE(get_index_arr_window(QStringLiteral("CUST_WIN")), -1) << "CLOSE_WIN ל closes nothing";
    EXPECT_FALSE(sessionState().sw_close_by_host);
    arrive(QStringLiteral("CONTINUE"));
    EXPECT_FALSE(sessionState().sw_wait_continue);
    EXPECT_FALSE(foundationState().sw_locked);
    EXPECT_EQ(sessionState().sw_wait_host, QStringLiteral("False"));
    arrive(QStringLiteral("HIDE"), QStringLiteral("ל"));
    EXPECT_TRUE(s.isVisible()) << "and shown again";

    // With a print target the next CONTINUE starts the report instead.
    reportsState().g_print_target = QStringLiteral("text");
    arrive(QStringLiteral("HIDE"), QStringLiteral("כ"));
    // The same record as before, but the print target now makes it leave the flag that CONTINUE
    // looks at.
    EXPECT_TRUE(sessionState().sw_hide);
    arrive(QStringLiteral("CONTINUE"));
    EXPECT_FALSE(sessionState().sw_hide);
    ASSERT_FALSE(sentOf(QStringLiteral("RETRIEVE")).isEmpty());
    EXPECT_EQ(reportsState().g_next_doch_output, QStringLiteral("direct_text"));
}

TEST_F(HostDialogue, TheBusyWindowGoesWithTheLockAtContinueWithOrWithoutALoopsEnd) {
    link();
    screen();
    VORIREV::get().show();
    // Asked for rows, with the busy window up: the host's answer ends with
    // CONTINUE alone; then a close the host answers keeps the wait.
    show_frm_animation();
    form->send_data(QStringLiteral("SHOW"), QStringLiteral("NEXT"), {}, {}, {}, false);
    ASSERT_TRUE(IsLoaded(QStringLiteral("frm_animation")));
    arrive(QStringLiteral("CONTINUE"));
    EXPECT_FALSE(foundationState().sw_locked);
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_animation"))) << "the lock went, and the busy window with it";

    show_frm_animation();
    form->send_data(QStringLiteral("KEY"), {}, {}, {}, {}, false);
    // Holds a close of the program for the next CONTINUE. Carrying it out sends the host a new
    // record, so one wait ends and another begins, and the lock has to last through both.
    update_globals_for_continue(QStringLiteral("CLOSE_PROG"), {}, {}, {}, {}, {});
    arrive(QStringLiteral("CONTINUE"));
    EXPECT_TRUE(foundationState().sw_locked) << "the close waits for the host";
    EXPECT_TRUE(IsLoaded(QStringLiteral("frm_animation"))) << "and so does the busy window";
}

TEST_F(HostDialogue, AHostCloseTellsTheScreenAndLeavesTheFlagClearedForTheUsersNextClose) {
    link();
    VORIREV::get().show();
    NotingScreen& s = screen();
    std::optional<bool> closedByHost;
    // The screen writes through this pointer as it hides, so the variable has to outlive the
    // close.
    s.closedByHost = &closedByHost;
    arrive(QStringLiteral("CLOSE_WIN"), QStringLiteral("NO_SUCH"));
    EXPECT_FALSE(closedByHost.has_value()) << "an unknown window closes nothing";
    arrive(QStringLiteral("CLOSE_WIN"), QStringLiteral("CUST_WIN"));
    EXPECT_TRUE(closedByHost.has_value()) << "the window is gone";
    // The host already knows of a close it asked for. A CLOSE_WIN from the screen would be a
    // second one for the same window.
    EXPECT_TRUE(sentOf(QStringLiteral("CLOSE_WIN")).isEmpty()) << "the screen sends no CLOSE_WIN of its own";
    EXPECT_EQ(get_index_arr_window(QStringLiteral("CUST_WIN")), -1);
    EXPECT_FALSE(sessionState().sw_close_by_host);
}

TEST_F(HostDialogue, ABatchRunPlaysItsStepsAndTheFifthContinueDoesNothing) {
    link();
    const veltra::testing::FilePrinters printers({QStringLiteral("Office Laser")});
    // The station's report printer, as the settings reader settles a blank
    // name to the default printer.
    stationSettings().g_printer_name = QStringLiteral("Office Laser");
    // Were the exit to ask, it would be answered No, and the box would be counted below.
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    // The /B value carries the user and the set number. The first two CONTINUEs send them as AFTER
    // records for user_name and set_no, the third sends RETRIEVE, and the fourth ends the run.
    form->tipul_command(QStringLiteral("/E 12 /B clerk7,7"));
    for (int i = 0; i < 5; ++i)
        arrive(QStringLiteral("CONTINUE"));
    const QList<ClientRecord> after = sentOf(QStringLiteral("AFTER"));
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].obj, QStringLiteral("user_name"));
    EXPECT_EQ(after[0].data, QStringLiteral("clerk7"));
    EXPECT_EQ(after[1].obj, QStringLiteral("set_no"));
    EXPECT_EQ(after[1].data, QStringLiteral("7"));
    EXPECT_EQ(sentOf(QStringLiteral("RETRIEVE")).size(), 1) << "step 3 prints";
    EXPECT_TRUE(boxes.isEmpty()) << "step 4 is the exit, which in a batch run asks nothing";
    // Five CONTINUEs came, yet the step stands at 4: the last one moves nothing on.
    EXPECT_EQ(sessionState().g_batch_step, 4);
}

TEST_F(HostDialogue, StartFieldValuesMakeTheFirstContinueEnterCriteriaAndTheNextAskForTheRecords) {
    link();
    VORIREV::get();
    QStringList run;
    for (const char* item : {"f_criteria", "f_sql_st"}) {
        QAction* action = mainMenuItem(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        // A disabled action does not emit triggered, so the run would go unnoticed.
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, [&run, item] { run << QString::fromLatin1(item); });
    }
    form->tipul_command(QStringLiteral("/E 12 /L {a,b}"));
    arrive(QStringLiteral("CONTINUE"));
    EXPECT_EQ(run, QStringList{"f_criteria"});
    // State 2 means the criteria have been entered but are not ready: a CONTINUE in it runs
    // nothing. State 1 lets the next one run f_sql_st, after which the state is 0.
    EXPECT_EQ(sessionState().g_criteria_state, 2);
    arrive(QStringLiteral("CONTINUE"));
    EXPECT_EQ(run, QStringList{"f_criteria"}) << "state 2 waits";
    // Set by hand, since no criteria are really filled in here.
    sessionState().g_criteria_state = 1;
    arrive(QStringLiteral("CONTINUE"));
    EXPECT_EQ(run, (QStringList{"f_criteria", "f_sql_st"}));
    EXPECT_EQ(sessionState().g_criteria_state, 0);
}

TEST_F(HostDialogue, ATextReportForTheTextTargetClosesTheSetsWindowAtTheNextContinue) {
    screen();
    reportsState().g_print_target = QStringLiteral("text");
    reportsState().g_doch_output = QStringLiteral("direct_text");
    // The report's lines have come (the report stream keeps the loop's
    // kind); the host closes the loop.
    sessionState().curr_mode = QStringLiteral("PRINT");
    host_sim::HostSim sim;
    play(sim, QStringLiteral("record LOOP_EOF\nsend\nack\n"
                             "record CONTINUE\nsend\nexpect CLOSE_PROG||||                סטים|gcg05|1|rahav\n"));
    // 20 columns for the window, its name at the right end behind 16 blanks, 20 for gcg05, 8 for
    // the number and the 5 letters of rahav, which is not padded: 53.
    EXPECT_EQ(close_prog_sets_header().size(), 53);
    EXPECT_EQ(close_prog_sets_header(), QStringLiteral("                סטים") + QStringLiteral("gcg05") +
                                            QString(15, ' ') + QStringLiteral("1") + QString(7, ' ') +
                                            QStringLiteral("rahav"));
    // Both are cleared once the report is over, so the next CONTINUE does not close the sets
    // window again.
    EXPECT_TRUE(reportsState().g_doch_output.isEmpty());
    EXPECT_TRUE(sessionState().curr_mode.isEmpty());
}

TEST_F(HostDialogue, TheHostsLoginFaultsAreShownAskTheirValuesAgainAndEndTheProgram) {
    const struct {
        const char* host;
        bool userAsked;
    } cases[] = {{"סיסמא לא חוקית למשתמש", false}, {"לא נמצא בסיס נתונים", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        link();
        // Boxes and the request to end the program outlast a case; left standing, they would let
        // the second case pass on the first one's results.
        boxes.clear();
        resetProgramEnd();
        sessionState().login_user = QStringLiteral("clerk7").leftJustified(20);
        sessionState().login_password = QStringLiteral("abc123").leftJustified(10);
        arrive(QStringLiteral("TAKALA"), QString(), QString(), QString::fromUtf8(c.host));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.host)) << "messages 27 and 28, by their built-in texts";
        // Asked again means filled with blanks to the full width, 10 for the password and 20 for
        // the user, not made empty. The password goes in both cases, the user only with the second
        // message.
        EXPECT_EQ(sessionState().login_password, QString(10, ' '));
        EXPECT_EQ(sessionState().login_user == QString(20, ' '), c.userAsked);
        EXPECT_TRUE(programEndRequested());
    }
}

TEST_F(HostDialogue, TheHostOpensWebPagesOnlyAndEverythingElseIsRefusedOnRecord) {
    link();
    QStringList opened;
    // Stands in for the desktop, so nothing is really opened, and reports success for whatever
    // reaches it.
    desktop::setOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    // Two addresses are http or https and go through. The other four, a file address, a bare path,
    // a mail address and a script, must not reach the opener, and each leaves one line in the
    // error document.
    for (const char* address : {"https://help.example.org/a?b=1", "http://intra/x", "file:///etc/passwd",
                                "/usr/bin/xterm", "mailto:x@example.org", "javascript:alert(1)"})
        arrive(QStringLiteral("REPSITE"), QString(), QString(), QString::fromLatin1(address));
    EXPECT_EQ(opened, (QStringList{"https://help.example.org/a?b=1", "http://intra/x"}));
    const QString errors = fileText(folders.temp() + QStringLiteral("err_veltra_Z2U.z2u"));
    EXPECT_EQ(errors.count(QStringLiteral("REPSITE refused")), 4) << errors.toStdString();
}

TEST_F(HostDialogue, TheDistributionPausesOnlyAfterEachBurstAndNeverDividesByNothing) {
    const struct {
        int option, count, pages;
        bool pause;
    } cases[] = {{1, 6, 5, true},  {1, 11, 5, true}, {1, 7, 5, false}, {1, 1, 5, false},
                 {0, 6, 5, false}, {1, 6, 0, false}, {1, 2, 1, true}};
    // With bursts of 5 the pause falls before items 6 and 11, when a burst is full and another
    // item follows, but not before item 1 or 7. Option 0 turns pausing off, and a burst size of 0
    // gives no pause instead of a division by zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.option << "/" << c.count << "/" << c.pages);
        EXPECT_EQ(distribution_pause_due(c.option, c.count, c.pages), c.pause);
    }
}

} // namespace
