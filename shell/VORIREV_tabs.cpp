/*
 * Turns a click or key on the window tabs into a request to the host. Mouse and keyboard meet in
 * tab_win_MouseUp, the keys by way of sw_call_tab_win_MouseUp, and tipul_tab_win then builds and
 * sends the message. Three numberings are in play: the strip counts from 0,
 * sw_call_tab_win_MouseUp takes numbers from 1, and arr_tabs is read at the strip index plus 1.
 * The strip's Tag carries the pressed tab from press to release.
 */
#include "VORIREV.h"

#include "event_guard.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "main_commands.h"
#include "mdl_Maintenance.h"
#include "mdl_nihul_windows.h"
#include "mdl_tabs.h"
#include "tab_strip.h"
#include "vb/vb_values.h"
#include "window_registry_state.h"

namespace veltra {
namespace {

constexpr int kEnter = 13;

QString fixed(const QString& text, int width) { return vb::Fixed(text, width); }

// Without a loaded session the request is dropped silently.
void send(const QString& op, const QString& obj, const QString& data, const QString& header) {
    if (frm_tikshoret* session = frm_tikshoret::loaded())
        session->send_data(op, obj, QString(), data, header, false);
}

} // namespace

void VORIREV::tab_win_MouseDown(int index, int button, int shift, int x, int y) {
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    guarded(QStringLiteral("tab_win_MouseDown"), [&] { tab_win->Tag = QString::number(index); });
}

void VORIREV::tab_win_MouseUp(int index, int button, int shift, int x, int y) {
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    guarded(QStringLiteral("tab_win_MouseUp"), [&] {
        // The tab pressed wins over the tab released on.
        if (!tab_win->Tag.isEmpty() && int(vb::Val(tab_win->Tag)) != index)
            index = int(vb::Val(tab_win->Tag));
        // Cleared before any return below, so a later release cannot pick up this press.
        tab_win->Tag.clear();
        const QList<tab_details>& tabs = windowRegistryState().arr_tabs;
        // With four entries in arr_tabs, strip indexes 0 to 2 reach entries 1 to 3, and index 3 is
        // refused. Entry 0 is never reached from here.
        if (index == -1 || index + 1 > tabs.size() - 1)
            return;
        kelet& screen = kelet::active();
        QString win_name, prog_name;
        screen.get_curr_prog_and_win_name(win_name, prog_name);
        // A copy, so tipul_tab_win, which takes a non-const reference, cannot alter the registry's
        // entry.
        tab_details tab = tabs.at(index + 1);
        if (tab.win_name == win_name) {
            screen.setFocus();
            return;
        }
        tipul_tab_win(tab, win_name, prog_name);
    });
}

void VORIREV::tab_win_KeyDown(int& key_code, int shift) {
    Q_UNUSED(shift);
    guarded(QStringLiteral("tab_win_KeyDown"), [&] {
        if (key_code != kEnter)
            return;
        // Enter is used here, so the same key does not act a second time as
        // a typed character.
        key_code = 0;
        sw_call_tab_win_MouseUp(tab_win->Value() + 1);
    });
}

void VORIREV::tab_win_KeyPress(int& key_ascii) {
    guarded(QStringLiteral("tab_win_KeyPress"), [&] {
        if (key_ascii == kEnter) {
            sw_call_tab_win_MouseUp(tab_win->Value() + 1);
            return;
        }
        // Small Latin letters are raised to capitals before the lookup: "b", 98, becomes 66. The
        // caller's key changes too, as it is passed by reference.
        if (key_ascii >= 97 && key_ascii <= 122)
            key_ascii -= 32;
        sw_call_tab_win_MouseUp(get_tab_val(key_ascii));
    });
}

// Does for the keyboard what a press and release do for the mouse. Numbers outside the strip and
// disabled tabs are ignored; number 3 selects strip index 2.
void VORIREV::sw_call_tab_win_MouseUp(int tab_number) {
    guarded(QStringLiteral("sw_call_tab_win_MouseUp"), [&] {
        if (tab_number <= 0 || tab_number - 1 >= tab_win->count())
            return;
        if (!tab_win->isTabEnabled(tab_number - 1))
            return;
        if (tab_number != tab_win->Value() + 1)
            tab_win->setValue(tab_number - 1);
        // Set to the same index that is passed on, because tab_win_MouseUp prefers a differing Tag
        // left by an earlier press.
        tab_win->Tag = QString::number(tab_number - 1);
        tab_win_MouseUp(tab_number - 1, 0, 0, 0, 0);
    });
}

void VORIREV::tipul_tab_win(tab_details& tab, const QString& win_name, const QString& prog_name) {
    guarded(QStringLiteral("tipul_tab_win"), [&] {
        kelet& screen = kelet::active();
        // With an unsaved row the switch is given up, and focus_tab moves the strip's selection
        // back to the window that stays active.
        if (screen.unsaved_lefted_row()) {
            focus_tab();
            return;
        }
        QString row_key = fixed(QStringLiteral("1"), 8);
        QString mode;
        const QString field = screen.get_curr_sade_name();
        screen.get_details_to_send(row_key, mode);
        if (tab.win_name == win_name)
            return;
        // The header tells the host where the user is leaving from: window, program, row key and
        // mode, in this order.
        const QString header = win_name + prog_name + row_key + mode;
        if (tab.tab_kind == QLatin1String("DEC_TAB")) {
            // The host answers with the windows' activation; a "TAB" held
            // meanwhile is carried out when it gives control back.
            update_globals_for_continue(QStringLiteral("TAB"), QString(), QString(), QString(), QString(),
                                        screen.WindowCaptionFrom4gl);
            send(QStringLiteral("TAB"), field, fixed(tab.win_name, 20) + fixed(tab.prog_name, 20), header);
        } else {
            send(QStringLiteral("ICON"), field, fixed(tab.tab_name, 20), header);
        }
    });
}

void VORIREV::focus_tab() {
    guarded(QStringLiteral("focus_tab"), [this] {
        const QString name = kelet::active().get_active_win_name();
        // get_win_name_tab counts from 1 and the strip from 0, so tab 2 becomes value 1.
        tab_win->setValue(get_win_name_tab(name) - 1);
    });
}

} // namespace veltra
