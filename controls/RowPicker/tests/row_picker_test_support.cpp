/*
 * Builds a row picker test in layers: a running service, then a list given its address, then that
 * list connected. Each helper hands ownership to the test.
 */
#include "row_picker_test_support.h"

#include "object_factory/object_factory.h"
#include "register_rowpicker.h"
#include "testing/test_support.h"

#include <QListWidget>

namespace veltra::testing {

QString rowPickerFixtureSql() { return sourceDir() + QStringLiteral("/controls/RowPicker/tests/row_picker_fixture.sql"); }

std::unique_ptr<ws_sim::WsSimProcess> startService(int maxRows) {
    auto service = std::make_unique<ws_sim::WsSimProcess>();
    // The SQL files go in the order demo, then fixture. EXPECT_TRUE only records a failed start,
    // so the process object is still returned.
    EXPECT_TRUE(service->start({ws_sim::WsSimProcess::demoSql(), rowPickerFixtureSql()}, maxRows)) << service->error().toStdString();
    return service;
}

std::unique_ptr<RowPickerWs> makeList(const QString& url) {
    register_RowPicker();
    std::unique_ptr<RowPickerWs> list(ObjectFactory::createAs<RowPickerWs>(QStringLiteral("WsRowPicker.RowPickerWs")));
    EXPECT_NE(list, nullptr);
    QString address = url;
    list->SetWsUrl(address);
    return list;
}

std::unique_ptr<RowPickerWs> connectedList(const QString& url) {
    auto list = makeList(url);
    // Working copies are passed, so nothing the call does to its arguments can reach the shared
    // constants.
    QString dbase = kDbase, user = kUser, pwd = kPassword;
    EXPECT_TRUE(list->SetConnect(dbase, user, pwd));
    return list;
}

QStringList lines(const RowPickerWs& list) {
    QStringList out;
    for (int i = 0; i < list.listData()->count(); ++i)
        out.append(list.listData()->item(i)->text());
    return out;
}

} // namespace veltra::testing
