/*
 * Takes the client out of an entry and back to the menu tree, ends the session, renews the link
 * and starts further clients. Leaving an entry first resets the shared state objects, then either
 * shows the tree or, with none loaded, goes on to the end of the session. The entry code in
 * curr_knisa steers much of this: the reset reads it to decide what survives and overwrites it as
 * its last step. Whether frm_tikshoret is loaded and connected decides if the session ends at once
 * or after a message to the host. A further client gets its login and entry values as switches
 * built from this session's state.
 */
#include "mdl_Maintenance_session.h"

#include "BufferModule.h"
#include "client_launch.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "codepage/codepage.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_tikshoret.h"
#include "input_screen_state.h"
#include "mdl_Maintenance.h"
#include "Tree.h"
#include "form_dimensions.h"
#include "main_commands.h"
#include "mdl_arr_doch.h"
#include "mdl_enters_file.h"
#include "mdl_knisut_file.h"
#include "mdl_sheilta.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "process/client_spawn.h"
#include "program_end.h"
#include "queries_state.h"
#include "reports_state.h"
#include "flex_grid.h"
#include "session_state.h"
#include "shell_state.h"
#include "tab_strip.h"
#include "vb/vb_values.h"
#include "window_registry_state.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

namespace veltra {
namespace {

bool isOneOf(const QString& code, std::initializer_list<const char*> codes) {
    // The code is trimmed but the listed codes are not, so they must be written without blanks
    // around them.
    const QString trimmed = vb::Trim(code);
    for (const char* c : codes)
        if (trimmed == QLatin1String(c))
            return true;
    return false;
}

// An entry code that would read as more than one value of the new
// client's command line: the command line is read switch by switch,
// each value up to the next blank.
bool changesTheCommandLine(const QString& code) {
    return code.contains(QLatin1Char(' ')) || code.contains(QLatin1Char('/'));
}

// Unloads the run-time items of a query menu, the highest first.
void unloadQueryItems(CommandRegistry& commands, const char* array, int16_t highest) {
    // Stops at 1, so element 0 of the menu array stays; a highest of 0 removes nothing.
    for (int i = highest; i >= 1; --i)
        commands.removeElement(QString::fromLatin1(array), i);
}

} // namespace

// The clean-up runs in every case, and what follows depends on the tree. With none loaded the
// program ends, a visible one needs nothing more, and a hidden one is shown, enabled and given the
// focus.
void nituk_tikshoret() {
    const StackScope trace(QStringLiteral("nituk_tikshoret"));
    guarded(QStringLiteral("nituk_tikshoret--- mdl_Maintenance"), [] {
        del_enter_from_file();
        set_mdi_caption(0, QString(), QString());
        add_caption_conc_hevra();
        unlocked_mouse_and_key_board();
        ipus_globals_parms();
        unloadForm(loadedForm(QStringLiteral("frm_print_menu")));

        // The test below relies on the reset having run already. The reset replaces curr_knisa
        // with "000" or "-1" unless it was 917 or 919 with sw_local_knisa off, so a 917 or 919
        // found here is one the reset let stand.
        SessionState& session = sessionState();
        // Only the entries the client runs itself keep their code through
        // the reset.
        if (isOneOf(session.curr_knisa, {"917", "919"})) {
            del_enter_from_file();
            session.sw_nituk_tikshoret = true;
            write_knisot_to_file();
        }

        QWidget* tree = loadedForm(QStringLiteral("Tree"));
        // On an open link end_process may just send CLOSE_MENU and return, so end_project is
        // called here too and the program does not stay behind without a window to return to.
        if (!tree) {
            end_process(false);
            del_enter_from_file();
            end_project();
            return;
        }
        // A tree already on show keeps its size, its combo text and the present focus.
        if (tree->isVisible())
            return;
        // The cast gives null when the tree's frame is not an MDI subwindow; the maximising is
        // then left out and the tree is still shown.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(formFrame(tree)))
            frame->showMaximized();
        show_frm_keep_stop_process(tree, false, true, nullptr, false);
        if (auto* menu = qobject_cast<Tree*>(tree)) {
            // An empty grid has no row to take a text from, so the combo then keeps what it holds.
            if (menu->flex_tree->Rows() > 0)
                menu->combo_knisot->setEditText(menu->flex_tree->Text());
        }
        mainMenuItem(QStringLiteral("f_refresh_tree"))->setEnabled(true);
        // Enabled before setFocus below, because Qt gives no focus to a disabled widget.
        tree->setEnabled(true);
        if (auto* menu = qobject_cast<Tree*>(tree))
            menu->combo_knisot->setFocus();
    });
}

// Resets plain values first, then the parts that need the main window, and the entry code last. An
// exit in between leaves the later parts as they were, so a value that must be reset in every case
// belongs near the top.
void ipus_globals_parms() {
    guarded(QStringLiteral("ipus_globals_parms--- mdl_Maintenance"), [] {
        SessionState& session = sessionState();
        ShellState& shell = shellState();
        ReportsState& reports = reportsState();
        QueriesState& queries = queriesState();
        InputScreenState& screen = inputScreenState();
        WindowRegistryState& windows = windowRegistryState();

        shell.g_win_mode = QStringLiteral("0");
        screen.g_obj_unsaved_row.reset();
        shell.print_mode.clear();
        reports.g_email_lines.clear();
        session.g_key_list_parms.clear();
        shell.g_prev_win_name.clear();
        session.g_curr_menu_cmd.clear();
        reports.g_doch_output.clear();
        reports.g_print_target.clear();
        session.open_win_name.clear();
        session.open_win_def.clear();
        shell.g_toolbar_win_name.clear();
        reports.g_doch_word_mode.clear();
        // Six empty texts are the clearing offer, the one that also removes a held key press, find
        // or window confirmation. Without it an action held in the entry being left could be
        // carried out at a CONTINUE of the next one.
        update_globals_for_continue(QString(), QString(), QString(), QString(), QString(), QString());
        // This text and g_kod_peula_win go back to blanks of a fixed width, 300 and 20, so
        // isEmpty() is false for them after the reset.
        reports.g_email_line = QString(300, QLatin1Char(' '));
        shell.g_kod_peula_win = QString(20, QLatin1Char(' '));
        reports.g_doch_copies = -1;
        reports.g_preview_mode = 5;
        reports.sw_email_in_doch = false;
        queries.sw_sheilta_builder = false;
        queries.sw_focus_sheilta_win = false;
        shell.sw_draw_frm = false;
        screen.sw_bracket_nag = false;
        reports.sw_bizua = false;
        foundationState().sw_locked = false;
        windows.sw_open_win_pending = false;
        windows.sw_focus_win_pending = false;
        windows.sw_knisot_combo_changed = false;
        shell.sw_back_to_original_screen = false;
        windows.sw_modaly_win = false;
        windows.sw_win_change_by_host = false;
        reports.sw_doc_started = false;
        session.sw_hide = false;
        screen.sw_kelet_unloaded = false;
        session.sw_close_by_host = false;
        session.sw_wait_continue = false;
        reports.g_print_tab_idx = 0;
        reports.g_doch_max_pages = 0;
        ipus_arr_dataarrivel();

        // The query menus' run-time items, then their counts.
        VORIREV* main = VORIREV::loaded();
        // Without a main window the reset stops here: the values above are already reset, while
        // the menus, tabs, report pages and curr_knisa keep their old state.
        if (!main)
            throw vb::VbError(vb::ObjectNotSet);
        CommandRegistry& commands = main->commands();
        // Menus 1 and 3 share the count g_sheilta_idx_1, so it may go to 0 after both are unloaded
        // and not between them.
        unloadQueryItems(commands, "f_sheilta_1_i", queries.g_sheilta_idx_1);
        unloadQueryItems(commands, "f_sheilta_3_i", queries.g_sheilta_idx_1);
        queries.g_sheilta_idx_1 = 0;
        unloadQueryItems(commands, "f_sheilta_2_i", queries.g_sheilta_idx_2);
        queries.g_sheilta_idx_2 = 0;
        ipus_g_num_sheilta_list_last_3();

        // Each removal moves the remaining tabs down by one, so taking tab 0 until the count is 0
        // reaches them all.
        while (main->tab_win->count() > 0)
            main->tab_win->removeTab(0);
        main->Toolbar_win->hide();
        shell.g_toolbar_win_name.clear();
        windows.g_num_tabs = 0;
        // One blank element stays although the count is 0, so element 0 can still be addressed;
        // arr_doch_pages below is reset in the same way.
        windows.arr_tabs = {tab_details{}};

        if (frm_tikshoret* form = frm_tikshoret::loaded())
            form->ipus_arr_timer();

        screen.g_knisa_top_offset = 0;
        session.sw_sp_print = false;
        reports.g_frm_print_closed = 0;
        reports.arr_doch_pages = {doch_page{}};
        reports.g_doch_page_idx = 0;
        reset_arr_doch_printers();
        reports.g_doch_word_mode.clear();
        sessionState().g_help_kod_knisa = QStringLiteral("0");

        // Both tests need the old entry code and so must stand before the assignment at the end.
        // With sw_local_knisa off, 914 sets the flag and then becomes "000" or "-1", while 917
        // sets the flag and returns with its code kept. With it on, neither test holds and the
        // code is replaced.
        if (isOneOf(session.curr_knisa, {"914", "915", "916", "917", "919", "-2"}) && !screen.sw_local_knisa)
            session.sw_nituk_tikshoret = true;
        // The entries the client runs itself keep their code.
        if (isOneOf(session.curr_knisa, {"917", "919"}) && !screen.sw_local_knisa)
            return;
        session.curr_knisa = IsLoaded(QStringLiteral("Tree")) ? QStringLiteral("000") : QStringLiteral("-1");
    });
}

void ipus_arr_dataarrivel() {
    sessionState().g_num_dataarrivel = 0;
    sessionState().arr_dataarrivel.clear();
}

// Closes the log, the recording and the Word side first, then ends in one of two ways. Without a
// connected link the program ends here; with one, the call returns after CLOSE_MENU and the
// program is still running, except in entry 919.
void end_process(bool fault) {
    const StackScope trace(QStringLiteral("end_process"));
    EndLog();
    StopRecoredBuffer();
    if (IsLoaded(QStringLiteral("frm_print")))
        word_quit(false);
    else
        word_ipus_obj();
    SessionState& session = sessionState();
    session.sw_takala = fault;

    frm_tikshoret* form = frm_tikshoret::loaded();
    // A missing form counts as a closed link, since nobody could answer CLOSE_MENU; it is tested
    // first because socketState() needs the form.
    if (!form || form->socketState() != RecordWriter::kConnected) {
        ClearBuffer(true);
        foundationState().sw_is_buffer = false;
        if (form)
            form->tcpclient_Close(true, 1);
        end_project();
        return;
    }
    form->send_data(QStringLiteral("CLOSE_MENU"), QString(), QString(), QString(), QString(), false);
    if (vb::Trim(session.curr_knisa) == QLatin1String("919")) {
        // Entry 919 does not wait for the host's answer.
        form->Form_Unload();
        if (fault)
            write_knisot_to_file();
        end_project();
    }
}

void start_edit_menu() {
    guarded(QStringLiteral("start_edit_menu--- mdl_Maintenance"), [] {
        StopRecoredBuffer();
        frm_tikshoret* form = frm_tikshoret::loaded();
        if (!form)
            throw vb::VbError(vb::ObjectNotSet);
        // Closing comes before opening so that the new connection starts from a closed link; host
        // and port are read from the form, which stays loaded.
        form->tcpclient_Close(false, 15);
        tcpclient_Open(form->host, QString::number(form->port), true);
    });
}

// The entry is looked up in the menu file, checked, and turned into an argument list for
// start_client. Nothing is started before the checks have passed.
void open_process_by_shell(const QVariant& entry, const QString& extra) {
    guarded(
        QStringLiteral("open_process_by_shell--- mdl_Maintenance"),
        [&] {
            SessionState& session = sessionState();
            // The key values of /K go to one client at most.
            struct KeysSpent {
                // A destructor does the clearing so that it happens on every way out: the early
                // returns, a failed start and a success. The /K argument holds its own copy by
                // then.
                ~KeysSpent() { sessionState().g_key_list_parms.clear(); }
            } spent;

            // The check can ask for the end of the program, so the request is tested before
            // anything else is done.
            check_exist_file(session.exe_path);
            if (programEndRequested())
                return;

            const QString text = entry.toString();
            // Both begin as the same text and the lookup fills in one of them: e for a designation
            // containing "g" or "G", m otherwise. If they are still equal afterwards, the lookup
            // found nothing. An empty entry is let through without that test.
            QString e = text;
            QString m = text;
            bool byDesignation = text.contains(QLatin1Char('g'), Qt::CaseInsensitive);
            bool lookUp = true;
            GetDetailsFromMenuFile(lookUp, byDesignation ? e : m);
            const bool runnable = vb::Trim(text).isEmpty() || e != m;
            // Trimmed before the check below, so that blanks at the ends do not count as blanks
            // inside a code.
            e = vb::Trim(e);
            m = vb::Trim(m);
            if (!runnable || changesTheCommandLine(e) || changesTheCommandLine(m)) {
                tipul_hodaa(QStringLiteral("ל"), QStringLiteral("הפעלת התכנית נכשלה, ייתכן כי נדרש רענון תפריט..."),
                            QStringLiteral("ל"));
                return;
            }

            // Without the form these three are empty, and their switches still go out with an
            // empty value.
            frm_tikshoret* form = frm_tikshoret::loaded();
            const QString conc = form ? form->conc : QString();
            const QString hevra = form ? form->hevra : QString();
            const QString shana = form ? form->shana : QString();
            ClientLaunch launch;
            launch.program = session.exe_path;
            // Each switch and each value is an element of its own, so an empty value keeps its
            // place and the pairs stay in step.
            launch.arguments = {QStringLiteral("/E"), e,
                                QStringLiteral("/F"), commandLineTruth(session.sw_log_to_file),
                                QStringLiteral("/U"), vb::Trim(session.login_user),
                                QStringLiteral("/C"), conc,
                                QStringLiteral("/H"), hevra,
                                QStringLiteral("/S"), shana,
                                QStringLiteral("/K"), vb::Trim(session.g_key_list_parms),
                                QStringLiteral("/M"), m};
            // Goes as one last argument, whatever it contains.
            if (!extra.isEmpty())
                launch.arguments.append(extra);
            // Set even when the password is empty, so the real start then still writes a bare CR
            // LF to the new client.
            launch.password = vb::Trim(session.login_password);
            if (!start_client(launch))
                throw vb::VbError(vb::FileNotFound);
        },
        false);
}

void setClientStarter(ClientStarter starter) { foundationState().client_starter = std::move(starter); }

// A starter put in place takes over entirely and receives the launch as it is, password included.
// Otherwise the password is encoded here; without one, no input is handed to the new process.
bool start_client(const ClientLaunch& launch) {
    if (const ClientStarter& start = foundationState().client_starter)
        return start(launch);
    std::optional<QByteArray> input;
    if (launch.password)
        input = codepage::encode(*launch.password + QStringLiteral("\r\n"));
    const process::SpawnResult result = process::spawnDetached(launch.program, launch.arguments, input);
    // Overwrites the encoded password, which must wait until spawnDetached has returned because
    // that call is given this buffer.
    if (input)
        input->fill('\0');
    return result.started;
}

} // namespace veltra
