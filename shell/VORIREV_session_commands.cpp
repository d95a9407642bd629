// The commands that act on the run as a whole: Exit (leave the report
// preview, close the current screen at the host or end the program),
// another entry, the menu tree's refresh, the station settings program, the
// trace switches, the recent entries, and two diagnostic windows.

#include "VORIREV.h"

#include "CaptionModule.h"
#include "GetGlobalsModule.h"
#include "MsgBoxModule.h"
#include "Tree.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "frm_print_menu.h"
#include "frm_tikshoret.h"
#include "input_screen_state.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "main_command_table.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_general_window.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_Maintenance_session.h"
#include "mdl_arr_window.h"
#include "mdl_general.h"
#include "mdl_nihul_windows.h"
#include "mdl_printers.h"
#include "mdl_screen_event.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "reports_state.h"
#include "session_state.h"
#include "close_prog_header.h"

#include "folders/folders.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

namespace veltra {
namespace {

// The entries that end the run at once, when not run by the client itself.
bool endsAtOnce(const QString& entry) {
    // The whole entry must match, so "914" ends the run at once but "9140" does not.
    for (const char* code : {"-2", "914", "915", "916", "917", "919"})
        if (entry == QLatin1String(code))
            return true;
    return false;
}

// Closes the report preview and keeps the program running.
void closePreview() {
    ReportsState& r = reportsState();
    del_hodaa();
    tipul_enter_or_exit_bizua(QStringLiteral("exit_bizua"));
    refresh_mdiform_scroll();
    hide_all_kelet_win(QStringLiteral("ל"));
    if (QWidget* preview = loadedForm(QStringLiteral("frm_print")))
        unloadForm(preview);
    if (frm_print_menu* menu = frm_print_menu::loaded())
        menu->setEnabled(true);
    // f_exit_Click tests this flag before it looks at input screens. Left set, it would bring the
    // next Exit back here instead of on to closeCurrentScreen or endRun.
    r.sw_bizua = false;
    frm_tikshoret* session = frm_tikshoret::loaded();
    // Any target but "screen" gets the run command back in both menu and toolbar, and the host is
    // sent ESC only while sw_doch_in_stream is set. Without a loaded session nothing is sent in
    // either branch.
    if (r.g_print_target != QLatin1String("screen")) {
        screen_event(QStringLiteral("enabled"), mainMenuItem(QStringLiteral("f_bizua")), true);
        screen_event(QStringLiteral("enabled"), mainToolbarButton(QStringLiteral("t_bizua")), true);
        if (r.sw_doch_in_stream && session)
            session->send_data(QStringLiteral("ESC"), QString(), QString(), QString(), QString(), false);
    } else if (session) {
        // A report shown on the screen came from the host's sets window.
        session->send_data(QStringLiteral("CLOSE_PROG"), QString(), QString(), QString(), close_prog_sets_header(), false);
    }
}

// Closes the current input screen at the host, or leaves criteria entry.
void closeCurrentScreen(VORIREV& main) {
    // Input is locked before the first look at the screen, so no second key or click can act
    // meanwhile. The early returns that leave the screen open must undo the lock themselves; the
    // criteria path and the sent CLOSE_PROG leave it on.
    locked_mouse_and_key_board(true);
    int16_t sys_num = get_sys_num_arr_window();
    QString mode;
    // A window that is not a kelet gives a null cast; mode then stays empty and the criteria
    // branch is passed over.
    if (sys_num >= 0)
        if (auto* screen = qobject_cast<kelet*>(formAtSystemNumber(sys_num)))
            mode = screen->get_sw_show();
    if (mode == QLatin1String("criteria")) {
        // The host's answer unlocks input.
        main.f_original_screen_Click();
        return;
    }
    force_del_hodaa();
    // Read afresh, because force_del_hodaa has run since the first reading. A negative number
    // means there is no window to close.
    sys_num = get_sys_num_arr_window();
    if (sys_num < 0) {
        unlocked_mouse_and_key_board();
        return;
    }
    // A row that is still unsaved keeps the screen open: input is unlocked and the host is told
    // nothing.
    if (activeIsInputScreen() && kelet::active().unsaved_lefted_row()) {
        unlocked_mouse_and_key_board();
        return;
    }
    if (auto* screen = qobject_cast<kelet*>(formAtSystemNumber(sys_num)))
        screen->send_op(QStringLiteral("CLOSE_PROG"));
}

// At the menu level Exit ends the run, after asking unless nobody is there
// to ask.
void endRun() {
    const SessionState& s = sessionState();
    FoundationState& f = foundationState();
    // With curr_knisa "915", for example, the run ends without a question. If sw_local_knisa is
    // set, the same entry goes on to the tests below.
    if (endsAtOnce(s.curr_knisa) && !inputScreenState().sw_local_knisa) {
        end_process(true);
        return;
    }
    // A loaded print menu or a batch run counts as nobody to ask.
    if (IsLoaded(QStringLiteral("frm_print_menu")) || s.sw_batch) {
        end_process(true);
        return;
    }
    f.g_hodaa_text = GetMessage(QStringLiteral("12"), QStringLiteral("האם לצאת מהיישום ?"));
    // No is the default button, so a stray Enter at the question keeps the program running.
    const int style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2 | (f.sw_rtl ? msgbox::RightToLeft : 0);
    if (MsgBox(f.g_hodaa_text, style) == msgbox::Yes)
        end_process(true);
}

} // namespace

// Each click undoes one level, and the order of the tests decides which: first the report preview,
// then a menu fault reported by the host, then an open input screen, and only when none of these
// applies the run itself.
void VORIREV::f_exit_Click() {
    guarded(QStringLiteral("f_exit_Click"), [this] {
        ReportsState& r = reportsState();
        if (IsLoaded(QStringLiteral("frm_print"))) {
            if (frm_print_menu* menu = frm_print_menu::loaded(); menu && menu->isVisible())
                menu->hide();
            // A loaded frm_print counts as an open preview even if the flag was off, so the test
            // below catches both cases.
            r.sw_bizua = true;
        }
        if (r.sw_bizua) {
            closePreview();
            return;
        }
        const FoundationState& f = foundationState();
        // The caption must be set before it is compared; otherwise an empty f_buffer would equal
        // an unset caption and Exit would report a fault.
        if (!f.g_takalat_menu_caption.isEmpty() && f_buffer->text() == f.g_takalat_menu_caption) {
            // The host's fault is shown instead of ending.
            tipul_vb_err(0, QString(), QStringLiteral("Takalat_4gl"), true);
            return;
        }
        if (!loadedForms().named(QStringLiteral("kelet")).isEmpty())
            closeCurrentScreen(*this);
        else
            endRun();
    });
}

// Turns the file log off and keeps the two menu items an exclusive pair, one checked and the other
// not. It has no guard of its own; the command table supplies it.
void VORIREV::f_no_write_file_Click() {
    sessionState().sw_log_to_file = false;
    f_write_file->setChecked(false);
    f_no_write_file->setChecked(true);
}

// Hides the main window while the settings program runs, then reads the station settings again for
// the same user. If the program file is missing, it returns before anything is hidden.
void VORIREV::f_work_station_Click() {
    guarded(QStringLiteral("f_work_station_Click"), [this] {
        const QString program = folders::programFolder() + QStringLiteral("veltra_WS");
        if (!QFileInfo(program).isFile())
            return;
        hide();
        // Lets the pending events run, so that the window is really gone from the screen before
        // the wait for the other program begins.
        QCoreApplication::processEvents();
        const QString user = vb::Trim(sessionState().login_user);
        if (WaitForProcessEnd(program, {user})) {
            // The title is saved and put back around ReadStationSettings, so whatever the reading
            // does to it does not last.
            const QString caption = windowTitle();
            ReadStationSettings(user);
            setWindowTitle(caption);
        } else {
            write_err_doc_line(0, QStringLiteral("f_work_station_Click: could not start ") + program);
        }
        show();
    });
}

// Handlers that call guarded themselves, such as f_exit_Click, are entered bare;
// f_no_write_file_Click does not, so its entry wraps it.
QList<MainCommand> sessionCommands() {
    return {
        {"f_exit", [](VORIREV& m) { m.f_exit_Click(); }},
        {"f_open_menu",
         [](VORIREV&) { guarded(QStringLiteral("f_open_menu_Click"), [] { open_general_window(QStringLiteral("open_program")); }); }},
        {"f_refresh_tree", [](VORIREV& m) { m.RefreshTree(true); }},
        {"f_no_write_file",
         [](VORIREV& m) { guarded(QStringLiteral("f_no_write_file_Click"), [&] { m.f_no_write_file_Click(); }); }},
        {"f_work_station", [](VORIREV& m) { m.f_work_station_Click(); }},
        {"mnClearKestroFile", [](VORIREV&) { QFile::remove(foundationState().path_msg_log); }},
        {"f_unsaved_row",
         [](VORIREV&) {
             guarded(QStringLiteral("f_unsaved_row_Click"), [] {
                 // A reference to the shared pointer, not a local one: the object made on the
                 // first click is owned by the input screen state and serves later clicks too.
                 std::unique_ptr<QObject>& keeper = inputScreenState().g_obj_unsaved_row;
                 if (!keeper) {
                     keeper.reset(ObjectFactory::create(QStringLiteral("DraftLineKeeper.details")));
                     if (!keeper)
                         throw vb::VbError(vb::CannotCreateObject);
                 }
                 // The object is known only as a QObject, so its method is called by name.
                 // invokeMethod returns false when there is no such method, which is turned into
                 // the matching VB error.
                 if (!QMetaObject::invokeMethod(keeper.get(), "show_frm_unsaved_row"))
                     throw vb::VbError(vb::ObjectDoesNotSupport);
             });
         }},
        {"f_clear_combo_knisot",
         [](VORIREV&) {
             guarded(QStringLiteral("f_clear_combo_knisot_Click"), [] {
                 if (Tree* tree = Tree::loaded())
                     tree->combo_knisot->clear();
                 // The file is deleted even when no tree is loaded, so the cleared list does not
                 // depend on the tree being open.
                 DeleteAFile(sessionState().path_knisot_file);
             });
         }},
        {"F_chkFastFind",
         [](VORIREV&) {
             if (frm_tikshoret* session = frm_tikshoret::loaded()) {
                 bool test = true;
                 session->CheckWebServide(test);
             }
         }},
    };
}

} // namespace veltra
