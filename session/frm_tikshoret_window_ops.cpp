// The host's operations on whole windows: OPEN_WIN makes a new input
// screen, CLOSE_WIN closes one (or leaves the entry), FOCUS_WIN activates
// one, ENABLE_WIN enables or disables one, HIDE switches hidden mode and
// INIT gives the session's concern, company and year.

#include "frm_tikshoret.h"

#include "BufferModule.h"
#include "GetGlobalsModule.h"
#include "StackModule.h"
#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_print_menu.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_caption.h"
#include "mdl_Maintenance_opening.h"
#include "mdl_Maintenance_session.h"
#include "mdl_arr_window.h"
#include "mdl_nihul_windows.h"
#include "mdl_resulation.h"
#include "mdl_tabs.h"
#include "reports_state.h"
#include "session_state.h"
#include "shell_state.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include "vb/vb_values.h"

namespace veltra {
namespace {

// The host's one-letter answers: the Hebrew letter kaf stands for yes and lamed for no. Callers
// compare whole strings, so a padded value matches only after trimming.
QString yes() { return QStringLiteral("כ"); }
QString no() { return QStringLiteral("ל"); }

// Columns (from 1) of a window definition.
QString columns(const QString& data, int first, int last) { return data.mid(first - 1, last - first + 1); }

} // namespace

// Settles the title first, then fits the print menu to the new window, and only then builds the
// screen. The name and definition go into the session state at the start because the screen takes
// no arguments and finds them there during its load.
void frm_tikshoret::tipul_open_win(const QString& obj, const QString& data) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_open_win"));
    guarded(QStringLiteral("tipul_open_win"), [&] {
        WindowRegistryState& windows = windowRegistryState();
        SessionState& s = sessionState();
        windows.sw_win_change_by_host = true;
        windows.sw_open_win_pending = true;
        windows.sw_focus_win_pending = true;
        s.open_win_name = obj;
        s.open_win_def = data;

        // The host sends a title in visual order unless it is a query's
        // ("SH") or the window belongs to a program.
        QString title = columns(data, 79, 478);
        // The title field is 400 characters wide, columns 79 to 478. When it is blank or the
        // definition is too short to reach it, the window's name serves as the title.
        if (!vb::Trim(title).isEmpty()) {
            if (columns(data, 79, 80) != QLatin1String("SH") && vb::Trim(columns(data, 34, 53)).isEmpty())
                title = general().FixTeur(title);
        } else {
            title = obj;
        }

        // Applies only while the print menu is loaded. With its background still hidden, the
        // background is sized and placed from this window; once it is visible, the window can only
        // select its tab.
        if (frm_print_menu* printMenu = frm_print_menu::loaded()) {
            if (!printMenu->PrntWinBkrnd->isVisible()) {
                // The tab strip's background takes the new window's place,
                // a little larger on every side.
                window_dimensions dims;
                GetWindowDimensions(dims, data);
                design_rect around;
                // Adding 200 to the size and taking 100 off the position leaves a margin of 100 on
                // each side: a window 5000 wide at left 300 gets a background 5200 wide at left
                // 200.
                around.Width = dims.width + 200;
                around.Height = int16_t(dims.height + 200);
                around.Left = int16_t(dims.def_cols11_15 - 100);
                around.Top = int16_t(dims.def_cols6_10 - 100);
                int16_t band = 0;
                // The tab is looked up by the first 20 characters of the title as settled above,
                // not by the window's name. A result of 0 means no such tab, and the current print
                // tab index stays as it was.
                set_dim_for_res(printMenu->PrntWinBkrnd, QVariant(0), around, band);
            } else if (const int16_t tab = get_win_name_tab(title.left(20)); tab != 0) {
                reportsState().g_print_tab_idx = tab;
            }
        }
        StartRecoredBuffer(false);

        auto* screen = new kelet;
        // The screen's load reads the window's name and definition kept
        // above, and registers the window.
        screen->Form_Load();
        screen->setWindowTitle(title);
        // The host's own name for the window is kept apart from the displayed title;
        // tipul_focus_win later uses it as the target of a held action.
        screen->WindowCaptionFrom4gl = obj;
        screen->WindowExtraDetails = vb::Trim(columns(data, 500, 549));
        VORIREV& main = VORIREV::get();
        main.showChildForm(screen);
        // A child window shows its main window with it.
        if (!main.isVisible())
            main.show();
    }, false);
}

// OBJ decides the path: "EOF" turns to nituk_tikshoret and closes no window here, lamed only
// lowers the close flag, and any other value is taken as a window name. A name that is not
// registered, or has no visible window, is ignored.
void frm_tikshoret::tipul_close_window(const QString& obj) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_close_window"));
    guarded(QStringLiteral("tipul_close_window"), [&] {
        SessionState& s = sessionState();
        if (obj == QLatin1String("EOF")) {
            VORIREV::get().SetToolBarMain(false, false);
            nituk_tikshoret();
            return;
        }
        if (obj == no()) {
            s.sw_close_by_host = false;
            return;
        }
        if (get_index_arr_window(obj) == -1)
            return;
        int16_t num = 0;
        // This call also receives num, which close_window needs together with the returned index,
        // so the lookup has to come first. A negative index means there is nothing visible to
        // close.
        const int16_t sys_num = get_first_sys_idx_win_visible(obj, num);
        if (sys_num <= -1)
            return;
        // Closing a window other than the current one is marked as a change made by the host. Both
        // names are trimmed, so blank padding does not make them differ.
        if (vb::Trim(get_curr_name_arr_window()) != vb::Trim(obj))
            windowRegistryState().sw_win_change_by_host = true;
        // The screen does not tell the host of a close the host asked for.
        // Whether it closes or refuses (criteria entry, a fault pending),
        // the flag is cleared again, so a later close by the user still
        // tells the host.
        s.sw_close_by_host = true;
        QString name = obj;
        try {
            close_window(sys_num, num, name);
        } catch (...) {
            // The flag is lowered before the error travels on to the surrounding guard; otherwise
            // a later close by the user would pass for the host's.
            s.sw_close_by_host = false;
            throw;
        }
        s.sw_close_by_host = false;
    }, false);
}

// Prepares what should happen at the next CONTINUE, then activates the window. The order matters:
// the target of the held action is taken from the child form that is active before focus_win runs.
void frm_tikshoret::tipul_focus_win(const QString& obj, const QString& data) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_focus_win"));
    guarded(QStringLiteral("tipul_focus_win"), [&] {
        WindowRegistryState& windows = windowRegistryState();
        windows.sw_open_win_pending = true;
        // "TIPUL" counts only when there is at least one tab. In that case no focus move is left
        // pending and no action is stored.
        if (vb::Trim(data) == QLatin1String("TIPUL") && windows.g_num_tabs >= 1) {
            windows.sw_focus_win_pending = false;
        } else {
            windows.sw_focus_win_pending = true;
            // There is room for one held action, so a user action already waiting for CONTINUE is
            // kept and no FOCUS_FLD is stored over it.
            if (sessionState().g_continue_op.isEmpty()) {
                QString target;
                QWidget* child = activeChildForm();
                auto* screen = qobject_cast<kelet*>(child);
                // The target is the SQL builder if OBJ names it, else the title of an active child
                // called "form1" in any letter case, else the host's name of the active input
                // screen. With none of these it stays empty.
                if (obj == QLatin1String("SQL_BUILDER"))
                    target = obj;
                else if (child && child->windowTitle().toLower() == QLatin1String("form1"))
                    target = child->windowTitle();
                else if (screen)
                    target = screen->WindowCaptionFrom4gl;
                if (screen && screen->get_sw_blank_line()) {
                    screen->flag_back_to_empty_row = true;
                    screen->flag_force_before_row = true;
                }
                update_globals_for_continue(QStringLiteral("FOCUS_FLD"), QStringLiteral("1"), QString(), QString(),
                                            QString(), target);
            }
        }
        focus_win(obj, vb::Trim(data));
    }, false);
}

void frm_tikshoret::tipul_enable_window(const QString& obj, const QString& data) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_enable_window"));
    guarded(QStringLiteral("tipul_enable_window"), [&] {
        // Only kaf enables the window; any other value, an empty one included, disables it.
        enabled_win(get_index_arr_window(obj), vb::Trim(data) == yes(), obj, QString());
    }, false);
}

// Kaf hides and lamed shows again. How much is done depends on the print target: a blank one hides
// or shows the input screens, a filled one switches the session's hidden mode, and "printer" and
// "email" leave the tabs alone.
void frm_tikshoret::tipul_hide(const QString& obj) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_hide"));
    guarded(QStringLiteral("tipul_hide"), [&] {
        SessionState& s = sessionState();
        // A reference, not a copy: clearing it below clears the shared print target, and the later
        // tests in this method see the change.
        QString& target = reportsState().g_print_target;
        WindowRegistryState& windows = windowRegistryState();
        if (!vb::Trim(target).isEmpty()) {
            if (obj == yes())
                s.sw_hide = true;
            else if (obj == no())
                s.sw_hide = false;
        }
        windows.sw_win_change_by_host = true;
        if (vb::Trim(target).isEmpty())
            hide_all_kelet_win(obj);
        if (target != QLatin1String("printer") && target != QLatin1String("email")) {
            if (obj == yes()) {
                del_hodaa();
                if (windows.g_num_tabs > 0) {
                    // The tabs' details must be saved before the tabs go, because the lamed branch
                    // restores the strip from them.
                    save_last_tabs_details();
                    remove_tabs();
                }
                ipus_active_deactive_parms();
            } else if (obj == no()) {
                // The strip is emptied first so that restored tabs are not added to leftover ones.
                // Removing index 0 each time stays valid while the count falls.
                TabStrip* tabs = VORIREV::get().tab_win;
                while (tabs->count() > 0)
                    tabs->removeTab(0);
                if (windows.g_num_last_tabs > 0)
                    restore_last_tabs_details();
                else
                    windows.g_num_tabs = 0;
                target.clear();
            }
        }
        // Reached with a filled target only for "printer" and "email", since the branch above has
        // already cleared the others. The target thus ends empty after every lamed.
        if (obj == no() && !vb::Trim(target).isEmpty())
            target.clear();
        windows.sw_win_change_by_host = false;
    }, false);
}

void frm_tikshoret::tipul_init(const QString& obj, const QString& data) {
    const StackScope trace(QStringLiteral("frm_tikshoret_tipul_init"));
    guarded(QStringLiteral("tipul_init"), [&] {
        // OBJ is cut by position into 3, 2 and 5 characters: "0010202024" gives "001", "02" and
        // "02024". A shorter text yields short or empty parts, not an error.
        conc = obj.mid(0, 3);
        hevra = obj.mid(3, 2);
        shana = obj.mid(5, 5);
        init_title = data;
        UpdateStatusBar(conc, hevra, shana, init_title);
    }, false);
}

} // namespace veltra
