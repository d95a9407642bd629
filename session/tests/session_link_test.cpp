// The session against the stand-in host over loopback: the login record,
// the version check and the installer offer, the opening of the menu (from
// the host or from its cache), the entry named at start, the end of the
// menu with and without the keep-connection switch, the host's messages,
// faults and the end of the run, and the link itself (the next port, the
// connect time limit, the lost link).

#include "session_start_test_support.h"

#include "Tree.h"
#include "frm_animation.h"
#include "frm_buffer.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "program_info.h"
#include "reports_state.h"

#include "host_sim.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include "flex_grid.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextEdit>

using namespace veltra;
using veltra::testing::SessionStartTest;
using veltra::testing::readFileBytes;
using veltra::testing::writeFileBytes;

namespace {

using veltra::testing::kLogin;
using veltra::testing::nothingMoreThenAnAcknowledgedMessage;
// The scramble of the user's password abc123 that the host compares.
const QString kScrambled = QStringLiteral("kos048");

// The host's first words and the client's login record (no entry, no
// session codes, the log letter of a run without /F).
QString loginSteps(const QString& hostVersion = QStringLiteral("1.0.0")) {
    return QStringLiteral("record USER|") + hostVersion + QStringLiteral("\nsend\nexpect ") + kScrambled +
           QStringLiteral("|clerk7|כ\n");
}

// A small Hebrew menu: a folder and an entry in it (its description in 50
// columns, then its run parameter), inside a host loop, in arrivals cut
// through its records.
const QString kMenuLoop = QStringLiteral("record LOOP\n"
                                         "record MENU|NULL 00001 m||ראשי\n"
                                         "record MENU|0000100002 d||הזמנות") +
                          QString(44, ' ') + QStringLiteral("x1h\nrecord LOOP_EOF\nsend split=9,30,60\n");

// The two close records of a link closed by the client, then the close.
const QString kClientCloses = QStringLiteral("expect CLOSE_MENU\nexpect CLOSE_MENU\nexpect-close\n");

class SessionLink : public SessionStartTest {
protected:
    host_sim::HostSim sim;
    QStringList started;

    void SetUp() override {
        SessionStartTest::SetUp();
        // Each start's entry (the value of /E).
        setClientStarter([this](const ClientLaunch& launch) {
            EXPECT_EQ(launch.arguments.value(0), QStringLiteral("/E"));
            started.append(launch.arguments.value(1));
            return true;
        });
    }
    void TearDown() override {
        setClientStarter({});
        SessionStartTest::TearDown();
    }

    // The station's settings: its host on the port, the further keys of
    // [UserDefine] and further sections.
    // A station whose host is down (nothing listens on its port), and a
    // short connect time limit; the port is returned.
    quint16 hostDown() {
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
        const quint16 nowhere = probe.serverPort();
        probe.close();
        station(nowhere);
        form->tmr_no_connect.setInterval(700);
        return nowhere;
    }

    void station(int port, const QStringList& more = {}, const QStringList& userDefine = {}) {
        writeStation(QStringLiteral("clerk7"), QStringList{"[UserDefine]", "Host=127.0.0.1", "Port=" + QString::number(port)} +
                                                   userDefine + QStringList{"[Printers]", "Name=Office Laser"} + more);
    }

    // Plays the script against a session started with the command line.
    // `during` runs once the session has started, while the host plays.
    void play(const QString& script, const QString& command = QString::fromLatin1(kLogin),
              const QStringList& settings = {}, const QStringList& userDefine = {}, int timeoutMs = 8000,
              const std::function<void()>& during = {}) {
        ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n") + script)) << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        station(sim.port(), settings, userDefine);
        form->Form_Load(command);
        if (during)
            during();
        EXPECT_TRUE(sim.waitForFinished(timeoutMs)) << sim.report().toStdString() << "\nboxes: "
                                                     << boxTexts().join("; ").toStdString();
    }

    // Plays the script against a session started with the command line
    // until the session asks for the program's end, which then unloads the
    // communication form as the program's end does: the host takes the
    // link's close records and its close, so that whatever the client sent
    // before them fails the script.
    void playToTheEnd(const QString& script, const QStringList& settings = {}) {
        ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n") + script + kClientCloses))
            << sim.scriptError().toStdString();
        ASSERT_TRUE(sim.start());
        station(sim.port(), settings);
        form->Form_Load(QString::fromLatin1(kLogin));
        ASSERT_TRUE(veltra::testing::waitUntil([] { return programEndRequested(); }, 8000)) << sim.report().toStdString();
        form->Form_Unload();
        EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString() << "\nboxes: "
                                               << boxTexts().join("; ").toStdString();
    }

    // Runs the event loop until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < timeoutMs)
            QTest::qWait(20);
        return condition();
    }

    QString menuCache() const { return folders.temp() + QStringLiteral("clerk7_menu_tree.z2u"); }
};

TEST_F(SessionLink, TheHostGetsTheLoginRecordThenTheMenuRequestAndTheMenuLoopGetsNoAnswer) {
    play(loginSteps() + QStringLiteral("record OPEN|||ברוך הבא\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n") +
         kMenuLoop + kClientCloses);
    Tree* tree = Tree::loaded();
    ASSERT_NE(tree, nullptr);
    // The folder and its entry, which took the folder's placeholder.
    ASSERT_EQ(tree->flex_tree->Rows(), 2);
    EXPECT_EQ(tree->flex_tree->TextMatrix(1, 1), QStringLiteral("d"));
    EXPECT_EQ(tree->flex_tree->TextMatrix(1, 0), QStringLiteral("00002     הזמנות"));
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(VORIREV::get().isVisible());
    // The live menu became the user's cache, one quoted line a record.
    EXPECT_EQ(fileText(menuCache()),
              QStringLiteral("\"NULL 00001 m        ראשי") + QString(46, ' ') + QStringLiteral("\"\r\n") +
                  QStringLiteral("\"0000100002 d        הזמנות") + QString(44, ' ') + QStringLiteral("x1h       \"\r\n"));
    EXPECT_EQ(sessionState().host_version, QStringLiteral("1.0.0"));
    EXPECT_EQ(sessionState().curr_mode, QString());
    EXPECT_FALSE(foundationState().sw_locked) << "closing the link hands input back";
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
}

TEST_F(SessionLink, KeepingTheConnectionAnswersTheMenuWithAForcedOkAndCloseMenuEndsTheRun) {
    play(loginSteps() + QStringLiteral("record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n") + kMenuLoop +
             QStringLiteral("ack\nrecord CLOSE_MENU\nsend\nack\n") + kClientCloses,
         QStringLiteral("/U clerk7 /P abc123 /D 1"));
    EXPECT_TRUE(programEndRequested());
    EXPECT_EQ(frm_tikshoret::loaded(), nullptr) << "the form is unloaded once";
}

TEST_F(SessionLink, TheLoginBlockCarriesTheEntryAndTheSessionCodes) {
    const QString runPart = QStringLiteral("RUN_PROGRAM 123 x ____");
    const QString block = runPart + QString(99 - runPart.size(), ' ') + QStringLiteral("01        02        2010");
    play(QStringLiteral("record USER|1.0.0\nsend\nexpect ") + kScrambled + QStringLiteral("|clerk7|כ|") + block +
             QStringLiteral("\nrecord OPEN\nsend\nexpect-raw OPEN~6~123~876~%1\n").arg(programVersion().major),
         QStringLiteral("/E 123 /M x /C 01 /H 02 /S 2010 ") + QString::fromLatin1(kLogin));
    EXPECT_TRUE(sessionState().sw_before_row_sent);
    EXPECT_EQ(Tree::loaded(), nullptr) << "an entry opens no menu";
}

TEST_F(SessionLink, WithoutARunParameterTheBlockBeginsWithTheConcernAndTheLogLetterFollowsF) {
    play(QStringLiteral("record USER|1.0.0\nsend\nexpect ") + kScrambled +
             QStringLiteral("|clerk7|ל|01        02        2010\n"),
         QStringLiteral("/E 123 /C 01 /H 02 /S 2010 /F 1 ") + QString::fromLatin1(kLogin));
    EXPECT_FALSE(sessionState().sw_before_row_sent);
}

TEST_F(SessionLink, AHostTooNewForThisClientEndsTheProgramWithNothingSent) {
    playToTheEnd(QStringLiteral("record USER|2.0.0\nsend\n"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("חובה להתקין גירסה 2.0.0 ומעלה"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("בעית גירסה"));
    EXPECT_EQ(msgbox::iconOf(boxes[0].style), int(msgbox::Critical));
    EXPECT_TRUE(programEndRequested());
    EXPECT_EQ(sim.received().size(), 2) << "the link's close records only";
}

TEST(CheckNumGirsa, ComparesMajorThenMinorAsNumbers) {
    const struct {
        ProgramVersion local;
        const char* host;
        bool passes;
    } cases[] = {
        {{10, 2, 0}, "10.2.5", true},   {{10, 2, 0}, "10.3.0", false}, {{10, 2, 0}, "9.9.9", true},
        {{10, 2, 0}, "10.2", false},    {{10, 2, 0}, "10.2.5.1", false}, {{10, 2, 0}, "10.1x.0", true},
        {{10, 2, 0}, "10.12.0", false}, {{40000, 0, 0}, "39999.99.9", true}, {{40000, 0, 0}, "40001.0.0", false},
        {{1, 0, 0}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(frm_tikshoret::CheckNumGirsa(QString::fromLatin1(c.host), c.local), c.passes);
    }
}

class InstallerOffer : public SessionLink {
protected:
    QString setup() const { return folders.program() + QStringLiteral("setup/"); }
    QString marker() const { return folders.temp() + QStringLiteral("installer_ran"); }

    // An installer that notes its arguments, and the version it offers.
    void installer(const QByteArray& offered) {
        QDir().mkpath(setup());
        const QString program = setup() + QStringLiteral("setup.exe");
        writeFileBytes(program, "#!/bin/sh\necho \"args:$*\" > '" + marker().toUtf8() + "'\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!offered.isNull())
            writeFileBytes(setup() + QStringLiteral("setup_num_plus.txt"), offered);
    }
    QStringList settings() const { return {"[CollectionPath]", "SetupPath=" + setup()}; }
};

TEST_F(InstallerOffer, OnlyANewerInstallerIsOfferedAndNoGoesOnToTheLogin) {
    const struct {
        const char* what;
        QByteArray offered;
        bool offer;
    } cases[] = {
        {"a newer revision", "1.0.1\r\nnotes\r\n", true},
        {"a newer major", "2.0.0", true},
        {"the same version", "1.0.0\r\n", false},
        {"an older one whose digits joined are larger", "0.99.0", false},
        {"an empty first line", "\r\n1.0.1", false},
        {"no version file", QByteArray(), false},
    };
    answer = [](const msgbox::Request&) { return int(msgbox::No); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        QDir(setup()).removeRecursively();
        installer(c.offered);
        host_sim::HostSim host;
        ASSERT_TRUE(host.loadScript(loginSteps()));
        ASSERT_TRUE(host.start());
        station(host.port(), settings());
        form = std::make_unique<frm_tikshoret>();
        form->Form_Load(QString::fromLatin1(kLogin));
        EXPECT_TRUE(host.waitForFinished(5000)) << host.report().toStdString();
        ASSERT_EQ(boxes.size(), c.offer ? 1 : 0);
        if (c.offer) {
            EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("גירסה בשרת ") +
                                                 QString::fromLatin1(c.offered.split('\r').first()) +
                                                 QStringLiteral("\r\n גירסה מקומית 1.0.0\r\n ")));
            EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("האם להתקין גרסה חדשה ?")));
            EXPECT_EQ(msgbox::buttonSet(boxes[0].style), int(msgbox::YesNo));
        }
        EXPECT_FALSE(QFile::exists(marker()));
        EXPECT_FALSE(programEndRequested());
    }
}

TEST_F(InstallerOffer, YesStartsTheInstallerWithoutArgumentsAndEndsWithoutTheLogin) {
    installer("1.0.1");
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    playToTheEnd(QStringLiteral("record USER|1.0.0\nsend\n"), settings());
    EXPECT_TRUE(programEndRequested());
    EXPECT_EQ(sim.received().size(), 2) << "the link's close records only";
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(marker()) && QFileInfo(marker()).size() > 0; }, 5000));
    EXPECT_EQ(readFileBytes(marker()), QByteArray("args:\n"));
}

TEST_F(InstallerOffer, AVersionFileThatIsNoVersionIsWrittenDownAndTheLoginGoesOn) {
    installer("1.x.0");
    play(loginSteps(), QString::fromLatin1(kLogin), settings());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(fileText(foundationState().path_err_log)
                    .contains(QStringLiteral("tipul_num_girsa---מסלול קובץ התקנה שגוי בהגדרת תחנת עבודה")));
}

TEST_F(SessionLink, AMenuCacheYoungerThanSevenDaysIsReplayedInsteadOfAsked) {
    const struct {
        int days;
        bool asked;
    } cases[] = {{6, false}, {7, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        writeText(menuCache(), QStringLiteral("\"NULL 00001 m        תפריט") + QString(45, ' ') + QStringLiteral("\"\r\n"));
        QFile cache(menuCache());
        ASSERT_TRUE(cache.open(QIODevice::ReadWrite));
        ASSERT_TRUE(cache.setFileTime(QDateTime::currentDateTime().addDays(-c.days), QFileDevice::FileModificationTime));
        cache.close();
        delete VORIREV::loaded();
        host_sim::HostSim host;
        const QString afterOpen = c.asked ? QStringLiteral("expect-raw EDIT_MENU~824~menu_tree\n") : kClientCloses;
        ASSERT_TRUE(host.loadScript(loginSteps() + QStringLiteral("record OPEN\nsend\n") + afterOpen));
        ASSERT_TRUE(host.start());
        station(host.port());
        form = std::make_unique<frm_tikshoret>();
        form->Form_Load(QString::fromLatin1(kLogin));
        EXPECT_TRUE(host.waitForFinished(5000)) << host.report().toStdString();
        ASSERT_NE(Tree::loaded(), nullptr);
        // The replayed folder and its placeholder.
        EXPECT_EQ(Tree::loaded()->flex_tree->Rows(), c.asked ? 0 : 2);
        EXPECT_EQ(sessionState().g_continue_op, c.asked ? QStringLiteral("EDIT_MENU") : QString());
        update_globals_for_continue({}, {}, {}, {}, {}, {});
    }
}

TEST_F(SessionLink, ContinueHandsInputBackAndEmptiesTheHeldAction) {
    play(loginSteps() + QStringLiteral("record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n") + kMenuLoop +
             QStringLiteral("ack\nrecord CONTINUE\nsend\n") +
                 nothingMoreThenAnAcknowledgedMessage(QStringLiteral("after continue")),
         QStringLiteral("/U clerk7 /P abc123 /D 1"));
    const SessionState& s = sessionState();
    EXPECT_EQ(s.sw_wait_host, QStringLiteral("False"));
    EXPECT_FALSE(s.sw_wait_continue);
    EXPECT_EQ(s.g_continue_op, QString()) << "the held EDIT_MENU is taken out of the store";
    EXPECT_FALSE(foundationState().sw_locked);
    EXPECT_TRUE(form->arr_timers_enabled());
    EXPECT_TRUE(Tree::loaded()->combo_knisot->isEnabled());
}

TEST_F(SessionLink, TheHostsMessagesAreShownAndAnsweredAndANoticeOnlyLogsItsAcknowledgement) {
    answer = [](const msgbox::Request& r) { return msgbox::buttonSet(r.style) == msgbox::YesNo ? int(msgbox::Yes) : int(msgbox::Ok); };
    play(loginSteps() + QStringLiteral("record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n") + kMenuLoop +
             QStringLiteral("ack\n"
                            "record HODAA|||שלום\nsend\nack-alone\n"
                            "record MSG|4||להמשיך?\nsend\nexpect כ\n"),
         QStringLiteral("/U clerk7 /P abc123 /D 1"));
    EXPECT_EQ(VORIREV::get().Status_Msg_text->text(), QStringLiteral("שלום"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("להמשיך?"));
}

TEST_F(SessionLink, AHostFaultIsShownAcknowledgedAndEndsTheProgramRestartingItWhenSet) {
    for (const char* relaunch : {"0", "1"}) {
        SCOPED_TRACE(relaunch);
        boxes.clear();
        started.clear();
        resetProgramEnd();
        host_sim::HostSim host;
        ASSERT_TRUE(host.loadScript(loginSteps() + QStringLiteral("record TAKALA|||סיסמא לא חוקית למשתמש\nsend\nack\n")));
        ASSERT_TRUE(host.start());
        station(host.port(), {"[General]", QStringLiteral("RunningAutomatically=") + QString::fromLatin1(relaunch)});
        form = std::make_unique<frm_tikshoret>();
        form->Form_Load(QString::fromLatin1(kLogin));
        EXPECT_TRUE(host.waitForFinished(5000)) << host.report().toStdString();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("סיסמא לא חוקית למשתמש"));
        EXPECT_EQ(sessionState().login_password, QString(10, ' ')) << "asked for again at the next login";
        EXPECT_TRUE(programEndRequested());
        EXPECT_EQ(started, relaunch[0] == '1' ? QStringList{QString()} : QStringList{});
    }
}

TEST_F(SessionLink, BackToTheMenuClosesTheLinkAndAnUnknownOperationStopsAllSending) {
    answer = [](const msgbox::Request&) { return int(msgbox::Yes); };
    // Once the question has been answered and every record handled, the
    // link is closed: the host takes the close records and the close, and
    // nothing before them, neither an OK nor the answer.
    ASSERT_TRUE(sim.loadScript(QStringLiteral("timeout 5000\n") + loginSteps() +
                               QStringLiteral("record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n") + kMenuLoop +
                               QStringLiteral("ack\n"
                                              "record NO_SUCH_OP|w1|7|what is this\nsend\n"
                                              "record MSG|4||להמשיך?\nsend\n") +
                               kClientCloses))
        << sim.scriptError().toStdString();
    ASSERT_TRUE(sim.start());
    station(sim.port());
    form->Form_Load(QStringLiteral("/U clerk7 /P abc123 /D 1"));
    ASSERT_TRUE(veltra::testing::waitUntil([this] { return boxes.size() == 1 && !form->records_pending(); }, 8000))
        << sim.report().toStdString();
    frm_buffer* faults = frm_buffer::loaded();
    ASSERT_NE(faults, nullptr);
    EXPECT_TRUE(faults->r_buffer->toPlainText().contains(
        QStringLiteral("4GL=====OP=>NO_SUCH_OP OBJ=>w1 OBJ_NUM=>7   DATA=>what is this")));
    EXPECT_TRUE(form->sw_host_fault);
    EXPECT_EQ(boxes.size(), 1) << "the question is still asked, its answer goes nowhere";
    EXPECT_TRUE(VORIREV::get().f_buffer->isVisible());
    form->Form_Unload();
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
}

TEST_F(SessionLink, OpenMenuAfterAFailedEntryShowsTheTreeAndClosesTheLink) {
    play(loginSteps() + QStringLiteral("record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n") + kMenuLoop +
             QStringLiteral("ack\nrecord OPEN_MENU\nsend\nack\n") + kClientCloses,
         QStringLiteral("/U clerk7 /P abc123 /D 1"));
    EXPECT_EQ(sessionState().curr_knisa, QStringLiteral("000"));
    EXPECT_TRUE(Tree::loaded()->isVisible());
    EXPECT_TRUE(VORIREV::get().Status_Msg_text->text().contains(QStringLiteral("הפעלת התכנית נכשלה")));
}

TEST_F(SessionLink, ARefusedPortIsFollowedByTheNextOne) {
    // A port that refuses, with its neighbour free for the host.
    // Once the client has opened again, the host's next message is
    // acknowledged alone: the second opening sent nothing.
    ASSERT_TRUE(sim.loadScript(loginSteps() + QStringLiteral("hold\n") +
                               nothingMoreThenAnAcknowledgedMessage(QStringLiteral("after the second opening"))));
    // The refusing port stays bound, never listening, for the whole test,
    // so that no other program running beside it can take it meanwhile.
    quint16 refused = 0;
    QTcpSocket holder;
    for (int tries = 0; tries < 20 && refused == 0; ++tries) {
        holder.abort();
        ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
        const quint16 candidate = holder.localPort();
        if (sim.start(candidate + 1))
            refused = candidate;
    }
    ASSERT_NE(refused, 0);
    station(refused);
    form->Form_Load(QString::fromLatin1(kLogin));
    ASSERT_TRUE(veltra::testing::waitUntil([&] { return sim.holding() || sim.isFinished(); }, 5000))
        << sim.report().toStdString();
    ASSERT_FALSE(sim.isFinished()) << sim.report().toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(form->tcpclient.RemotePort(), refused + 1);

    // Opening again while connected changes nothing and sends nothing.
    const qsizetype before = sim.received().size();
    form->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(refused), true);
    EXPECT_EQ(form->socketState(), RecordWriter::kConnected);
    EXPECT_EQ(form->tcpclient.RemotePort(), refused + 1);
    sim.proceed();
    EXPECT_TRUE(sim.waitForFinished(5000)) << sim.report().toStdString();
    EXPECT_EQ(sim.received().size(), before + 1) << "the message's acknowledgement alone";
    EXPECT_EQ(form->socketState(), RecordWriter::kConnected);
    EXPECT_EQ(form->tcpclient.RemotePort(), refused + 1);
}

TEST_F(SessionLink, NoHostWithinTheTimeLimitAsksToTryAgainAndNoEnds) {
    const quint16 nowhere = hostDown();
    int questions = 0;
    answer = [&](const msgbox::Request& r) {
        ++questions;
        EXPECT_EQ(r.text, QStringLiteral("לא מצליח ליצור קשר עם השרת האם לנסות שנית ? \r\n מארח: 127.0.0.1 פורט: ") +
                              QString::number(nowhere));
        EXPECT_EQ(msgbox::buttonSet(r.style), int(msgbox::YesNo));
        return questions == 1 ? int(msgbox::Yes) : int(msgbox::No);
    };
    QElapsedTimer clock;
    clock.start();
    form->Form_Load(QString::fromLatin1(kLogin));
    EXPECT_EQ(questions, 2) << "Yes tried again for as long once more";
    EXPECT_GE(clock.elapsed(), 1300);
    EXPECT_TRUE(programEndRequested());
    EXPECT_EQ(form->socketState(), RecordWriter::kClosed);
}

// With the host down the busy window shows while the client connects; the
// question comes after it has gone, in a box that belongs to a window that
// is shown: a window that has just closed (the splash, here) may still be
// called the active one, and a box of a hidden window is never mapped.
TEST_F(SessionLink, WhileConnectingTheBusyWindowShowsAndTheQuestionBelongsToAShownWindow) {
    const quint16 nowhere = hostDown();

    QDialog splash;
    splash.show();
    QApplication::setActiveWindow(&splash);
    ASSERT_EQ(QApplication::activeWindow(), &splash);
    splash.hide();

    bool busySeen = false;
    QString busyCaption;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* busy = qobject_cast<frm_animation*>(loadedForm(QStringLiteral("frm_animation")));
        if (busy && busy->isVisible()) {
            busySeen = true;
            busyCaption = busy->Tik_Animation1()->lbl_text()->text();
        }
    });
    watch.start();
    int questions = 0;
    answer = [&](const msgbox::Request&) {
        ++questions;
        EXPECT_FALSE(IsLoaded(QStringLiteral("frm_animation"))) << "the busy window went before the question";
        QWidget* box = loadedForm(QStringLiteral("FMessage"));
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_NE(box->parentWidget(), &splash);
            EXPECT_TRUE(!box->parentWidget() || box->parentWidget()->isVisible());
        }
        return int(msgbox::No);
    };
    form->Form_Load(QString::fromLatin1(kLogin));
    watch.stop();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(busySeen) << "the busy window showed while the client connected";
    // The wait says what it waits for.
    EXPECT_EQ(busyCaption, QStringLiteral("מתחבר לשרת 127.0.0.1:") + QString::number(nowhere));
    EXPECT_TRUE(programEndRequested());
}

TEST_F(SessionLink, TheHostClosingWhileTheClientWaitsIsALostLinkThatEndsInOrder) {
    play(loginSteps() + QStringLiteral("record OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n") + kMenuLoop +
             QStringLiteral("ack\nclose\n"),
         QStringLiteral("/U clerk7 /P abc123 /D 1"));
    // The forced OK armed the watchdog; its tick finds the peer gone.
    ASSERT_TRUE(waitUntil([] { return programEndRequested(); }, 8000));
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("תקלת תקשורת"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("הקשר עם השרת אבד, לכן התכנה תיסגר, ניתן לבדוק את קובץ הרישום במחיצת המשתמש"));
    EXPECT_EQ(msgbox::iconOf(boxes[0].style), int(msgbox::Critical));
    ASSERT_NE(frm_buffer::loaded(), nullptr);
    EXPECT_TRUE(frm_buffer::loaded()->r_buffer->toPlainText().contains(QStringLiteral("הקשר עם השרת אבד, ייתכן")));
    EXPECT_FALSE(form->tmr_stop_process.isActive());
    form->Form_Unload();
    EXPECT_EQ(form->socketState(), RecordWriter::kClosed);
}

TEST_F(SessionLink, TheLogsHoldTheTrafficButNeverThePasswordAlsoWhenTheFastFindProbeFails) {
    play(loginSteps().replace(QStringLiteral("|clerk7|כ"), QStringLiteral("|clerk7|ל")) +
             QStringLiteral("keepalive\nhold\nrecord OPEN\nsend\nexpect-raw EDIT_MENU~824~menu_tree\n"),
         QStringLiteral("/U clerk7 /P abc123 /F 1 /Z 1"), {"[FastFind]", "FindWithWS=1"}, {"Platform=1"}, 8000, [this] {
             // The keep-alive arrives alone: the host goes on once the
             // client has logged it.
             ASSERT_TRUE(veltra::testing::waitUntil(
                 [this] {
                     return sim.holding() &&
                            fileText(foundationState().path_comm_log).contains(QStringLiteral(" ARE YOU STILL THERE - 4GL"));
                 },
                 8000))
                 << sim.report().toStdString();
             sim.proceed();
         });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Web Service Error, Can not Active 'Fast FIND'...."));
    EXPECT_FALSE(stationSettings().sw_find_with_ws);
    // The menu item that checks the service again is offered.
    EXPECT_TRUE(mainMenuItem(QStringLiteral("F_chkFastFind"))->isVisible());
    EXPECT_TRUE(mainMenuItem(QStringLiteral("F_chkFastFind"))->isEnabled());

    const FoundationState& f = foundationState();
    const QString socketLog = fileText(f.path_comm_log);
    const QString messageLog = fileText(f.path_msg_log);
    const QString errors = fileText(f.path_err_log);
    EXPECT_TRUE(errors.contains(QStringLiteral(" -->at frm_tikshoret:CheckWebServide")));
    EXPECT_TRUE(socketLog.contains(QStringLiteral("\"|          clerk7   ")));
    EXPECT_TRUE(socketLog.contains(QStringLiteral(" ARE YOU STILL THERE - 4GL\"")));
    EXPECT_TRUE(socketLog.contains(QStringLiteral(" - VB\",\"|EDIT_MENU")));
    EXPECT_TRUE(messageLog.contains(QStringLiteral("\"VB=====OP=>           OBJ=>clerk7")));
    EXPECT_TRUE(messageLog.contains(QStringLiteral("\"4GL=====OP=>USER OBJ=>1.0.0")));
    for (const QString& log : {socketLog, messageLog, errors}) {
        EXPECT_FALSE(log.contains(QStringLiteral("abc123")));
        EXPECT_FALSE(log.contains(kScrambled));
    }
}

// The batch run of a stored set: the entry opens, and each CONTINUE of the
// host plays the next step: the set's user name and number typed into the
// sets window (its header in the window, program, row key and mode
// columns), then its report printed (or mailed), then the exit.
class BatchRun : public SessionLink {
protected:
    std::optional<veltra::testing::FilePrinters> printers;

    void playBatch(const char* value) {
        // The print step needs a printer on the machine.
        printers.emplace(QStringList{QStringLiteral("Office Laser")});
        answer = [](const msgbox::Request&) { return int(msgbox::No); };
        const QString header = QStringLiteral("|סטים|gcg05|1|rahav");
        play(QStringLiteral("record USER|1.0.0\nsend\nexpect ") + kScrambled + QStringLiteral("|clerk7|*|*\n") +
                 QStringLiteral("record OPEN\nsend\nexpect-raw OPEN~6~120~876~%1\n").arg(programVersion().major) +
                 QStringLiteral("record CONTINUE\nsend\nexpect AFTER|user_name|1|120") + header +
                 QStringLiteral("\nrecord CONTINUE\nsend\nexpect AFTER|set_no|5|7") + header +
                 QStringLiteral("\nrecord CONTINUE\nsend\nexpect RETRIEVE\n"
                                "record CONTINUE\nsend\nexpect CLOSE_MENU\n") +
                 nothingMoreThenAnAcknowledgedMessage(QStringLiteral("after the exit")),
             QStringLiteral("/E 120 /B ") + QString::fromLatin1(value) + QLatin1Char(' ') + QString::fromLatin1(kLogin));
        EXPECT_EQ(sessionState().g_batch_step, 4);
        // The last step is the exit command, which in an unattended run
        // ends without asking.
        EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join("; ").toStdString();
    }
};

TEST_F(BatchRun, TheThirdContinuePrintsTheReport) {
    playBatch("120,7");
    EXPECT_EQ(reportsState().g_next_doch_output, QStringLiteral("direct_print"));
    EXPECT_FALSE(reportsState().sw_email_doch);
    EXPECT_EQ(sessionState().g_curr_menu_cmd, QStringLiteral("t_print_doch"));
}

TEST_F(BatchRun, WithEmailAfterTheSecondCommaTheThirdContinueMailsIt) {
    playBatch("120,7,Email");
    EXPECT_EQ(reportsState().g_next_doch_output, QStringLiteral("direct_email"));
    EXPECT_FALSE(reportsState().sw_email_doch) << "the CONTINUE after the mailing ends it";
    EXPECT_EQ(reportsState().g_email_doch_count, 0);
    EXPECT_EQ(sessionState().g_curr_menu_cmd, QStringLiteral("t_email_doch"));
}

} // namespace
