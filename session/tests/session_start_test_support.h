#pragma once
// Shared by the tests of the session start: a fresh start's state (the
// foundation's test fixture), the station values and the window registry's
// values emptied, station settings files written in code page 1255, and a
// communication form loaded.

#include "../../foundation/tests/foundation_test_support.h"

#include "GetGlobalsModule.h"
#include "VORIREV.h"
#include "frm_password.h"
#include "frm_tikshoret.h"
#include "shell_state.h"
#include "station_settings.h"
#include "testing/host_script.h"
#include "testing/test_support.h"

#include <QDir>
#include <QTest>
#include <memory>

namespace veltra::testing {

// The command line of the user of these sessions: clerk7, password abc123.
inline constexpr const char* kLogin = "/U clerk7 /P abc123";

class SessionStartTest : public FoundationTest {
protected:
    std::unique_ptr<frm_tikshoret> form;

    void SetUp() override {
        FoundationTest::SetUp();
        stationSettings().reset();
        shellState().reset();
        QDir().mkpath(folders.program() + QStringLiteral("veltra_ws"));
        form = std::make_unique<frm_tikshoret>();
    }

    void TearDown() override {
        form.reset();
        delete frm_password::loaded();
        delete VORIREV::loaded();
        stationSettings().reset();
        shellState().reset();
        FoundationTest::TearDown();
    }

    QString stationPath(const QString& user) const {
        return folders.program() + QStringLiteral("veltra_ws/") + user + QStringLiteral("_details.ini");
    }

    // A station settings file: the given lines, CR LF, in code page 1255.
    void writeStation(const QString& user, const QStringList& lines) const {
        writeText(stationPath(user), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // Every record the host sent has been handled: the host is done once its
    // records are acknowledged, which comes before a long stream's later
    // slices are handled.
    bool recordsHandled(int timeoutMs = 10000) const {
        return waitUntil([this] { return !form || !form->records_pending(); }, timeoutMs);
    }

    // The texts of the boxes shown so far.
    QStringList boxTexts() const {
        QStringList texts;
        for (const msgbox::Request& r : boxes)
            texts.append(r.text);
        return texts;
    }
};

} // namespace veltra::testing
