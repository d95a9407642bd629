#pragma once
// A fresh client, as the program has it before an entry's records arrive:
// the communication form and the main window shown, in a private folder of
// the run. The benchmarks of the host's paths start from it.

#include "VORIREV.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "input_screen_state.h"
#include "session_state.h"
#include "window_registry_state.h"
#include "z2u_func/c_general.h"
#include "folders/folders.h"
#include "input_lock/input_lock.h"
#include "message_box/message_box.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace veltra::bench {

class FreshClient {
public:
    FreshClient(int width, int height) {
        // A benchmark makes many clients in one process: each starts from
        // the state a started program has, not from what the last one left
        // (its input screens' and its session's values, its windows' table,
        // a lock of input). The windows' table holds twenty: a client that
        // found those of the clients before it would refuse its window.
        input_lock::unlock(input_lock::Kind::Keyboard);
        input_lock::unlock(input_lock::Kind::Mouse);
        foundationState().reset();
        sessionState().reset();
        inputScreenState().reset();
        windowRegistryState().reset();
        QDir(dir_.path()).mkpath(QStringLiteral("tmp"));
        QDir(dir_.path()).mkpath(QStringLiteral("program"));
        folders::setPrivateTempFolder(dir_.path() + QStringLiteral("/tmp"));
        folders::setProgramFolder(dir_.path() + QStringLiteral("/program"));
        msgbox::setAnswerer([](const msgbox::Request&) { return int(msgbox::Ok); });
        FoundationState& f = foundationState();
        f.g_general = std::make_unique<z2u::c_general>();
        f.path_err_log = folders::privateTempFolder() + QStringLiteral("err_veltra_Z2U.z2u");
        f.path_msg_log = folders::privateTempFolder() + QStringLiteral("VeltraTik.txt");
        sessionState().login_user = QStringLiteral("dana").leftJustified(20);
        form_ = std::make_unique<frm_tikshoret>();
        main_ = std::make_unique<VORIREV>();
        main_->resize(width, height);
        main_->show();
    }
    ~FreshClient() {
        main_.reset();
        form_.reset();
        folders::setPrivateTempFolder(QString());
        folders::setProgramFolder(QString());
    }
    FreshClient(const FreshClient&) = delete;
    FreshClient& operator=(const FreshClient&) = delete;

    frm_tikshoret& form() { return *form_; }
    VORIREV& main() { return *main_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<frm_tikshoret> form_;
    std::unique_ptr<VORIREV> main_;
};

} // namespace veltra::bench
