/*
 * Covers the ways out of an entry and out of the program: starting another client, ending the
 * session with the host, returning to the menu tree and resetting the state for a new entry.
 * open_process_by_shell looks an entry up in the user's menu cache and starts a client with
 * switches; end_project ends the program and restarts the client if sw_nituk_tikshoret is set;
 * nituk_tikshoret goes back to the tree or, without one, ends the session. The fixture points
 * exe_path at a recording program, so a started child leaves its arguments and input in a file.
 * Most outcomes depend on sessionState().curr_knisa.
 */
#include "Tree.h"
#include "flex_grid.h"
#include "frm_stop_procees.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "message_paths_test_support.h"
#include "queries_state.h"
#include "shell_state.h"
#include "tab_strip.h"
#include "window_registry_state.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>

namespace veltra {
namespace {

using testing::MessagePathsTest;

const QString kNotRunnable = QStringLiteral("הפעלת התכנית נכשלה, ייתכן כי נדרש רענון תפריט...");

// A line of the user's menu cache: the object field (parent, node key,
// type), the description in 50 columns, and for an entry node its code.
QByteArray cacheLine(const QString& node, const QString& type, const QString& description, const QString& code) {
    // The object field is 20 columns wide and the description 50, so the code starts 70 characters
    // behind the opening quote. Node 00012 gives "NULL 00012 d", eight blanks, "Orders" padded to
    // 50, then 123. Longer values are not cut and would push the code out of place.
    const QString obj = (QStringLiteral("NULL ") + node + QLatin1Char(' ') + type).leftJustified(20);
    return codepage::encode(QLatin1Char('"') + obj + description.leftJustified(50) + code + QStringLiteral("\"\r\n"));
}

class LeavingAndRestartingTest : public MessagePathsTest {
protected:
    QString record;

    void SetUp() override {
        MessagePathsTest::SetUp();
        SessionState& s = sessionState();
        // User and password are padded to fixed widths of 20 and 10, which lets the tests tell
        // where they are trimmed and where they go out as stored.
        s.login_user = QStringLiteral("dana").leftJustified(20);
        s.login_password = QStringLiteral("s3cret").leftJustified(10);
        s.exe_path = veltra::testing::launchRecorderProgram();
        s.curr_knisa = QStringLiteral("231");
        session.conc = QStringLiteral("01");
        session.hevra = QStringLiteral("02");
        session.shana = QStringLiteral("2024");
        record = folders.path(QStringLiteral("launch"));
        // The child inherits the environment and learns from this variable where to write its
        // record, so it must be set before anything is started.
        qputenv("VELTRA_LAUNCH_RECORD", record.toLocal8Bit());
        // The cache file carries the trimmed user name. It holds a menu node without a code and
        // three entry nodes, the last with a code that contains blanks and a switch.
        veltra::testing::writeFileBytes(folders.temp() + QStringLiteral("dana_menu_tree.z2u"),
                       cacheLine(QStringLiteral("00001"), QStringLiteral("m"), QStringLiteral("Sales"), QString()) +
                           cacheLine(QStringLiteral("00012"), QStringLiteral("d"), QStringLiteral("Orders"),
                                     QStringLiteral("123")) +
                           cacheLine(QStringLiteral("00013"), QStringLiteral("d"), QStringLiteral("Stock"),
                                     QStringLiteral("g77")) +
                           cacheLine(QStringLiteral("00014"), QStringLiteral("d"), QStringLiteral("Bad"),
                                     QStringLiteral("5 /P x")));
    }
    void TearDown() override {
        qunsetenv("VELTRA_LAUNCH_RECORD");
        MessagePathsTest::TearDown();
    }

    // An empty result means that no record appeared in time. Tests that expect a child use the
    // long default; those that expect none pass 300 ms, to keep the wait short.
    std::optional<veltra::testing::LaunchRecord> launched(int timeoutMs = 5000) const {
        return veltra::testing::waitForLaunchRecord(record, timeoutMs);
    }
    QString messageLine() const { return main->Status_Msg_text->text(); }
};

TEST_F(LeavingAndRestartingTest, AnotherClientGetsTheSwitchesAsArgumentsAndThePasswordOnItsInput) {
    sessionState().g_key_list_parms = QStringLiteral(" k1,k2 ");
    sessionState().sw_log_to_file = true;
    // The extra text becomes one argument of its own, behind the switches, although it contains a
    // blank.
    open_process_by_shell(QStringLiteral("00012"), QStringLiteral("/L{A 1}"));

    const auto child = launched();
    ASSERT_TRUE(child.has_value()) << "a real child was started";
    // Each switch and its value are separate arguments. The user and the key list " k1,k2 " arrive
    // trimmed, and /M carries 123, the code found in the cache for node 00012.
    EXPECT_EQ(child->arguments, (QStringList{"/E", "00012", "/F", "True", "/U", "dana", "/C", "01", "/H", "02", "/S",
                                             "2024", "/K", "k1,k2", "/M", "123", "/L{A 1}"}));
    EXPECT_EQ(child->input, QByteArray("s3cret\r\n")) << "the password once, trimmed";
    EXPECT_FALSE(child->arguments.join(QLatin1Char(' ')).contains(QStringLiteral("s3cret")));
    // The key list serves one start only; left in place it would go along with the next entry as
    // well.
    EXPECT_TRUE(sessionState().g_key_list_parms.isEmpty());
}

TEST_F(LeavingAndRestartingTest, WhatTheCacheGivesDecidesTheEntryAndItsRunParameter) {
    QList<ClientLaunch> starts;
    // Replaces the real start with one that only records, so the arguments can be read without a
    // child process. It refers to the local list and is removed at the end.
    setClientStarter([&](const ClientLaunch& l) {
        starts.append(l);
        return true;
    });
    const struct {
        const char* what;
        QString entry;
        QString e, m;
    } cases[] = {
        {"a node key gives the entry code", QStringLiteral("00012"), QStringLiteral("00012"), QStringLiteral("123")},
        {"a designation with a capital G is looked up anywhere in the line", QStringLiteral("G77"),
         QStringLiteral("00013"), QStringLiteral("G77")},
        {"an empty entry restarts for the menu", QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        starts.clear();
        open_process_by_shell(c.entry, QString());
        ASSERT_EQ(starts.size(), 1) << c.what;
        const QStringList& a = starts[0].arguments;
        // "G77" finds the line whose code is g77, so the lookup ignores case: /E becomes that
        // line's node 00013, while /M keeps the designation as it was entered.
        EXPECT_EQ(a.value(1), c.e) << c.what;
        // Seven switch and value pairs come before /M, which puts it at index 14; with its value
        // the list has 16 arguments. An extra text would make it 17.
        EXPECT_EQ(a.mid(14, 2), (QStringList{"/M", c.m})) << c.what;
        EXPECT_EQ(a.size(), 16) << c.what << ": no extra text, no argument for it";
    }
    setClientStarter({});
}

TEST_F(LeavingAndRestartingTest, AnEntryTheCacheDoesNotKnowOrThatWouldChangeTheCommandLineStartsNothing) {
    for (const QString& entry : {QStringLiteral("00099"), QStringLiteral("00014")}) {
        SCOPED_TRACE(entry.toStdString());
        // Clears the line between the rounds, so the message checked below comes from this entry
        // and not from the one before.
        force_del_hodaa();
        sessionState().g_key_list_parms = QStringLiteral("k1");
        // 00099 has no line in the cache. 00014 has one, but its code "5 /P x" would bring a
        // switch of its own into the command line, so it is refused with the same message.
        open_process_by_shell(entry, QString());
        EXPECT_EQ(messageLine(), kNotRunnable);
        EXPECT_TRUE(sessionState().g_key_list_parms.isEmpty()) << "spent also when nothing started";
    }
    EXPECT_FALSE(launched(300).has_value());
}

TEST_F(LeavingAndRestartingTest, AMissingProgramFileIsAFatalFaultAndStartsNothing) {
    sessionState().exe_path = folders.path(QStringLiteral("gone/VeltraPlus"));
    sessionState().g_key_list_parms = QStringLiteral("k1");
    open_process_by_shell(QString(), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("קובץ לא קיים: "))) << boxes[0].text.toStdString();
    // Unlike an unknown entry, which only puts a message on the line, a missing program file opens
    // a box and ends the program.
    EXPECT_TRUE(programEndRequested());
    EXPECT_TRUE(sessionState().g_key_list_parms.isEmpty());
    EXPECT_FALSE(launched(300).has_value());
}

TEST_F(LeavingAndRestartingTest, TheEndOfTheProgramRestartsTheClientOnlyAfterAnEntrysSession) {
    end_project();
    EXPECT_TRUE(programEndRequested());
    EXPECT_FALSE(launched(300).has_value()) << "the session of no entry ended";

    // The request from the first call would otherwise still stand and make the next check pass
    // without end_project doing anything.
    resetProgramEnd();
    sessionState().sw_nituk_tikshoret = true;
    end_project();
    EXPECT_TRUE(programEndRequested());
    auto child = launched();
    ASSERT_TRUE(child.has_value());
    // A restart passes just three switches with an empty entry. The user goes out here with all 20
    // columns, where open_process_by_shell trims it.
    EXPECT_EQ(child->arguments, (QStringList{"/E", "", "/F", "False", "/U", "dana                "}));
    EXPECT_EQ(child->input, QByteArray("s3cret\r\n"));

    // Once is enough: ending again starts nobody.
    QFile::remove(record + QStringLiteral(".args"));
    end_project();
    EXPECT_FALSE(launched(300).has_value());
}

TEST_F(LeavingAndRestartingTest, Entry919RestartsWithoutThePassword) {
    sessionState().sw_nituk_tikshoret = true;
    sessionState().curr_knisa = QStringLiteral("919");
    end_project();
    const auto child = launched();
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->arguments.mid(0, 2), (QStringList{"/E", ""}));
    // The restart itself takes place as for other entries; the one difference is that nothing is
    // written to the child's input.
    EXPECT_TRUE(child->input.isEmpty());
}

TEST_F(LeavingAndRestartingTest, AMissingProgramFileAtTheRestartIsReportedOnceAndTheProgramEnds) {
    sessionState().sw_nituk_tikshoret = true;
    sessionState().exe_path = folders.path(QStringLiteral("gone/VeltraPlus"));
    end_project();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("gone")));
    EXPECT_TRUE(programEndRequested());
    // The failed restart is also told to the host, in one "TAKALA" record, beside the single box
    // for the user.
    EXPECT_EQ(sentOps(), QStringList{"TAKALA"});
}

TEST_F(LeavingAndRestartingTest, WithTheStopWindowStandingEveryFormGoesAndTheScreensRecordsAreFreed) {
    kelet* screen = openScreen();
    screen->win_num = 3;
    window_details& rec = windowRegistryState().arr_window[0];
    rec.num = 3;
    rec.prog_name = QStringLiteral("PROG");
    rec.name = QStringLiteral("W_ORDERS");
    // The record belongs to the screen through two numbers: num matches the screen's win_num, and
    // sys_num is its index in the list of loaded forms. Both must fit for the record to be found
    // and freed.
    rec.sys_num = int16_t(loadedForms().indexOf(screen));
    auto* stop = new frm_stop_procees;
    stop->show();
    end_project();
    // No event loop runs here, so deletions put off with deleteLater() have to be carried out by
    // hand before the forms are looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsLoaded(QStringLiteral("kelet")));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frm_stop_procees")));
    EXPECT_TRUE(vb::Trim(rec.prog_name).isEmpty()) << "the screen's window record is free";
    EXPECT_TRUE(IsLoaded(QStringLiteral("VORIREV"))) << "the main window goes with the program";
}

TEST_F(LeavingAndRestartingTest, TheSessionEndsByTheHostOnAnOpenLinkAndAtOnceOnAClosedOne) {
    // Open: the host is told and ends it.
    end_process(false);
    EXPECT_EQ(sentOps(), QStringList{"CLOSE_MENU"});
    // On an open link the client only asks; the program goes on until the host answers, so neither
    // the end nor a fault may be noted yet.
    EXPECT_FALSE(programEndRequested());
    EXPECT_FALSE(sessionState().sw_takala);

    // Entry 919 does not wait for the host.
    sent.clear();
    sessionState().curr_knisa = QStringLiteral("919");
    end_process(true);
    // Only the first record is compared. The host is still told before the client ends by itself,
    // so the order matters here.
    EXPECT_EQ(sentOps().first(), QStringLiteral("CLOSE_MENU"));
    EXPECT_TRUE(sessionState().sw_takala);
    EXPECT_TRUE(programEndRequested());
}

TEST_F(LeavingAndRestartingTest, AClosedLinkNeverHearsCloseMenu) {
    bool closedLink = false;
    QList<ClientRecord> none;
    // This writer reports a closed link and would note any record it is given; the list staying
    // empty shows that nothing was written.
    session.setRecordWriter(std::make_unique<testing::RecordingWriter>(&none, &closedLink, RecordWriter::kClosed));
    foundationState().sw_is_buffer = true;
    end_process(false);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(foundationState().sw_is_buffer) << "type-ahead switched off";
    EXPECT_TRUE(programEndRequested());
}

TEST_F(LeavingAndRestartingTest, LeavingAnEntryReturnsToTheMenuTreeOrEndsWithoutOne) {
    Tree& tree = Tree::load();
    tree.flex_tree->setRows(0);
    tree.flex_tree->AddItem(QStringLiteral("00012     Orders"));
    tree.flex_tree->Select(0, 0);
    // The combo holds the entry as "12" and the tree as "00012". The check in the loop expects the
    // tree's form, so the text must come from the selected row.
    tree.combo_knisot->addItem(QStringLiteral("12        Orders"), 12);
    const QString recent = folders.path(QStringLiteral("veltra_knisot.Z2U"));
    sessionState().path_knisot_file = recent;
    const struct {
        // entry is the one being left, after the value curr_knisa must have then, nituk whether
        // the client is to restart at the end. 917 and 919 keep their number; 231, -2 and 914 fall
        // back to "000", and 231 alone does not set the restart flag.
        const char* entry;
        const char* after;
        bool nituk;
    } cases[] = {{"231", "000", false}, {"-2", "000", true}, {"914", "000", true}, {"917", "917", true},
                 {"919", "919", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        sessionState().curr_knisa = QString::fromLatin1(c.entry);
        sessionState().sw_nituk_tikshoret = false;
        // The frame is hidden and the file removed before each round, so a maximized tree and a
        // written file are the work of this round.
        if (QWidget* frame = tree.parentWidget())
            frame->hide();
        QFile::remove(recent);
        nituk_tikshoret();
        // Only the entries the client runs itself write the recent entries.
        EXPECT_EQ(QFile::exists(recent), c.after[0] == '9');
        EXPECT_EQ(sessionState().curr_knisa, QString::fromLatin1(c.after));
        EXPECT_EQ(sessionState().sw_nituk_tikshoret, c.nituk);
        EXPECT_TRUE(tree.parentWidget()->isMaximized());
        EXPECT_EQ(tree.combo_knisot->currentText(), QStringLiteral("00012     Orders"));
        EXPECT_TRUE(main->commands().item(QStringLiteral("f_refresh_tree"))->isEnabled());
        EXPECT_TRUE(main->windowTitle().startsWith(QStringLiteral("ולטרה פלוס  משתמש:  dana")));
        EXPECT_TRUE(sent.isEmpty()) << "leaving sends nothing";
        EXPECT_FALSE(programEndRequested());
    }
}

TEST_F(LeavingAndRestartingTest, LeavingAnEntryWithoutTheMenuTreeEndsTheSession) {
    nituk_tikshoret();
    // "-1" marks that there is no menu to return to. The fixture's entry 231 does not set the
    // restart flag, so the program ends without a new client.
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("-1"));
    EXPECT_EQ(sentOps(), QStringList{"CLOSE_MENU"});
    EXPECT_TRUE(programEndRequested());
    EXPECT_FALSE(launched(300).has_value()) << "no local entry ended: no restart";
}

TEST_F(LeavingAndRestartingTest, TheResetTableGivesEveryValueOfANewEntry) {
    ShellState& shell = shellState();
    ReportsState& reports = reportsState();
    QueriesState& queries = queriesState();
    InputScreenState& screen = inputScreenState();
    WindowRegistryState& windows = windowRegistryState();
    SessionState& s = sessionState();

    // Everything set as an entry leaves it.
    shell.g_win_mode = QStringLiteral("2");
    screen.g_obj_unsaved_row = std::make_unique<QObject>();
    shell.print_mode = reports.g_email_lines = s.g_key_list_parms = shell.g_prev_win_name = s.g_curr_menu_cmd =
        reports.g_doch_output = reports.g_print_target = s.open_win_name = s.open_win_def =
            shell.g_toolbar_win_name = reports.g_doch_word_mode = QStringLiteral("x");
    s.g_continue_op = QStringLiteral("PRESS_KEY");
    s.g_continue_win = QStringLiteral("w");
    reports.g_email_line = shell.g_kod_peula_win = QStringLiteral("y");
    reports.g_doch_copies = 3;
    reports.g_preview_mode = 1;
    // The flags are listed by address to set them in one loop, and the same ones are read back
    // after the reset. A flag added to the reset belongs in both lists.
    for (bool* flag : {&reports.sw_email_in_doch, &queries.sw_sheilta_builder, &queries.sw_focus_sheilta_win,
                       &shell.sw_draw_frm, &screen.sw_bracket_nag, &reports.sw_bizua, &foundationState().sw_locked,
                       &windows.sw_open_win_pending, &windows.sw_focus_win_pending, &windows.sw_knisot_combo_changed,
                       &shell.sw_back_to_original_screen, &windows.sw_modaly_win, &windows.sw_win_change_by_host,
                       &reports.sw_doc_started, &s.sw_hide, &screen.sw_kelet_unloaded, &s.sw_close_by_host,
                       &s.sw_wait_continue, &s.sw_sp_print})
        *flag = true;
    reports.g_frm_print_closed = 1;
    reports.g_print_tab_idx = windows.g_num_tabs = reports.g_doch_page_idx = reports.g_doch_max_pages =
        screen.g_knisa_top_offset = 4;
    s.g_num_dataarrivel = 2;
    s.arr_dataarrivel = {{QStringLiteral("a"), QStringLiteral("b")}};
    windows.arr_tabs.append(tab_details{});
    reports.arr_doch_pages.append(doch_page{});
    sessionState().g_help_kod_knisa = QStringLiteral("231");
    stationSettings().g_printer_name = QStringLiteral("Office Laser");
    main->tab_win->addTab(QStringLiteral("t1"), QStringLiteral("one"), 0);
    main->Toolbar_win->show();
    // Two run-time items on each query menu, three queries in the block.
    CommandRegistry& commands = main->commands();
    // Two elements are added to each menu array on top of its template, so that finding one
    // element afterwards proves that the run-time ones were removed.
    for (const char* array : {"f_sheilta_1_i", "f_sheilta_2_i", "f_sheilta_3_i", "f_sheilta_last_three"})
        for (int i = 0; i < 2; ++i)
            commands.addElement(QString::fromLatin1(array), new QAction(QStringLiteral("q"), main.get()));
    queries.g_sheilta_idx_1 = queries.g_sheilta_idx_2 = 2;
    queries.g_num_sheilta_list_last_3 = 3;
    // Switched off beforehand, because the reset has to turn the timers on again and not merely
    // leave them running.
    session.enable_arr_timer(false);

    ipus_globals_parms();

    EXPECT_EQ(shell.g_win_mode, QStringLiteral("0"));
    EXPECT_FALSE(screen.g_obj_unsaved_row);
    for (const QString* text : {&shell.print_mode, &reports.g_email_lines, &s.g_key_list_parms,
                                &shell.g_prev_win_name, &s.g_curr_menu_cmd, &reports.g_doch_output,
                                &reports.g_print_target, &s.open_win_name, &s.open_win_def, &shell.g_toolbar_win_name,
                                &reports.g_doch_word_mode, &s.g_continue_op, &s.g_continue_win})
        EXPECT_TRUE(text->isEmpty());
    // These two texts go back to blanks of their full width, 300 and 20, and not to an empty
    // string; a check for emptiness would fail on them.
    EXPECT_EQ(reports.g_email_line, QString(300, QLatin1Char(' ')));
    EXPECT_EQ(shell.g_kod_peula_win, QString(20, QLatin1Char(' ')));
    // Not every number returns to zero: the copies go to -1 and the preview mode to 5.
    EXPECT_EQ(reports.g_doch_copies, -1);
    EXPECT_EQ(reports.g_preview_mode, 5);
    for (bool flag : {reports.sw_email_in_doch, queries.sw_sheilta_builder, queries.sw_focus_sheilta_win,
                      shell.sw_draw_frm, screen.sw_bracket_nag, reports.sw_bizua, foundationState().sw_locked,
                      windows.sw_open_win_pending, windows.sw_focus_win_pending, windows.sw_knisot_combo_changed,
                      shell.sw_back_to_original_screen, windows.sw_modaly_win, windows.sw_win_change_by_host,
                      reports.sw_doc_started, s.sw_hide, screen.sw_kelet_unloaded, s.sw_close_by_host,
                      s.sw_wait_continue, s.sw_sp_print})
        EXPECT_FALSE(flag);
    EXPECT_EQ(reports.g_frm_print_closed, 0);
    // The fields have different integer types, and the casts give the list the single type it
    // needs.
    for (int value : {int(reports.g_print_tab_idx), int(windows.g_num_tabs), int(reports.g_doch_page_idx),
                      int(reports.g_doch_max_pages), int(screen.g_knisa_top_offset), int(s.g_num_dataarrivel),
                      int(queries.g_sheilta_idx_1), int(queries.g_sheilta_idx_2),
                      int(queries.g_num_sheilta_list_last_3)})
        EXPECT_EQ(value, 0);
    EXPECT_TRUE(s.arr_dataarrivel.isEmpty());
    // The lists are not left empty: one tab and one page remain although another was appended
    // above, so code that reads the first element finds it.
    EXPECT_EQ(windows.arr_tabs.size(), 1);
    EXPECT_EQ(reports.arr_doch_pages.size(), 1);
    ASSERT_EQ(reports.arr_doch_printers.size(), 1);
    EXPECT_EQ(reports.arr_doch_printers[0].from_page, 1);
    // The one printer record is filled from the station's settings, starting at page 1, so a
    // report printed without any choice goes to the station's printer.
    EXPECT_EQ(reports.arr_doch_printers[0].printer_name, QStringLiteral("Office Laser"));
    EXPECT_EQ(sessionState().g_help_kod_knisa, QStringLiteral("0"));
    EXPECT_EQ(main->tab_win->count(), 0);
    EXPECT_TRUE(main->Toolbar_win->isHidden());
    EXPECT_TRUE(session.arr_timers_enabled());
    for (const char* array : {"f_sheilta_1_i", "f_sheilta_2_i", "f_sheilta_3_i"})
        EXPECT_EQ(commands.elements(QString::fromLatin1(array)).size(), 1) << array << ": only the template stays";
    ASSERT_EQ(commands.elements(QStringLiteral("f_sheilta_last_three")).size(), 1);
    // The template of the last-three list stays but is hidden, since there is no query left for it
    // to show.
    EXPECT_FALSE(commands.elements(QStringLiteral("f_sheilta_last_three"))[0]->isVisible());
    EXPECT_EQ(s.curr_knisa, QStringLiteral("-1")) << "no menu tree loaded";
}

} // namespace
} // namespace veltra
