// A city code chosen in the fast-find list stays in its cell, over loopback
// to the stand-in host and the stand-in web service: typed "0", Down into
// the list and on to the second code, Enter (the host takes AFTER 02), F8
// (the host answers the lookup with its message), then the name: the code
// is still there, and the row's next dialogue carries it.

#include "host_screen_test_support.h"

#include "RowPickerWs.h"
#include "station_settings.h"
#include "ws_sim_process.h"

#include <QListWidget>

#include <functional>

namespace veltra {
namespace {

using testing::FieldDef;

class FastFindChoiceHost : public testing::HostScreenTest {
protected:
    ws_sim::WsSimProcess service;
};

TEST_F(FastFindChoiceHost, AChosenCodeStaysInItsCellAfterTheLookupKey) {
    ASSERT_TRUE(service.start({ws_sim::WsSimProcess::demoSql()})) << service.error().toStdString();
    session->conc = QStringLiteral("1");
    session->hevra = QStringLiteral("1");
    StationSettings& station = stationSettings();
    station.g_find_by = QStringLiteral("key");
    station.g_num_records_to_get_from_iturit = QStringLiteral("30");
    station.g_mili_seconds_to_wait_before_display_fast_find = QStringLiteral("0");

    FieldDef number, name, city, note;
    number.type = QStringLiteral("5");
    city.iturit = QStringLiteral("כ");
    const QString row1 = QStringLiteral("expect BEFORE_ROW|%1|%2||W_ORDERS|orders|1|zar\n"
                                        "expect ACCEPT|mispar|1|7|W_ORDERS|orders|1|zar\n"
                                        "expect ACCEPT|shem|2|dan|W_ORDERS|orders|1|zar\n"
                                        "expect ACCEPT|kod_ir|3|%3|W_ORDERS|orders|1|zar\n"
                                        "expect ACCEPT|hearot|4||W_ORDERS|orders|1|zar\n"
                                        "expect END_ACCEPT|%1|%2||W_ORDERS|orders|1|zar\n"
                                        "record CONTINUE\nsend\n");
    const QString script =
        QStringLiteral("timeout 8000\nrecord OPEN\nsend\nexpect OPEN|ORDERS||||||*|*\n") +
        testing::hostOpensScreen(QStringLiteral("W_ORDERS"), QStringLiteral("orders"), {number, name, city, note},
                                 {{QStringLiteral("7"), QStringLiteral("dan")}, {QStringLiteral("8"), QStringLiteral("ron")}},
                                 {QStringLiteral("mispar"), QStringLiteral("shem"), QStringLiteral("kod_ir"), QStringLiteral("hearot")}) +
        row1.arg(QStringLiteral("mispar"), QStringLiteral("1"), QString()) +
        QStringLiteral("expect AFTER|kod_ir|3|02|W_ORDERS|orders|1|zar\nrecord CONTINUE\nsend\n"
                       "expect FIND|kod_ir|3||W_ORDERS|orders|1|zar\n"
                       "record HODAA|||בחר קוד מהרשימה\nrecord CONTINUE\nsend\nack\n"
                       // Down to the second record and Up again: row 1's
                       // dialogue holds the chosen code.
                       "expect BEFORE_ROW|shem|2||W_ORDERS|orders|2|zar\n"
                       "expect ACCEPT|mispar|1|8|W_ORDERS|orders|2|zar\n"
                       "expect ACCEPT|shem|2|ron|W_ORDERS|orders|2|zar\n"
                       "expect ACCEPT|kod_ir|3||W_ORDERS|orders|2|zar\n"
                       "expect ACCEPT|hearot|4||W_ORDERS|orders|2|zar\n"
                       "expect END_ACCEPT|shem|2||W_ORDERS|orders|2|zar\n"
                       "record CONTINUE\nsend\n") +
        row1.arg(QStringLiteral("shem"), QStringLiteral("2"), QStringLiteral("02"));
    ASSERT_TRUE(connect(script)) << sim.report().toStdString();
    kelet* screen = nullptr;
    ASSERT_TRUE(openedScreen(QStringLiteral("W_ORDERS"), 9, screen));
    grid::FlexGrid& grid = *screen->flex;
    // The city code's template, and the list's link to the service (the
    // screen's own probe at its load had none).
    station.sw_find_with_ws = true;
    screen->arr_sade[2].fast_find_sql = QStringLiteral("select kod, FixTeur(teur) as teur, eteur From kod_ir "
                                                       "Where conc = '<U>CONC</U>' AND hevra = '<U>HEVRA</U>'");
    QString url = service.url(), dbase = QStringLiteral("veltra"), user = QStringLiteral("demo"),
            pwd = QStringLiteral("demo123");
    screen->ListWs->SetWsUrl(url);
    ASSERT_TRUE(screen->ListWs->SetConnect(dbase, user, pwd));

    clickCell(grid, 1, 3);
    type(grid, QStringLiteral("0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->ListWs->isVisible(); }, 8000)) << "the list of codes";
    auto inList = [&] {
        QWidget* w = QApplication::focusWidget();
        return w && (w == screen->ListWs || screen->ListWs->isAncestorOf(w));
    };
    // Each Down's answer: the cell's editing ends (the grid stays on its
    // row while the list shows), the list takes the keys on its first code,
    // then moves to its second.
    QListWidget* codes = screen->ListWs->listData();
    const std::function<bool()> answered[] = {
        [&] { return !grid.isEditing(); },
        [&] { return inList() && codes->currentRow() == 0; },
        [&] { return inList() && codes->currentRow() == 1; },
    };
    for (int i = 0; i < 3; ++i) {
        testing::pressKey(inList() ? QApplication::focusWidget() : keyTarget(grid), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor(answered[i], 2000)) << "Down " << i + 1 << ", list row " << codes->currentRow();
    }
    ASSERT_TRUE(inList()) << "Down went into the list";
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(received(10)) << sim.report().toStdString();
    EXPECT_EQ(grid.TextMatrix(1, 3), "02");

    key(grid, Qt::Key_F8);
    ASSERT_TRUE(received(12)) << sim.report().toStdString();
    clickCell(grid, 1, 2);
    EXPECT_EQ(grid.TextMatrix(1, 3), "02") << "the code the host took stays";
    key(grid, Qt::Key_Down);
    ASSERT_TRUE(received(18)) << sim.report().toStdString();
    key(grid, Qt::Key_Up);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();
    EXPECT_EQ(grid.TextMatrix(1, 3), "02");
}

} // namespace
} // namespace veltra
