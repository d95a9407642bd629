// The end of the program and the main window's watch over the
// application's activation.

#include "mdl_system.h"

#include "BufferModule.h"
#include "client_launch.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_enters_file.h"
#include "program_end.h"
#include "session_state.h"
#include "vb/vb_values.h"
#include "window_focus_return.h"

#include <QElapsedTimer>
#include <QGuiApplication>

namespace veltra {
namespace {

constexpr const char* kWatchName = "application_activation_watch";

// The watch lives with the main window: it goes when the window goes.
QObject* watch() {
    VORIREV* main = VORIREV::loaded();
    return main ? main->findChild<QObject*>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly) : nullptr;
}

// When the application last lost the activation while the program was
// handing the keys back from one of its own windows that went: not valid
// after any other loss.
QElapsedTimer& lossWhileKeysReturn() {
    static QElapsedTimer since;
    return since;
}

// How soon after such a loss the activation must come back to be the keys'
// return rather than the user's: longer away, the user went elsewhere.
constexpr int kOwnReturnMs = 3000;

} // namespace

void unloadEveryForm() {
    LoadedForms& forms = loadedForms();
    for (int i = forms.count() - 1; i >= 0; --i) {
        QObject* form = forms.at(i);
        if (!form)
            continue;
        if (form->objectName() == QLatin1String("kelet"))
            del_arr_window(int16_t(i));
        auto* widget = qobject_cast<QWidget*>(form);
        if (widget && !qobject_cast<VORIREV*>(widget))
            unloadForm(widget);
    }
}

void Hook() {
    guarded(QStringLiteral(" Hook--- mdl_system"), [] {
        if (foundationState().g_lock_input_mode != 1 || watch())
            return;
        VORIREV* main = VORIREV::loaded();
        if (!main)
            throw vb::VbError(vb::ObjectNotSet);
        auto* watcher = new QObject(main);
        watcher->setObjectName(QString::fromLatin1(kWatchName));
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, watcher,
                         [](Qt::ApplicationState state) { WindowProc(state); });
    });
}

void Unhook() {
    guarded(QStringLiteral(" Unhook--- mdl_system"), [] {
        // The session's end switches type-ahead off before the program ends.
        if (foundationState().g_lock_input_mode != 1 || foundationState().sw_is_buffer)
            return;
        delete watch();
    });
}

bool isHooked() { return watch() != nullptr; }

void WindowProc(Qt::ApplicationState state) {
    try {
        QElapsedTimer& loss = lossWhileKeysReturn();
        if (state != Qt::ApplicationActive) {
            if (WindowFocusReturn::keysOnTheirWayBack())
                loss.start();
            else
                loss.invalidate();
            StopRecoredBuffer();
            return;
        }
        // The program's own window went and the desktop, slow to give the
        // keys back, counted the application left meanwhile: the user never
        // left it, so the host hears of no return (and would otherwise get
        // it in the middle of what the user does next).
        const bool ownReturn = (loss.isValid() && loss.elapsed() < kOwnReturnMs) || WindowFocusReturn::keysOnTheirWayBack();
        loss.invalidate();
        if (ownReturn)
            return;
        if (sessionState().sw_wait_host == QLatin1String("True") || !IsLoaded(QStringLiteral("kelet")))
            return;
        VORIREV* main = VORIREV::loaded();
        if (!main)
            return;
        if (auto* screen = qobject_cast<kelet*>(main->ActiveForm()))
            screen->send_op(QStringLiteral("ACTIVATE"));
    } catch (const vb::VbError& e) {
        // No active child, or a call the moment does not allow: the change
        // goes on as if nothing had been asked.
        if (e.number() == vb::ObjectNotSet || e.number() == vb::InvalidProcedureCall)
            return;
        tipul_vb_err(e.number(), e.description(), QStringLiteral(" WindowProc--- mdl_system"), true);
    }
}

void end_project() {
    guarded(QStringLiteral("end_project--- mdl_system"), [] {
        Unhook();
        if (IsLoaded(QStringLiteral("frm_stop_procees")))
            unloadEveryForm();
        SessionState& session = sessionState();
        FoundationState& foundation = foundationState();
        if (!session.sw_nituk_tikshoret || foundation.client_restart_tried) {
            requestProgramEnd();
            return;
        }
        // A missing program file ends through here again, without a restart.
        foundation.client_restart_tried = true;
        check_exist_file(session.exe_path);
        if (programEndRequested())
            return;
        ClientLaunch launch;
        launch.program = session.exe_path;
        // No entry: the new client opens at the menu.
        launch.arguments = {QStringLiteral("/E"), QString(),
                            QStringLiteral("/F"), commandLineTruth(session.sw_log_to_file),
                            QStringLiteral("/U"), session.login_user};
        if (vb::Trim(session.curr_knisa) != QLatin1String("919"))
            launch.password = vb::Trim(session.login_password);
        start_client(launch);
        requestProgramEnd();
    });
}

void stop_and_end_project() {
    del_enter_from_file();
    end_project();
}

} // namespace veltra
