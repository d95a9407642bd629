// A screen the host opens with a format whose lookups the web service
// holds: the load asks the stand-in service (over loopback, as the signed-in
// user with the blanks of the user's fixed-width fields) for the format's
// lookup definitions, and a lookup field takes its fast-find template from
// them. The host's records that arrive while the service is asked wait for
// its answer.

#include "kelet_test_support.h"

#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "loaded_forms.h"
#include "session_state.h"
#include "socket_record_writer.h"
#include "station_settings.h"
#include "ws_sim_process.h"

#include "host_sim.h"

#include <QTest>
#include <gtest/gtest.h>

namespace veltra {
namespace {

using testing::FieldDef;
using testing::FixedLine;

kelet* openedScreen() {
    for (QObject* form : loadedForms().named(QStringLiteral("kelet")))
        if (auto* screen = qobject_cast<kelet*>(form))
            return screen;
    return nullptr;
}

class FastFindAtLoad : public testing::ShellTest {
protected:
    host_sim::HostSim sim;
    ws_sim::WsSimProcess service;
};

TEST_F(FastFindAtLoad, ALookupFieldOfTheFormatTakesItsTemplateWhileTheHostsRecordsWait) {
    ASSERT_TRUE(service.start()) << service.error().toStdString();
    StationSettings& station = stationSettings();
    station.sw_find_with_ws = true;
    station.g_ws_url = service.url();
    station.sw_check_sagur = true;
    SessionState& s = sessionState();
    s.g_dbase = QStringLiteral("veltra");
    s.login_user = QStringLiteral("demo").leftJustified(20);
    s.login_password = QStringLiteral("demo123").leftJustified(10);
    session->conc = QStringLiteral("1  ");
    session->hevra = QStringLiteral("1 ");

    // The window line with the format ORD01 at its column 500, and its one
    // field, the city code with a lookup, in the same packet.
    const QString window = FixedLine(504)
                               .at(1, QStringLiteral(" 4000  300  300 9000     zar  0ללorders              "
                                                     "לללללכללכללללללzar  לללללחוקל תונמזה"))
                               .at(500, QStringLiteral("ORD01"))
                               .text();
    FieldDef city;
    city.iturit = QStringLiteral("כ");
    const QString script = QStringLiteral("timeout 8000\n"
                                          "record OPEN_WIN|W_ORDERS||%1\n"
                                          "record MAKE_FLD|BOF||2\n"
                                          "record MAKE_FLD|kod_ir||%2\n"
                                          "record MAKE_FLD|EOF\n"
                                          "send\n"
                                          "ack\n")
                               .arg(window, vb::RTrim(city.line()));
    ASSERT_TRUE(sim.loadScript(script)) << sim.scriptError().toStdString();
    main->show();
    session->setRecordWriter(std::make_unique<SocketRecordWriter>(session->tcpclient, nullptr));
    ASSERT_TRUE(sim.start());
    session->OpenConnection(QStringLiteral("127.0.0.1"), QString::number(sim.port()), false);
    EXPECT_TRUE(sim.waitForFinished(8000)) << sim.report().toStdString();

    kelet* screen = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (screen = openedScreen()) && screen->state.num_sadot == 1; }, 8000));
    EXPECT_EQ(screen->Win4glFormat, QStringLiteral("ORD01"));
    EXPECT_EQ(screen->arr_sade[0].fast_find_sql,
              QStringLiteral("select kod, FixTeur(teur) as teur, eteur From kod_ir Where conc = '1' AND hevra = '1' "
                             "AND sagur = 0"));
    EXPECT_TRUE(stationSettings().sw_find_with_ws);
    EXPECT_TRUE(errorRecords().isEmpty()) << errorRecords().join("\n").toStdString();
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra
