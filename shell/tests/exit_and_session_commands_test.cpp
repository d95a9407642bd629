/*
 * Runs the exit command and the session items of the menus on the main window and checks what is
 * sent to the host, what the user is asked and what happens to files. What exit does depends on
 * what is in front: a print preview is closed before the screens, criteria entry is left without
 * the host, a screen is closed by the host, and at the menu level the user is asked first.
 * Messages are gathered in the shared list of sent records, and tests that go through several
 * cases clear it and let the host answer between them. The settings program is played by a small
 * shell script written into the test's program folder.
 */
#include "command_test_support.h"

#include "GetGlobalsModule.h"
#include "Tree.h"
#include "frm_print.h"
#include "frm_print_menu.h"
#include "main_commands.h"
#include "program_end.h"
#include "reports_state.h"

#include "folders/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace veltra::testing {
namespace {

class ExitTest : public CommandTest {
protected:
    // The report state is shared by the whole process, and the tests set its target and stream
    // flag, so it is reset before the next test.
    void TearDown() override {
        reportsState().reset();
        CommandTest::TearDown();
    }
    void exitByButton() { button("t_exit")->widget()->click(); }
    // A report preview shown over the screens.
    void openPreview() {
        auto* preview = new frm_print;
        main->showChildForm(preview);
    }
};

TEST_F(ExitTest, WithAPreviewOnlyThePreviewCloses) {
    struct Case {
        const char* target;
        bool stream;
        QStringList ops;
        bool runEnabled;
    };
    // What goes to the host depends on where the report goes. A preview on the screen sends
    // CLOSE_PROG and leaves the run item off; a report still streaming to the printer sends ESC;
    // one that is not streaming sends nothing. In both printer cases the run item comes back on.
    const Case cases[] = {
        {"screen", false, {QStringLiteral("CLOSE_PROG")}, false},
        {"printer", true, {QStringLiteral("ESC")}, true},
        {"printer", false, {}, true},
    };
    CommandScreen* screen = openCommandScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        openPreview();
        sent.clear();
        ReportsState& r = reportsState();
        r.g_print_target = QString::fromLatin1(c.target);
        r.sw_doch_in_stream = c.stream;
        // The run item is switched off first, so that finding it on afterwards is the work of the
        // exit.
        screen_event(QStringLiteral("enabled"), mainMenuItem(QStringLiteral("f_bizua")), false);
        exitByButton();
        EXPECT_EQ(ops(), c.ops);
        if (!sent.isEmpty() && sent[0].op == QLatin1String("CLOSE_PROG")) {
            // The host's sets window, not the screen, is closed.
            EXPECT_EQ(sent[0].header, QStringLiteral("                סטים") + QStringLiteral("gcg05               1       rahav"));
            // Twenty columns for the title, set to the right with sixteen blanks before its four
            // letters, then 20, 8 and 5 for the rest: 53 in all.
            EXPECT_EQ(sent[0].header.size(), 53);
        }
        EXPECT_FALSE(IsLoaded(QStringLiteral("frm_print")));
        EXPECT_FALSE(r.sw_bizua);
        EXPECT_TRUE(loadedForms().indexOf(screen) >= 0) << "the screens stay";
        if (c.runEnabled) {
            EXPECT_TRUE(state("f_bizua").enabled);
        }
        EXPECT_FALSE(programEndRequested());
        EXPECT_TRUE(boxes.isEmpty());
        // Ends the exchange with the host, so the next case starts with none open.
        hostAnswered();
    }
}

TEST_F(ExitTest, OnAScreenTheHostClosesIt) {
    openCommandScreen();
    exitByButton();
    ASSERT_EQ(ops(), QStringList{QStringLiteral("CLOSE_PROG")});
    // Without a preview the header is the screen's own, not that of the sets window.
    EXPECT_EQ(sent[0].header, screenHeader());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ExitTest, InCriteriaEntryItLeavesCriteria) {
    CommandScreen* screen = openCommandScreen(QString(), QStringLiteral("criteria"));
    exitByButton();
    // Criteria entry is left by the screen itself through its cancel call, so the host hears
    // nothing.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(screen->calls, QStringList{QStringLiteral("back_to_original_screen cancel")});
}

TEST_F(ExitTest, ARowKeptByTheUserKeepsTheScreenAndUnlocksInput) {
    foundationState().g_lock_input_mode = 1;
    CommandScreen* screen = openCommandScreen();
    // The screen now refuses to let go of its row, which stops the exit before anything is sent.
    screen->holdRow = true;
    exitByButton();
    EXPECT_TRUE(sent.isEmpty());
    // No message went out, so no answer from the host will follow; the input has to be unlocked
    // already when the exit returns.
    EXPECT_FALSE(foundationState().sw_locked);
    // The fixture's own TearDown does not reset this mode, so the test puts it back.
    foundationState().g_lock_input_mode = 0;
}

TEST_F(ExitTest, AtTheMenuLevelTheUserIsAskedOnce) {
    openTree();
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    exitByButton();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם לצאת מהיישום ?"));
    EXPECT_EQ(boxes[0].style, foundationState().sw_rtl ? 1573156 : 292);
    // After a No the program has to go on as before, so the host must not have been told anything.
    EXPECT_TRUE(sent.isEmpty());
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    exitByButton();
    EXPECT_EQ(ops(), QStringList{QStringLiteral("CLOSE_MENU")});
}

TEST_F(ExitTest, NobodyToAskEndsAtOnce) {
    struct Case {
        const char* entry;
        bool batch;
        bool local;
        bool asks;
    };
    // A batch run and the entries 919, 914 and -2 end without a question. The last case is 919
    // again, now as a local entry, and there the user is asked.
    const Case cases[] = {
        {"120", true, false, false}, {"919", false, false, false}, {"914", false, false, false},
        {"-2", false, false, false}, {"919", false, true, true},
    };
    // No is the answer throughout, so the one case that asks does not end the program.
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    openTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        boxes.clear();
        sent.clear();
        sessionState().curr_knisa = QString::fromLatin1(c.entry);
        sessionState().sw_batch = c.batch;
        inputScreenState().sw_local_knisa = c.local;
        main->f_exit_Click();
        EXPECT_EQ(boxes.size(), c.asks ? 1 : 0);
        hostAnswered();
        // An exit can close the link, so each case gives the session a new writer, which the
        // session then owns. It reports into the same list and flag as before.
        session->setRecordWriter(std::make_unique<RecordingWriter>(&sent, &linkClosed));
    }
    sessionState().sw_batch = false;
    inputScreenState().sw_local_knisa = false;
}

class SessionCommandTest : public CommandTest {};

// The two items act as a pair: each sets the flag to its own value, and both check marks have to
// follow it.
TEST_F(SessionCommandTest, TraceSwitchesMirrorTheLogFlag) {
    item("f_write_file")->trigger();
    EXPECT_TRUE(sessionState().sw_log_to_file);
    EXPECT_TRUE(item("f_write_file")->isChecked());
    EXPECT_FALSE(item("f_no_write_file")->isChecked());
    item("f_no_write_file")->trigger();
    EXPECT_FALSE(sessionState().sw_log_to_file);
    EXPECT_FALSE(item("f_write_file")->isChecked());
    EXPECT_TRUE(item("f_no_write_file")->isChecked());
}

TEST_F(SessionCommandTest, ClearingTheMessageLogAndTheRecentEntriesRemovesTheirFiles) {
    QString& log = foundationState().path_msg_log;
    writeFileBytes(log, "line\r\n");
    item("mnClearKestroFile")->trigger();
    EXPECT_FALSE(QFileInfo::exists(log));
    item("mnClearKestroFile")->trigger(); // no file: nothing to report
    EXPECT_TRUE(errorRecords().isEmpty());

    // The path is pointed at the temporary folder, so the command deletes only a file made here.
    sessionState().path_knisot_file = folders.temp() + QStringLiteral("veltra_knisot.Z2U");
    writeFileBytes(sessionState().path_knisot_file, QByteArray(30, 'a'));
    item("f_clear_combo_knisot")->trigger();
    EXPECT_FALSE(QFileInfo::exists(sessionState().path_knisot_file));
}

// A settings program for the test: it leaves the user it was started for
// beside itself and writes that user's station file in English.
QString writeSettingsProgram(const QString& programFolder) {
    const QString path = programFolder + QStringLiteral("veltra_WS");
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // The script finds its own folder from $0 and writes its arguments there, one to a line. It
    // then makes the station file from $1, so for the user dana it is dana_details.ini. The
    // doubled backslashes reach the shell as \r\n, which its printf turns into line ends.
    script.write("#!/bin/sh\n"
                 "dir=$(dirname \"$0\")\n"
                 "printf '%s\\n' \"$@\" > \"$dir/ws_args.txt\"\n"
                 "mkdir -p \"$dir/veltra_ws\"\n"
                 "printf '[International]\\r\\nLanguage=english\\r\\n' > \"$dir/veltra_ws/$1_details.ini\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST_F(SessionCommandTest, StationSettingsProgramRunsForTheUserWhileTheWindowWaitsHidden) {
    writeSettingsProgram(folders.program());
    // A title is set so that the check at the end can show it survives the settings being read
    // again.
    main->setWindowTitle(QStringLiteral("ולטרה פלוס"));
    bool hiddenWhileWaiting = false;
    // Looked at while the client waits for the program.
    QTimer::singleShot(0, main.get(), [&] { hiddenWhileWaiting = !main->isVisible(); });
    item("f_work_station")->trigger();
    EXPECT_TRUE(hiddenWhileWaiting);
    EXPECT_TRUE(main->isVisible());
    // One line means one argument: the program is given the user's name and nothing more.
    EXPECT_EQ(readFileBytes(folders.program() + QStringLiteral("ws_args.txt")), QByteArray("dana\n"));
    // The settings were read again when it ended.
    EXPECT_EQ(foundationState().g_language, QStringLiteral("english"));
    // English runs from left to right, so the window's direction shows that the new language was
    // applied and not only read.
    EXPECT_EQ(main->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ולטרה פלוס"));
}

TEST_F(SessionCommandTest, ASettingsProgramThatCannotStartIsWrittenToTheErrorDocument) {
    // There, but not a program the system can start.
    const QString path = writeSettingsProgram(folders.program());
    // The file stays but loses its execute right, so this is a failed start and not the missing
    // program of the next test.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    item("f_work_station")->trigger();
    EXPECT_TRUE(main->isVisible());
    const QStringList errors = errorRecords();
    ASSERT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("f_work_station_Click: could not start ") + path))
        << errors[0].toStdString();
    // The script writes this file first, so its absence shows that it never ran.
    EXPECT_FALSE(QFile::exists(folders.program() + QStringLiteral("ws_args.txt")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SessionCommandTest, WithoutTheSettingsProgramNothingHappens) {
    item("f_work_station")->trigger();
    // A missing program is passed over quietly, and the window must not be left hidden.
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(errorRecords().isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::testing
