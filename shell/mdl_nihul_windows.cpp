/*
 * Decides which windows the user can reach, by enabling and disabling forms with their tabs and by
 * hiding and showing the input screens. enabled_win handles one window, and modal_win and
 * back_from_modal_win apply it to many. The window table keeps each window's own enabled state
 * apart from a modal lock, which is how the lock can be undone. Hiding leaves notes for the later
 * showing: the active position in the registry state, or a mark on the report tab window.
 */
#include "mdl_nihul_windows.h"

#include "VORIREV.h"
#include "Tree.h"
#include "command_toolbar.h"
#include "event_guard.h"
#include "form_frame.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_arr_window.h"
#include "mdl_system.h"
#include "mdl_tabs.h"
#include "reports_state.h"
#include "session_state.h"
#include "shell_state.h"
#include "station_settings.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include "vb/vb_values.h"

#include <QToolBar>

namespace veltra {
namespace {

// In the hiding functions kYes means hide and kNo means show; in tipul_modaly_win kYes means
// modal.
const QString kYes = QStringLiteral("כ");
const QString kNo = QStringLiteral("ל");

QString procedure(const char* name) { return procedureText(QString::fromLatin1(name), u"mdl_nihul_windows"); }

VORIREV& mainWindow() {
    // Throws instead of returning null, so callers use the result unchecked; each of them calls it
    // inside guarded.
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    return *main;
}

bool greyBackground() { return vb::Val(stationSettings().g_background) == 1; }

// The name of the window registered at a system number; empty when none.
QString nameAtSystemNumber(int16_t sys_num) {
    // A record with num 0 holds no window, so its sys_num is not compared; a free record could
    // otherwise match.
    for (int i = 0; i < kWindowPositions; ++i) {
        const window_details& record = windowRegistryState().arr_window[i];
        if (record.num != 0 && record.sys_num == sys_num)
            return record.name;
    }
    return QString();
}

// The name at a table position when the position holds a registered window.
QString registeredNameAt(int position) {
    if (position < 0 || position >= kWindowPositions)
        return QString();
    const window_details& record = windowRegistryState().arr_window[position];
    return record.num != 0 ? record.name : QString();
}

// Gives the window at a table position the focus, when the position holds
// a registered window; true when it did.
bool focusPosition(int position) {
    const QString name = registeredNameAt(position);
    if (name.isEmpty())
        return false;
    focus_win(name, QString());
    return true;
}

// The report tab window's own handling of this case: the windows shown
// again one by one, each keeping its enabled state, the report tab window
// over them and the active window back at its last field.
// Set on the report tab window while it is hidden together with the
// windows, to be shown again with them.
constexpr const char* kHiddenWithTheWindows = "hiddenWithTheWindows";

void showUnderReportTabs(QWidget& print_menu) {
    if (greyBackground())
        set_vorirev_backcolor(1);
    // Position 0 is the fallback when none of the windows shown is marked active.
    int noted = 0;
    for (int i = 0; i < kWindowPositions; ++i) {
        const window_details& record = windowRegistryState().arr_window[i];
        if (record.num == 0 || vb::Trim(record.prog_name).isEmpty())
            continue;
        QWidget* form = formAtSystemNumber(record.sys_num);
        if (!isInputScreen(form))
            continue;
        // A disabled widget cannot take the keyboard focus, so showing the screens one after
        // another does not pass the focus along them. The state read here is put back right after.
        const bool enabled = form->isEnabled();
        form->setEnabled(false);
        setFormShown(form, true);
        form->setEnabled(enabled);
        if (record.sw_active)
            noted = i;
    }
    print_menu.show();
    const QString name = registeredNameAt(noted);
    if (name.isEmpty())
        return;
    focus_win(name, QString());
    if (auto* screen = qobject_cast<kelet*>(formAtSystemNumber(getIndexArrWindow(name))))
        screen->back_to_last_sade();
}

} // namespace

// The ranges are shifted so that the letters continue after the digits: "3" is 51 and gives 3, "C"
// is 67 and gives 12, and 99 gives 3 again. "0" (48) falls outside them and gives -1.
int32_t get_tab_val(int key_code) {
    if (key_code >= 49 && key_code <= 57)
        return key_code - 48;
    if (key_code >= 65 && key_code <= 90)
        return key_code - 55;
    if (key_code >= 97 && key_code <= 105)
        return key_code - 96;
    return -1;
}

void enabled_win(int16_t sys_num, bool value, const QString& win_name, const QString& caller) {
    guarded(procedure("enabled_win"), [&] {
        const WindowRegistryState& registry = windowRegistryState();
        const int16_t tab = get_win_name_tab(win_name.leftJustified(20, QLatin1Char(' '), true));
        // Only a tab whose prog_name is blank is switched here; a tab that carries one keeps its
        // state.
        if (tab > 0 && tab < registry.arr_tabs.size() && vb::Trim(registry.arr_tabs.at(tab).prog_name).isEmpty()) {
            TabStrip* strip = mainWindow().tab_win;
            // Tabs count from 1 in arr_tabs and from 0 in the strip, so tab 3 is strip index 2.
            if (tab - 1 < strip->count())
                strip->setTabEnabled(tab - 1, value);
        }
        if (sys_num == -1)
            return;
        QWidget* form = formAtSystemNumber(sys_num);
        if (form && !qobject_cast<Tree*>(form)) {
            form->setEnabled(value);
            // A disabled form loses the focus, so enabling a visible screen sends the active
            // screen back to its last field. The active screen may be another one than the form
            // just enabled.
            if (value && isInputScreen(form) && formShown(form) && activeIsInputScreen())
                kelet::active().back_to_last_sade();
        }
        // The window's own state has to outlast a modal lock, because modal_win and
        // back_from_modal_win read it to choose what to enable again. A window the host had
        // disabled before the lock therefore stays disabled after it.
        if (vb::Trim(caller) != QLatin1String("modal_win"))
            set_win_sw_enabled(sys_num, value);
    });
}

void modal_win(int16_t num, bool value) {
    guarded(procedure("modal_win"), [&] {
        const QString name = get_name_arr_window(num);
        const int16_t modal = get_index_arr_window(name);
        for (int i = 0; i < loadedForms().count(); ++i) {
            // The position in loadedForms serves as the system number in the table lookups below.
            const auto sys_num = int16_t(i);
            if (value && !get_win_sw_enabled(sys_num))
                continue;
            // Every input screen but the modal one takes the value. When locking, the remaining
            // forms, the modal window among them, are enabled under the modal window's name, so
            // its tab is enabled too; when unlocking, they are left as they are.
            if (sys_num != modal && isInputScreen(loadedForms().at(i)))
                enabled_win(sys_num, value, nameAtSystemNumber(sys_num), QStringLiteral("modal_win"));
            else if (!value)
                enabled_win(sys_num, true, name, QStringLiteral("modal_win"));
        }
        // While sw_wait_continue is set, the report tab window keeps the state it has.
        if (QWidget* print_menu = loadedForm(QStringLiteral("frm_print_menu")); print_menu && !sessionState().sw_wait_continue)
            print_menu->setEnabled(value);
    });
}

void back_from_modal_win() {
    guarded(procedure("back_from_modal_win"), [] {
        for (int i = 0; i < kWindowPositions; ++i) {
            // A copy, so the number and name handed on stay the same even if the call changes the
            // table.
            const window_details record = windowRegistryState().arr_window[i];
            if (record.num != 0 && record.sw_enabled)
                enabled_win(record.sys_num, true, record.name, QStringLiteral("modal_win"));
        }
    });
}

void tipul_modaly_win(const QString& sw_modal, int16_t num) {
    guarded(procedure("tipul_modaly_win"), [&] {
        VORIREV& main = mainWindow();
        const bool modal = sw_modal == kYes;
        // The value is the reverse of the letter: kYes passes false, which disables the others.
        modal_win(num, !modal);
        img_Toolbar_main_by_sw(modal ? kNo : kYes, QStringLiteral("t_exit"), QString());
        main.tab_win->setEnabled(!modal);
        main.Toolbar_main->Buttons(QStringLiteral("t_exit"))->setEnabled(!modal);
        windowRegistryState().sw_modaly_win = modal;
        // Set here whatever sw_wait_continue says, unlike in modal_win.
        if (QWidget* print_menu = loadedForm(QStringLiteral("frm_print_menu")))
            print_menu->setEnabled(!modal);
    });
}

void hide_or_show_kelet_loop(const QString& letter) {
    guarded(procedure("hide_or_show_kelet_loop"), [&] {
        if (letter != kYes && letter != kNo)
            return;
        for (QObject* form : loadedForms().named(QStringLiteral("kelet")))
            if (isInputScreen(form))
                setFormShown(static_cast<QWidget*>(form), letter == kNo);
    });
}

void hide_all_kelet_win(const QString& letter) {
    guarded(procedure("hide_all_kelet_win"), [&] {
        WindowRegistryState& registry = windowRegistryState();
        if (reportsState().g_print_target == QLatin1String("screen"))
            return;
        QWidget* print_menu = loadedForm(QStringLiteral("frm_print_menu"));
        if (print_menu) {
            // Three cases act on the report tab window. Showing while it is visible unloads it and
            // goes on to the input screens; hiding while it is visible hides and marks it; showing
            // while it is marked brings it back with the screens and returns, as the focus is then
            // already set.
            const bool shown = !print_menu->isHidden();
            if (letter == kNo && shown) {
                if (greyBackground())
                    set_vorirev_backcolor(0);
                print_menu->hide();
                // The flag is up only while the unload runs, so code reached from it can tell that
                // the window goes as part of this switch.
                registry.sw_hiding_all_win = true;
                unloadForm(print_menu);
                registry.sw_hiding_all_win = false;
                print_menu = nullptr;
            } else if (letter == kYes && shown) {
                if (greyBackground())
                    set_vorirev_backcolor(0);
                print_menu->hide();
                print_menu->setProperty(kHiddenWithTheWindows, true);
            } else if (letter == kNo && print_menu->property(kHiddenWithTheWindows).toBool()) {
                print_menu->setProperty(kHiddenWithTheWindows, false);
                showUnderReportTabs(*print_menu);
                return;
            }
            // A tab window that was not showing when the windows hid (a
            // report screen's, loaded and never shown) stays hidden: shown,
            // it would cover the screens the user goes back to.
        }
        hide_or_show_kelet_loop(letter);
        // The active position is noted only without a report tab window; with one,
        // showUnderReportTabs finds the active window by its sw_active mark.
        if (letter == kYes && !IsLoaded(QStringLiteral("frm_print_menu")))
            registry.g_hide_active_pos = int16_t(positionOfWindow(get_num_arr_window()));
        // -1 means nothing is noted. The note is cleared before it is used, so it serves once:
        // with 3 noted, the first showing focuses position 3 and a second one leaves the focus
        // alone.
        if (letter == kNo && registry.g_hide_active_pos > -1) {
            const int position = registry.g_hide_active_pos;
            registry.g_hide_active_pos = -1;
            focusPosition(position);
        }
    });
}

void sw_open_from_frm_total_sh(const QString& letter, int16_t toolbar, bool tab_bar_visible) {
    guarded(procedure("sw_open_from_frm_total_sh"), [&] {
        VORIREV& main = mainWindow();
        if (letter == kNo) {
            // Only the minimized and maximized bits are cleared, which returns the totals window
            // to normal size before the input screens are shown; its other state bits stay.
            if (QWidget* totals = loadedForm(QStringLiteral("frm_total_sh")))
                totals->setWindowState(totals->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        }
        hide_or_show_kelet_loop(letter);
        main.Toolbar_win->setVisible(tab_bar_visible);
        main.SetToolBarMain(toolbar != 0, false);
    });
}

} // namespace veltra
