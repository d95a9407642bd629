// Running an entry from the menu against the stand-in host over loopback:
// the user types the entry's code into the recent-entries box and presses
// Enter. Without the keep-connection switch the menu's link is closed, so
// the client connects again and its login names the entry; with the switch
// it asks the open link for the entry with OPEN. An entry the station runs
// already is run again only when the user says so.

#include "session_start_test_support.h"

#include "Tree.h"
#include "program_info.h"
#include "component_libraries.h"

#include "flex_grid.h"
#include "mdl_knisut_file.h"
#include "mdl_system.h"
#include "host_sim.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace veltra;
using veltra::testing::SessionStartTest;
using veltra::testing::readFileBytes;
using veltra::testing::writeFileBytes;

namespace {

using veltra::testing::kLogin;

// The host's greeting and the client's login record; the entry's login
// carries the entry code and its run parameter in the login block.
QString loginSteps(const QString& block = QString()) {
    return QStringLiteral("record USER|1.0.0\nsend\nexpect kos048|clerk7|כ") +
           (block.isEmpty() ? QString() : QLatin1Char('|') + block) + QLatin1Char('\n');
}

// A folder with an entry (run parameter "x1h") and the local entry 914,
// asked for and sent as the host sends a menu.
const QString kMenu = QStringLiteral("record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n"
                                     "record LOOP\n"
                                     "record MENU|NULL 00001 m||ראשי\n"
                                     "record MENU|0000100002 d||הזמנות") +
                      QString(44, ' ') + QStringLiteral("x1h\nrecord MENU|00001914   d||מקומית") + QString(44, ' ') +
                      QStringLiteral("x1c\nrecord LOOP_EOF\nsend\n");

// The client's OPEN for an entry, as the host reads it off the wire: a
// blank data field cannot be told from an empty one there.
QString openEntry(const QString& code = QStringLiteral("00002")) {
    return QStringLiteral("expect-raw OPEN~6~%1~%2~%3\n").arg(code).arg(879 - code.size()).arg(programVersion().major);
}

class EntryRun : public SessionStartTest {
protected:
    std::unique_ptr<host_sim::HostSim> sim;

    // Running an ordinary entry shows the busy animation.
    void SetUp() override {
        SessionStartTest::SetUp();
        register_component_libraries();
    }

    // Loads the script, writes the station (its host on the host's port,
    // the open-entries file kept here) and logs in.
    void start(const QString& script, const QString& command) {
        sim = std::make_unique<host_sim::HostSim>();
        ASSERT_TRUE(sim->loadScript(QStringLiteral("timeout 5000\n") + script)) << sim->scriptError().toStdString();
        ASSERT_TRUE(sim->start());
        writeStation(QStringLiteral("clerk7"), {"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(sim->port()),
                                                "Platform=0", "[Printers]", "Name=Office Laser"});
        form->Form_Load(command);
    }

    // The menu, its link closed, and the host waiting for the new
    // connection whose login names entry 00002.
    void startForANewConnection() {
        start(loginSteps() + kMenu + QStringLiteral("expect CLOSE_MENU\nexpect CLOSE_MENU\nexpect-close\naccept\n") +
                  loginSteps(QStringLiteral("RUN_PROGRAM 00002 x1h ____")) + QStringLiteral("record OPEN\nsend\n") +
                  openEntry(),
              QString::fromLatin1(kLogin));
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return menuShown() && form->socketState() == RecordWriter::kClosed; }, 5000))
            << sim->report().toStdString();
    }

    // The menu is shown: the folder and its two entries.
    bool menuShown() const {
        Tree* tree = Tree::loaded();
        return tree && tree->isVisible() && tree->flex_tree->Rows() == 3;
    }

    // The user types the code into the recent-entries box and presses
    // Enter: the keys go to the box, which has the focus.
    static void runFromBox(const QString& code) {
        QComboBox* box = Tree::loaded()->combo_knisot;
        box->lineEdit()->clear();
        QTest::keyClicks(box, code);
        ASSERT_EQ(box->currentText(), code);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(EntryRun, TheNewConnectionsLoginNamesTheEntryAndTheHostsOpenIsAnswered) {
    startForANewConnection();
    Tree& tree = *Tree::loaded();

    // The station runs the entry already: No leaves everything as it was.
    SessionState& s = sessionState();
    writeFileBytes(s.path_enter_file, "1    00002");
    const QString before = s.curr_knisa;
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    runFromBox(QStringLiteral("00002"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("האם להפעיל כניסה זו בשנית ?  "));
    EXPECT_EQ(s.curr_knisa, before) << "the declined entry is not the current one";
    EXPECT_TRUE(tree.isVisible());
    EXPECT_EQ(form->socketState(), RecordWriter::kClosed) << "nothing connects";
    EXPECT_EQ(readFileBytes(s.path_enter_file), QByteArray("1    00002"));

    // Yes: its record goes, the menu hides and the client logs in for it.
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    runFromBox(QStringLiteral("00002"));
    EXPECT_TRUE(sim->waitForFinished(8000)) << sim->report().toStdString() << "\nboxes: "
                                           << boxTexts().join("; ").toStdString();
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_FALSE(QFile::exists(s.path_enter_file)) << "its only record was removed";
    EXPECT_EQ(s.curr_knisa, QStringLiteral("00002"));
    EXPECT_EQ(s.run_program_parm, QStringLiteral("x1h"));
    EXPECT_EQ(s.g_help_teur, QStringLiteral("הזמנות"));
    EXPECT_FALSE(tree.isVisible());
    EXPECT_FALSE(tree.isEnabled());
    ASSERT_GE(tree.combo_knisot->count(), 1);
    EXPECT_EQ(tree.combo_knisot->itemData(0).toInt(), 2) << "the entry heads the recent entries";
}

// An entry whose code has leading zeros, kept in the recent-entries file by
// an earlier run, is chosen from the box after a restart: its node is found
// and the new connection's login names it.
TEST_F(EntryRun, ARecentEntryWithLeadingZerosRunsAfterARestart) {
    startForANewConnection();
    QComboBox* box = Tree::loaded()->combo_knisot;
    // The earlier run's box, written at its end and read at this start.
    add_item_to_combo(QStringLiteral("הזמנות"), QStringLiteral("00002"));
    write_knisot_to_file();
    box->clear();
    read_from_file_knisot();
    ASSERT_EQ(box->count(), 1);

    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_TRUE(sim->waitForFinished(8000)) << sim->report().toStdString() << "\nboxes: "
                                            << boxTexts().join("; ").toStdString();
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("00002"));
}

// How an entry is run over the kept link: by the user's Enter in the box or
// by the host's PRESS_KEY ENTER replayed after CONTINUE; an ordinary entry
// or a local one, which drops the menu's own records from the open-entries
// file instead of showing the busy window.
struct KeptLinkCase {
    const char* code;
    bool heldKey;
    bool local;
    const char* openEntriesAfter;
};

class EntryRunOnTheKeptLink : public EntryRun, public ::testing::WithParamInterface<KeptLinkCase> {};

TEST_P(EntryRunOnTheKeptLink, OpenAsksTheOpenLinkForTheEntry) {
    const KeptLinkCase& c = GetParam();
    const QString code = QString::fromLatin1(c.code);
    // The host's DISP_FLD fills the box while the menu is active and is
    // acknowledged once only: the next record must be the OPEN.
    start(loginSteps() + kMenu + QStringLiteral("ack\nrecord CONTINUE\nsend\nrecord DISP_FLD|||123\nsend\nack\n") +
              openEntry(code) + veltra::testing::nothingMoreThenAnAcknowledgedMessage(QStringLiteral("entry asked for")),
          QString::fromLatin1(kLogin) + QStringLiteral(" /D 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return menuShown() && !sessionState().sw_wait_continue; }, 5000))
        << sim->report().toStdString();
    Tree& tree = *Tree::loaded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.combo_knisot->currentText() == QStringLiteral("123"); }, 5000));
    // The station lists the menu three times.
    writeFileBytes(sessionState().path_enter_file, " 3   000  000  000  ");

    if (c.heldKey) {
        tree.combo_knisot->setEditText(code);
        QString obj, obj_num, data = QStringLiteral("ENTER");
        tree.press_key(obj, obj_num, data);
    } else {
        runFromBox(code);
    }
    EXPECT_TRUE(sim->waitForFinished(8000)) << sim->report().toStdString() << "\nboxes: "
                                            << boxTexts().join("; ").toStdString();
    EXPECT_EQ(form->socketState(), RecordWriter::kConnected) << "the same link stays open";
    int logins = 0;
    for (const QByteArray& record : sim->received())
        logins += record.startsWith("kos048") ? 1 : 0;
    EXPECT_EQ(logins, 1) << "no second login";
    EXPECT_FALSE(tree.isVisible());
    EXPECT_EQ(IsLoaded(QStringLiteral("frm_animation")), !c.local) << "a local entry shows no busy window";
    EXPECT_EQ(readFileBytes(sessionState().path_enter_file), QByteArray(c.openEntriesAfter));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryRunOnTheKeptLink,
                         ::testing::Values(KeptLinkCase{"00002", false, false, " 3   000  000  000  "},
                                           KeptLinkCase{"914", true, true, "1    000            "}));

} // namespace
