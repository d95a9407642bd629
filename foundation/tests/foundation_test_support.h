#pragma once
// Shared by the foundation's tests: every test starts from the state of a
// fresh start, with its own program and temporary folders, the catalogue and
// log paths set as start-up sets them, the component libraries registered as
// the program registers them, the helper object created, and every message
// box recorded and answered.

#include "codepage/codepage.h"
#include "component_libraries.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "input_lock/input_lock.h"
#include "keyboard/keyboard_layout.h"
#include "input_screen_state.h"
#include "mdl_Maintenance.h"
#include "message_box/message_box.h"
#include "print/printer_registry.h"
#include "program_end.h"
#include "queries_state.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace veltra::testing {

// The host link as a list: records written, and whether it was closed.
class RecordingWriter : public RecordWriter {
public:
    explicit RecordingWriter(QList<ClientRecord>* records, bool* closed, int state = kConnected)
        : records_(records), closed_(closed), state_(state) {}
    int state() const override { return state_; }
    void write(const ClientRecord& record) override { records_->append(record); }
    void close() override {
        *closed_ = true;
        state_ = kClosed;
    }

private:
    QList<ClientRecord>* records_;
    bool* closed_;
    int state_;
};

class FoundationTest : public ::testing::Test {
protected:
    ScratchFolders folders;
    QList<msgbox::Request> boxes;
    // How the recorded boxes are answered.
    std::function<int(const msgbox::Request&)> answer = [](const msgbox::Request&) { return int(msgbox::Ok); };

    void SetUp() override {
        resetAll();
        register_component_libraries();
        FoundationState& s = foundationState();
        s.g_general = std::make_unique<z2u::c_general>();
        s.g_lock_input_mode = 1;
        s.g_messages_ini_path = folders.program() + QStringLiteral("Messages.ini");
        s.g_caption_ini_path = folders.program() + QStringLiteral("Caption.ini");
        s.path_err_log = folders.temp() + QStringLiteral("err_veltra_Z2U.z2u");
        s.g_fast_find_log_path = folders.temp() + QStringLiteral("VeltraFastFindLog.txt");
        s.path_comm_log = folders.temp() + QStringLiteral("aaaa.z2u");
        s.path_msg_log = folders.temp() + QStringLiteral("VeltraTik.txt");
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return answer(r);
        });
    }

    void TearDown() override { resetAll(); }

    static void resetAll() {
        // The platform's locks and language outlive the state objects: a
        // test that locked must not leave the next one without input.
        input_lock::unlock(input_lock::Kind::Keyboard);
        input_lock::unlock(input_lock::Kind::Mouse);
        keyboard::activateLayout(keyboard::kEnglishLayout);
        // The preview window makes an entry's printer the client's default.
        print::setDefaultPrinter(QString());
        // The main window sets the application's direction for its menus.
        QApplication::setLayoutDirection(Qt::LeftToRight);
        stationSettings().reset();
        foundationState().reset();
        sessionState().reset();
        inputScreenState().reset();
        reportsState().reset();
        queriesState().reset();
    }

    // A file's text, decoded from code page 1255.
    static QString fileText(const QString& path) { return codepage::decode(readFileBytes(path)); }
    static void writeText(const QString& path, const QString& text) { writeFileBytes(path, codepage::encode(text)); }
};

// A time stamp with milliseconds, as the trace and the socket log write it.
inline QString stampPattern() { return QStringLiteral("\\d\\d:\\d\\d:\\d\\d:(0|[1-9]\\d{0,2})"); }

} // namespace veltra::testing
