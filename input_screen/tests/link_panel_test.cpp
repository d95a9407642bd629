// The link panel of a screen whose format has links on the stand-in web
// service: clicking a link starts a real client (a recorder of how it was
// started) for the link's program with the record's values in its /L
// switch and the password on its input; the started client's command-line
// reader and criteria entry write those values into its criteria row; the
// panel's header folds and unfolds it and a resize keeps it in place.

#include "kelet_test_support.h"

#include "LinkBox.h"
#include "control_place.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "session_state.h"
#include "station_settings.h"
#include "ws_sim_process.h"

#include "codepage/codepage.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::FixedLine;

// A line of the menu tree's cache file: node, type, description, code.
QByteArray menuCacheLine(const QString& node, const QString& type, const QString& description, const QString& code) {
    // The texts sit at fixed places after the opening quote: "NULL 00012 d" is padded to 20
    // characters and the description to 50, so the code starts at the 71st. leftJustified pads but
    // does not cut, so a longer node or description would push the code out of its place.
    const QString obj = (QStringLiteral("NULL ") + node + QLatin1Char(' ') + type).leftJustified(20);
    return codepage::encode(QLatin1Char('"') + obj + description.leftJustified(50) + code + QStringLiteral("\"\r\n"));
}

// Each test gets its own service and its own open screen. The started program leaves what it was
// given in files named after record, which follow() clears before a click and reads after it.
class LinkPanel : public testing::ShellTest {
protected:
    ws_sim::WsSimProcess service;
    QString record;
    kelet* screen = nullptr;

    // The base set-up comes first because main, session and folders are used below. The service's
    // address, the login and the menu file are in place before the screen is opened, so nothing
    // the opening reads can be missing.
    void SetUp() override {
        ShellTest::SetUp();
        main->show();
        ASSERT_TRUE(service.start({ws_sim::WsSimProcess::demoSql(),
                                   testing::sourceDir() + "/input_screen/tests/link_values_fixture.sql"}))
            << service.error().toStdString();
        StationSettings& station = stationSettings();
        station.sw_find_with_ws = true;
        station.g_ws_url = service.url();
        SessionState& s = sessionState();
        s.g_dbase = QStringLiteral("veltra");
        // User and password are held padded with blanks to 20 and 10 characters. The padding must
        // be gone when the password reaches the child, where "demo123" and a line end are
        // expected.
        s.login_user = QStringLiteral("demo").leftJustified(20);
        s.login_password = QStringLiteral("demo123").leftJustified(10);
        // A followed link therefore starts the recorder instead of a real client.
        s.exe_path = testing::launchRecorderProgram();
        session->conc = QStringLiteral("1");
        session->hevra = QStringLiteral("1");
        record = folders.path(QStringLiteral("launch"));
        // The child inherits this variable and learns from it where to write, so it must be set
        // before a link is clicked.
        qputenv("VELTRA_LAUNCH_RECORD", record.toLocal8Bit());
        testing::writeFileBytes(folders.temp() + QStringLiteral("demo_menu_tree.z2u"),
                                menuCacheLine(QStringLiteral("00012"), QStringLiteral("d"), QStringLiteral("Orders"),
                                              QStringLiteral("123")));
        // at() counts columns from 1 and overwrites in place: the four numbers of five characters
        // fill columns 1 to 20 without a gap, and one of another length would spoil its neighbour
        // or leave an old blank.
        session->tipul_open_win(QStringLiteral("W_ORDERS"), FixedLine(700)
                                                                .at(1, " 6000")
                                                                .at(6, "  100")
                                                                .at(11, "  200")
                                                                .at(16, "12000")
                                                                .at(26, "zar  ")
                                                                .at(31, "2")
                                                                .at(500, "FLNK")
                                                                .at(549, "K2")
                                                                .text());
        screen = qobject_cast<kelet*>(main->ActiveForm());
        ASSERT_NE(screen, nullptr);
        // The order of definition decides the grid column: S1 becomes column 1 and S2 column 2,
        // the two that follow() fills.
        make(QStringLiteral("BOF"), QStringLiteral("2"));
        make(QStringLiteral("S1"), FieldDef().line());
        make(QStringLiteral("S2"), FieldDef().line());
        make(QStringLiteral("EOF"), QString());
        // Row 0 holds the headers, so two rows leave room for one record, in row 1.
        screen->flex->setRows(2);
        // The application's input lock is not this test's.
        foundationState().g_lock_input_mode = 1;
        Unhook();
        unlocked_mouse_and_key_board();
    }
    void TearDown() override {
        qunsetenv("VELTRA_LAUNCH_RECORD");
        ShellTest::TearDown();
    }
    void make(const QString& obj, const QString& data) {
        QString op = QStringLiteral("MAKE_FLD"), o = obj, num, d = data;
        screen->nihul_masach(op, o, num, d);
    }
    LinkBox& box() { return *screen->FrmtLinkBox; }
    // The user clicks the panel's link with the record's values in place.
    std::optional<testing::LaunchRecord> follow(const QString& s1, const QString& s2) {
        // Files left by an earlier click would be taken for the new launch, as a test may follow
        // the link twice.
        QFile::remove(record + QStringLiteral(".args"));
        QFile::remove(record + QStringLiteral(".stdin"));
        screen->flex->setTextMatrix(1, 1, s1);
        screen->flex->setTextMatrix(1, 2, s2);
        screen->flex->setRow(1);
        QTest::mouseClick(box().link(1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // The program runs in a process of its own, so its record appears some time after the
        // click. Callers check that there is one before they read it.
        return testing::waitForLaunchRecord(record);
    }
};

TEST_F(LinkPanel, ALinkStartsItsProgramWithTheRecordsValuesAndThePasswordOnItsInput) {
    ASSERT_EQ(box().Count(), 1);
    qint16 first = 1;
    // After the menu node, each group behind a semicolon gives the source field, the target's name
    // and the default: S1 goes to T1 with d1 as its default, S2 to T2 with 2024-01-01.
    EXPECT_EQ(box().GetSelected(first), QStringLiteral("00012,S1;S1,T1,d1;S2,T2,2024-01-01"));

    // S1 holds 125 and is passed as it is; S2 is empty, so T2 gets its default 2024-01-01.
    const auto child = follow(QStringLiteral("125"), QString());
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->arguments.value(child->arguments.size() - 1), QStringLiteral("/L {T1=125&T2=2024-01-01}"));
    EXPECT_EQ(child->arguments.mid(0, 2), (QStringList{"/E", "00012"}));
    // A process list shows command lines, so the password may reach the child through its input
    // alone.
    EXPECT_FALSE(child->arguments.join(QLatin1Char(' ')).contains(QStringLiteral("demo123")));
    EXPECT_EQ(child->input, QByteArray("demo123\r\n"));

    // An empty first value: its default, and its blank before the next pair.
    const auto defaulted = follow(QString(), QStringLiteral(" x "));
    ASSERT_TRUE(defaulted.has_value());
    // The blanks typed around x are cut, while the one after the default d1 stays.
    EXPECT_EQ(defaulted->arguments.last(), QStringLiteral("/L {T1=d1 &T2=x}"));
}

// The first group, S1,T1, has no third item to serve as a default, so the empty S1 is sent as
// T1=T1. The second has a default, but the value 7 goes before it.
TEST_F(LinkPanel, AGroupOfTwoItemsPassesTheTargetsNameForAnEmptyValue) {
    box().link(1)->setProperty("Tag", QStringLiteral("00012,S1;S1,T1;S2,T2,2024-01-01"));
    const auto child = follow(QString(), QStringLiteral("7"));
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->arguments.last(), QStringLiteral("/L {T1=T1 &T2=7}"));
}

// The screen the started client opens: the link's targets, in criteria.
class TargetScreen : public kelet {};

// Inside the switch & parts the pairs, } ends the list and % begins an escape, so these three
// signs travel as %26, %7D and %25. The test follows one value from the click through the command
// line and the criteria row to the records for the host.
TEST_F(LinkPanel, AValueWithTheLinksOwnSignsArrivesWholeInTheStartedClientsCriteriaRow) {
    const auto child = follow(QStringLiteral("A&B}"), QStringLiteral("50%"));
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->arguments.last(), QStringLiteral("/L {T1=A%26B%7D&T2=50%25}"));

    // The started client reads its command line.
    session->tipul_command(child->arguments.join(QLatin1Char(' ')));
    // The braces are gone but the escapes remain: decoded this early, the & in A&B} would look
    // like the start of another pair.
    EXPECT_EQ(sessionState().g_link_parms, QStringLiteral("T1=A%26B%7D&T2=50%25"));
    EXPECT_EQ(sessionState().g_criteria_state, 3);

    window_details target = testing::yesRecord(2, QStringLiteral("W_TARGET"));
    auto* other = openScreen<TargetScreen>(target);
    // The fields bear the names of the link's targets, T1 and T2, since the pairs are matched to
    // columns by name.
    for (const auto& [obj, data] : QList<std::pair<QString, QString>>{{"BOF", "2"},
                                                                      {"T1", FieldDef().line()},
                                                                      {"T2", FieldDef().line()},
                                                                      {"EOF", QString()}}) {
        QString op = QStringLiteral("MAKE_FLD"), o = obj, num, d = data;
        other->nihul_masach(op, o, num, d);
    }
    // Reading the command line left the state at 3; the test itself moves it to 2 before
    // criterion(), which fills row 1 and leaves the state at 1.
    sessionState().g_criteria_state = 2;
    sent.clear();
    other->criterion();
    EXPECT_EQ(other->flex->TextMatrix(1, 1), QStringLiteral("A&B}"));
    EXPECT_EQ(other->flex->TextMatrix(1, 2), QStringLiteral("50%"));
    EXPECT_EQ(sessionState().g_criteria_state, 1);

    // The criteria go to the host with the value whole, as a quoted literal.
    sent.clear();
    // The list was emptied just before, so it holds only what this call sends. The records are
    // joined with a bar, so a value cut in two between records would not be found.
    other->make_where_st();
    QStringList data;
    for (const ClientRecord& r : sent)
        data << r.data;
    EXPECT_TRUE(data.join(QLatin1Char('|')).contains(QStringLiteral("'A&B}'"))) << data.join('|').toStdString();
}

// The text falls into three parts at the & signs: " S1 = 125 " gives 125 to S1, "bad" has no
// equals sign and is passed over, and S2 keeps %41, which ordinary percent decoding would turn
// into A.
TEST_F(LinkPanel, TheReceivingSideTrimsNameAndValueAndSkipsAPartWithoutEquals) {
    sessionState().g_link_parms = QStringLiteral(" S1 = 125 &bad& S2=%41");
    screen->SetFiledDataFromLink();
    EXPECT_EQ(screen->flex->TextMatrix(1, 1), QStringLiteral("125"));
    EXPECT_EQ(screen->flex->TextMatrix(1, 2), QStringLiteral("%41")) << "only the link's own escapes are read";
}

// The panel starts folded: the first click brings its left edge to 0, the second pushes it out to
// the left until its right edge stands at header + 60. With a header of 300 and a width of 3000,
// the left edge would be at -2640.
TEST_F(LinkPanel, TheHeaderFoldsAndUnfoldsThePanelAndAResizeKeepsItInPlace) {
    const int header = box().GetLblWidth();
    const int width = place::width(&box());
    ASSERT_TRUE(box().isVisible());
    QTest::mouseClick(box().header(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(place::left(&box()), 0);
    QTest::mouseClick(box().header(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(place::left(&box()), header + 60 - width);

    // Placing the panel anew keeps it folded but sets its right edge at header + 80 instead of +
    // 60, and fits its height to the window's less 400.
    screen->SetLinkBox();
    EXPECT_EQ(place::left(&box()), header + 80 - width);
    EXPECT_EQ(place::height(&box()), place::windowHeight(screen) - 400);
    QTest::mouseClick(box().header(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The same call on the unfolded panel puts its left edge at 80 and does not fold it, so the
    // state set by the header outlasts a resize.
    screen->SetLinkBox();
    EXPECT_EQ(place::left(&box()), 80);
}

} // namespace
} // namespace veltra
