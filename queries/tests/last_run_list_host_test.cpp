// The last queries run, as user U1 in entry 104: every run the client asks
// of the host is recorded in last_sh/U1_List_run_sh_104.z2u, and the
// input screen's pop-up menu offers the three latest, rebuilt when the host
// ends its catalogue; choosing one runs its query menu item again.

#include "catalogue_lines.h"
#include "fault_window_closer.h"
#include "host_screen_test_support.h"

#include "VORIREV.h"
#include "component_libraries.h"
#include "mdl_sheilta.h"
#include "mdl_sheilta_last_run.h"
#include "queries_state.h"

#include "codepage/codepage.h"
#include "profile/profile_file.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QMenu>

namespace veltra {
namespace {

using testing::CatalogueQuery;
using testing::acceptRecord;
using testing::catalogueEnd;

// The section the runs are read back from; writeList() spells the same name in its first line, and
// the two must agree.
const QString kSection = QStringLiteral("LastSheiltaList");

// An entry of the last-run block, reduced to what the tests compare.
struct BlockItem {
    QString caption;
    // The menu flag, "0" or "1", followed by the owner padded to 20 characters, 21 in all.
    QString tag;
    bool enabled;
};

// The tests share one path: catalogue() connects to the scripted host and fills both query menus,
// writeList() puts a list file in place, and block() reads back the entries the pop-up shows. The
// script is strict about order, so a request that should not be sent shows up as a script that
// fails to finish.
class LastRunListHostTest : public testing::HostScreenTest {
protected:
    QString listFolder;
    QString listFile;

    void SetUp() override {
        HostScreenTest::SetUp();
        register_component_libraries();
        // The user name is held padded to 20 characters, yet the file name below has only "U1", so
        // the padding must be dropped when the path is built.
        sessionState().login_user = QStringLiteral("U1").leftJustified(20);
        listFolder = folders.program() + QStringLiteral("last_sh/");
        listFile = listFolder + QStringLiteral("U1_List_run_sh_104.z2u");
        QDir().mkpath(listFolder);
    }
    void TearDown() override {
        // The query state outlives the test, so its counts and menu data are cleared before the
        // next one starts.
        queriesState().reset();
        HostScreenTest::TearDown();
    }

    // The first query menu: 12 to 16 (15 disabled) and a six-digit query;
    // the second: 12. The host then ends the catalogue and takes what
    // follows in the script.
    ::testing::AssertionResult catalogue(const QString& after) {
        QString first;
        for (const char* n : {"12", "13", "14", "16"}) {
            // The host's visual order: "long 12" comes as "21 gnol".
            QString sent = QString::fromLatin1(n);
            // Only the digits are turned here; the rest of the text is written backwards already,
            // so "21 yreuq" is read as "query 12".
            std::reverse(sent.begin(), sent.end());
            first += acceptRecord(0, {n, sent + QStringLiteral(" yreuq"), "כ", "dana", "", "כ", "",
                                      sent + QStringLiteral(" gnol")});
        }
        // The third field decides whether the item can be chosen: this one has another letter than
        // its neighbours and comes out disabled. It is sent after 16, so the items stand as 12,
        // 13, 14, 16, 15, 123456.
        first += acceptRecord(0, {"15", "51 yreuq", "ל", "dana", "", "כ", "", "51 gnol"});
        first += acceptRecord(0, {"123456", "gib", "כ", "moshe", "", "כ", "", "gib gnol"});
        // The script fixes the order of the talk: the list with flag 0 is asked for and sent
        // first, then the one with flag 1. The loop below must open the menus in the same order.
        const QString script =
            QStringLiteral("timeout 8000\nexpect SHEILTA|ACCEPT||0|*|*|*|*\n") +
            testing::sentAndAcknowledged(first + catalogueEnd()) + QStringLiteral("expect SHEILTA|ACCEPT||1|*|*|*|*\n") +
            testing::sentAndAcknowledged(acceptRecord(1, {"12", "21 lairt", "כ", "rina", "", "כ", "", "gnol lairt"}) +
                                         catalogueEnd()) +
            after;
        openScreen(testing::blankRecord(1, QStringLiteral("W1")));
        // The result carries the reason for a failed connection, so it is handed on as it is.
        auto result = connect(script);
        if (!result)
            return result;
        // The entry is part of the list file's name and so must be set before the catalogue ends,
        // when the block is rebuilt from that file.
        sessionState().curr_knisa = QStringLiteral("104");
        for (const char* menu : {"f_sheilta", "f_sheilta_trying"}) {
            QMenu* m = item(menu)->menu();
            // Showing the menu is what asks the host for its list; the menu need not stay open for
            // the answer.
            m->popup(QPoint(10, 10));
            m->hide();
            // A reference and not a copy: the wait below reads the count again and again while the
            // host's records come in.
            const int16_t& count = QByteArray(menu) == "f_sheilta" ? queriesState().g_sheilta_idx_1
                                                                   : queriesState().g_sheilta_idx_2;
            // Both conditions are needed. The count can be above zero after the first record,
            // while the rest of the list is still on its way.
            if (!QTest::qWaitFor([&] { return count > 0 && !sessionState().sw_wait_continue; }, 8000))
                return ::testing::AssertionFailure() << "no catalogue for " << menu << ": " << sim.report().toStdString();
        }
        // The host's records are handled in order: the CONTINUE after the
        // catalogue's end has been, and the end with it.
        return ::testing::AssertionSuccess();
    }
    // The section line is written even when no lines are given, which makes a file that exists but
    // lists no run. Text goes through the codepage, as the client's own reading does in the tests.
    void writeList(const QStringList& lines) {
        QByteArray bytes = codepage::encode(QStringLiteral("[LastSheiltaList]\r\n"));
        for (const QString& l : lines)
            bytes += codepage::encode(l + QStringLiteral("\r\n"));
        testing::writeFileBytes(listFile, bytes);
    }
    QList<BlockItem> block() const {
        QList<BlockItem> list;
        const QList<QAction*> items = main->commands().elements(QStringLiteral("f_sheilta_last_three"));
        // The first action exists even when the block is empty and hidden, so the count in the
        // state, and not the number of actions, tells how many entries are shown.
        for (int i = 0; i < queriesState().g_num_sheilta_list_last_3 && i < items.size(); ++i)
            list.append({items[i]->text(), items[i]->data().toString(), items[i]->isEnabled()});
        return list;
    }
    void choose(int index) {
        // value() gives null for an index past the end, which the check below turns into a failure
        // instead of a crash.
        QAction* chosen = main->commands().elements(QStringLiteral("f_sheilta_last_three")).value(index);
        ASSERT_NE(chosen, nullptr);
        // The menu's signal is emitted directly because QAction::trigger() does nothing on a
        // disabled action. This way a disabled entry reaches the handler too, and the handler
        // itself has to refuse it.
        emit item("f_sadot")->menu()->triggered(chosen);
    }
    static BlockItem firstMenuItem(const char* number, bool enabled = true) {
        const QString n = QString::fromLatin1(number);
        // The number is padded to 4 characters, then come three blanks and the long name padded to
        // 20. Padding does not cut, so a six-digit number keeps its digits and pushes the name two
        // columns right.
        return {n.leftJustified(4) + QStringLiteral("   ") + QStringLiteral("long %1").arg(n).leftJustified(20),
                QStringLiteral("0") + QStringLiteral("dana").leftJustified(20), enabled};
    }
};

void expectBlock(const QList<BlockItem>& got, const QList<BlockItem>& expected, const char* what) {
    // The loop indexes both lists, so it may run only when they are equally long. The assertion
    // leaves this function alone; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].caption, expected[i].caption) << what << " item " << i;
        EXPECT_EQ(got[i].tag, expected[i].tag) << what << " item " << i;
        EXPECT_EQ(got[i].enabled, expected[i].enabled) << what << " item " << i;
    }
}

TEST_F(LastRunListHostTest, RunningAQueryRecordsItsKeyAndTime) {
    // Query 12 of the first menu, then the six-digit one, then 12 again.
    const QString after = QStringLiteral("expect SHEILTA|RETRIEVE||*|*|*|12|0\n"
                                         "expect SHEILTA|RETRIEVE||*|*|*|123456|0\n"
                                         "expect SHEILTA|RETRIEVE||*|*|*|12|0\n") +
                          testing::nothingMoreThenAnAcknowledgedMessage();
    ASSERT_TRUE(catalogue(after));
    // The file keeps whole seconds, so a run at 10:00:05.900 reads back as 10:00:05, earlier than
    // the moment it was made. One second of slack covers that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QMenu* menu = item("f_sheilta")->menu();
    const QList<QAction*> first = main->commands().elements(QStringLiteral("f_sheilta_1_i"));
    // The template at index 0 and the six queries; index 1 is therefore query 12 and index 6 is
    // 123456.
    ASSERT_EQ(first.size(), 7);
    emit menu->triggered(first[1]);
    emit menu->triggered(first[6]);
    emit menu->triggered(first[1]);
    // The script ends only after it has had the three requests in the order given above.
    ASSERT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    ASSERT_TRUE(QFileInfo(listFile).isFile());
    const QString text = codepage::decode(testing::readFileBytes(listFile));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[LastSheiltaList]"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('=')), 2) << "a run again overwrites its line: " << text.toStdString();
    // A key is the menu flag and the number padded to 4: "0" and "12  " make "012  ", while
    // "123456" is longer than the padding and stays whole.
    for (const char* key : {"012  ", "0123456"}) {
        const QString stored = profile::readString(kSection, QString::fromLatin1(key), QString(), listFile);
        EXPECT_EQ(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(stored).hasMatch(),
                  true)
            << key << ": " << stored.toStdString();
        const QDateTime when = lastRunTime(stored);
        EXPECT_GE(when, before) << key;
        EXPECT_LE(when, QDateTime::currentDateTime().addSecs(1)) << key;
    }
    EXPECT_FALSE(profile::hasKey(kSection, QStringLiteral("01234"), listFile)) << "six digits are kept whole";
}

TEST_F(LastRunListHostTest, TheBlockShowsTheThreeLatestLatestFirst) {
    ASSERT_TRUE(catalogue(testing::nothingMoreThenAnAcknowledgedMessage()));
    // Number 12 stands in both menus. Under flag 1 it has the name and owner of the second menu's
    // record, "gnol lairt" read backwards and rina.
    const BlockItem trial12{QStringLiteral("12     ") + QStringLiteral("trial long").leftJustified(20),
                            QStringLiteral("1") + QStringLiteral("rina").leftJustified(20), true};
    // No menu holds 77, so the name and the owner are blanks of full width and the entry is
    // disabled; only the flag and the number come from the key.
    const BlockItem unknown{QStringLiteral("77     ") + QString(20, QLatin1Char(' ')),
                            QStringLiteral("0") + QString(20, QLatin1Char(' ')), false};
    struct Case {
        const char* what;
        QStringList lines;
        QList<BlockItem> expected;
    };
    // In the first case 013 and 016 share the latest day and keep their file order, 014 follows
    // with the day before, and 012 and 015 fall out as the oldest. Sorting the dates as text would
    // put 30/11 on top.
    const Case cases[] = {
        {"five runs: the three latest, an equal time keeping file order",
         {"012  =01/12/2026 10:00:00", "013  =03/12/2026 10:00:00", "014  =02/12/2026 10:00:00",
          "016  =03/12/2026 10:00:00", "015  =30/11/2026 10:00:00"},
         {firstMenuItem("13"), firstMenuItem("16"), firstMenuItem("14")}},
        {"one query under both flags shows twice",
         {"012  =01/12/2026 10:00:00", "112  =02/12/2026 10:00:00"},
         {trial12, firstMenuItem("12")}},
        {"a disabled query and one no menu holds", {"015  =01/12/2026 10:00:00", "077  =02/12/2026 10:00:00"},
         {unknown, firstMenuItem("15", false)}},
        {"a six-digit number is matched",
         {"0123456=05/12/26 10:00:00"},
         {{QStringLiteral("123456   ") + QStringLiteral("long big").leftJustified(20),
           QStringLiteral("0") + QStringLiteral("moshe").leftJustified(20), true}}},
        {"the section line alone", {}, {}},
    };
    for (const Case& c : cases) {
        writeList(c.lines);
        get_last_three_run_sh();
        expectBlock(block(), c.expected, c.what);
        const QList<QAction*> items = main->commands().elements(QStringLiteral("f_sheilta_last_three"));
        // Three runs give three actions and one run gives one, but an empty list still leaves one,
        // because the first action is only hidden.
        EXPECT_EQ(items.size(), qMax<qsizetype>(1, c.expected.size())) << c.what << ": items 1 and 2 come and go";
        EXPECT_EQ(items[0]->isVisible(), !c.expected.isEmpty()) << c.what;
    }
    // A missing file counts as an empty list: the block is hidden and no error is recorded.
    QFile::remove(listFile);
    get_last_three_run_sh();
    EXPECT_EQ(queriesState().g_num_sheilta_list_last_3, 0) << "no file";
    EXPECT_FALSE(main->commands().elements(QStringLiteral("f_sheilta_last_three"))[0]->isVisible());
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LastRunListHostTest, TheCatalogueEndRebuildsTheBlockAndAChosenEntryRunsOnlyAnEnabledItem) {
    // By time the entries come as 123456, 77, 15, which are the indexes 0, 1 and 2 chosen below.
    writeList({"015  =01/12/2026 10:00:00", "077  =02/12/2026 10:00:00", "0123456=03/12/2026 10:00:00",
               "013  =garbage"});
    // The line without a time is met while the catalogue is being handled, so the closer must be
    // there before catalogue() runs.
    testing::FaultWindowCloser faults;
    // Only the six-digit query is run.
    ASSERT_TRUE(catalogue(QStringLiteral("expect SHEILTA|RETRIEVE||*|*|*|123456|0\n") +
                          testing::nothingMoreThenAnAcknowledgedMessage()));
    const QList<BlockItem> got = block();
    ASSERT_EQ(got.size(), 3) << "built at the catalogue's end";
    EXPECT_TRUE(got[0].caption.startsWith(QStringLiteral("123456   ")));
    // The line without a valid time is reported and left out.
    EXPECT_TRUE(reported(QStringLiteral("search_last_three_run_sh --- mdl_sheilta")));
    choose(2); // 15: disabled in its menu
    choose(1); // 77: no such item
    // The valid choice comes last. A request sent for 15 or 77 would reach the host before this
    // one and break the script.
    choose(0); // 123456
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(LastRunListHostTest, AQueryChosenWhileNoWindowIsActiveIsStillAskedFor) {
    testing::FaultWindowCloser faults;
    ASSERT_TRUE(catalogue(QStringLiteral("expect SHEILTA|RETRIEVE||*|*|*|12|0\n") +
                          testing::nothingMoreThenAnAcknowledgedMessage()));
    // As after the host closed the top window with no window manager to
    // activate the one under it.
    main->mdi->setActiveSubWindow(nullptr);
    // Checks that the situation was really brought about; with a current window left the test
    // would show nothing.
    ASSERT_EQ(main->mdi->currentSubWindow(), nullptr);
    emit item("f_sheilta")->menu()->triggered(main->commands().elements(QStringLiteral("f_sheilta_1_i"))[1]);
    ASSERT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LastRunListHostTest, WithoutTheFolderNothingIsRecordedAndNoBlockIsShown) {
    // The folder goes before the catalogue is asked for, so both the rebuilding at its end and the
    // recording of a run meet a missing folder.
    QDir(listFolder).removeRecursively();
    ASSERT_TRUE(catalogue(QStringLiteral("expect SHEILTA|RETRIEVE||*|*|*|12|0\n") +
                          testing::nothingMoreThenAnAcknowledgedMessage()));
    emit item("f_sheilta")->menu()->triggered(main->commands().elements(QStringLiteral("f_sheilta_1_i"))[1]);
    // The query still reaches the host: a run that cannot be recorded is not held back.
    ASSERT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_FALSE(QFileInfo::exists(listFolder)) << "the client never makes the folder";
    EXPECT_EQ(queriesState().g_num_sheilta_list_last_3, 0);
    EXPECT_FALSE(main->commands().elements(QStringLiteral("f_sheilta_last_three"))[0]->isVisible());
}

TEST_F(LastRunListHostTest, ANameThatReachesOutsideTheFolderMakesNoFile) {
    // With the first name the path would climb out of last_sh into the program folder, and with
    // the others it would name a subfolder. Both kinds of slash are refused.
    for (const char* user : {"../U1", "a/b", "a\\b"}) {
        sessionState().login_user = QString::fromLatin1(user);
        sessionState().curr_knisa = QStringLiteral("104");
        EXPECT_EQ(get_sh_list_path(), QString()) << user;
        // Recording a run for such a user must do nothing; the folder listings at the end of the
        // test check that no file came of it.
        update_last_run_sh(QStringLiteral("0"), QStringLiteral("12"), QString(), QString(), 1);
    }
    sessionState().login_user = QStringLiteral("U1");
    // The user is a plain one again, so here it is the entry alone, with a null character in its
    // middle, that makes the path empty.
    sessionState().curr_knisa = QStringLiteral("1") + QChar(0) + QStringLiteral("4");
    EXPECT_EQ(get_sh_list_path(), QString());
    // The program folder is the place where a file for "../U1" would have landed.
    EXPECT_EQ(QDir(folders.program()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter(QStringLiteral("List_run")),
              QStringList());
    EXPECT_EQ(QDir(listFolder).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(errorRecords().join(QLatin1Char('\n')).contains(QStringLiteral("no last-run list for user")));
}

TEST(LastRunTimes, StoredTimesReadBackToTheSecond) {
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // Two-digit years fall in this century, 00 as 2000 and 26 as 2026, and blanks around the text
    // are ignored. A day that does not exist, such as 31/02, gives an invalid time, as empty text
    // does.
    const Case cases[] = {
        {"01/01/00 01:01:01", QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1))},
        {"16/12/2026 18:05:09", QDateTime(QDate(2026, 12, 16), QTime(18, 5, 9))},
        {" 05/12/26 10:00:00 ", QDateTime(QDate(2026, 12, 5), QTime(10, 0, 0))},
        {"31/02/2026 10:00:00", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastRunTime(QString::fromLatin1(c.text)), c.expected) << c.text;
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The written form is day first with leading zeros and a four-digit year, one of the forms
    // read back above.
    EXPECT_EQ(lastRunTimeText(when), QStringLiteral("04/03/2026 05:06:07"));
}

} // namespace
} // namespace veltra
