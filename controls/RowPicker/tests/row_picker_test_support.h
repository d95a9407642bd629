#pragma once
// A web-service list made through the program's own registration, against
// the stand-in web service started on a loopback port with the demo
// database and this folder's fixture tables.

#include "RowPickerWs.h"
#include "ws_sim_process.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace veltra::testing {

// The fixture's user, as the demo database knows it.
inline const QString kDbase = QStringLiteral("veltra");
inline const QString kUser = QStringLiteral("demo");
inline const QString kPassword = QStringLiteral("demo123");

QString rowPickerFixtureSql();

// Starts a service (maxRows as ws_sim's --max-rows) for the test.
std::unique_ptr<ws_sim::WsSimProcess> startService(int maxRows = 30);

// A list registered and made by its programmatic identifier, given the
// service's address with the default checks.
std::unique_ptr<RowPickerWs> makeList(const QString& url);

// The same, connected as the fixture's user.
std::unique_ptr<RowPickerWs> connectedList(const QString& url);

QStringList lines(const RowPickerWs& list);

} // namespace veltra::testing

// Failed expectations show lists of texts as texts.
inline void PrintTo(const QStringList& texts, std::ostream* os) { *os << '"' << texts.join("\", \"").toStdString() << '"'; }

namespace veltra::testing {

} // namespace veltra::testing
