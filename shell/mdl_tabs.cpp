#include "mdl_tabs.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "frm_print_menu.h"
#include "session_state.h"
#include "tab_strip.h"
#include "window_registry_state.h"

#include "codepage/codepage.h"
#include "geometry/twips.h"
#include "vb/vb_values.h"

#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QToolBar>

namespace veltra {
namespace {

constexpr qsizetype kTextWidth = 20;

QString procedure(const char* name) { return procedureText(QString::fromLatin1(name), u"mdl_tabs"); }

QString tabName(int n) { return QStringLiteral("t_win_") + QString::number(n); }

VORIREV& mainWindow() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    return *main;
}

// The list holds positions 1 to n (position 0 stays unused).
void sizeList(QList<tab_details>& list, int n, bool keep) {
    if (!keep)
        list.clear();
    list.resize(std::max(n, 0) + 1);
}

// Puts tab n at its position n - 1 (at the end of a strip that is shorter),
// in place of an earlier tab of that number; returns the position.
int placeTab(TabStrip& strip, int n, const QString& caption, bool visible) {
    int at = std::min(n - 1, strip.count());
    if (at < strip.count() && strip.tabName(at) == tabName(n))
        strip.removeTab(at);
    at = std::min(n - 1, strip.count());
    strip.addTab(tabName(n), caption, at);
    strip.setTabVisible(at, visible);
    return at;
}

// Copies the five texts of a tab.
void copyTexts(tab_details& to, const tab_details& from) {
    to.prog_name = from.prog_name;
    to.tab_name = from.tab_name;
    to.tab_text = from.tab_text;
    to.win_name = from.win_name;
    to.tab_kind = from.tab_kind;
}

} // namespace

QString tab_label(int n) { return n < 10 ? QString::number(n) : QString(codepage::fromCode(n + 55)); }

void add_tab(const QString& op, const QString& win_name, const QString& data) {
    guarded(procedure("add_tab"), [&] {
        WindowRegistryState& registry = windowRegistryState();
        const int old = registry.g_num_tabs;
        const int n = int(vb::Val(data.left(2)));
        if (n <= 0)
            return;
        if (n > registry.g_num_tabs) {
            sizeList(registry.arr_tabs, n, true);
            registry.g_num_tabs = int16_t(n);
        }
        TabStrip* strip = mainWindow().tab_win;
        for (int skipped = old + 1; skipped < n; ++skipped)
            placeTab(*strip, skipped, QStringLiteral(" "), false);
        tab_details& tab = registry.arr_tabs[n];
        tab.win_name = win_name;
        tab.tab_name = data.mid(2, kTextWidth);
        const QString text = data.mid(42);
        tab.tab_text = vb::Trim(text).isEmpty() ? data.mid(2, kTextWidth) : text;
        tab.prog_name = data.mid(22, kTextWidth);
        tab.tab_kind = vb::Trim(op);
        if (vb::Trim(tab.prog_name).isEmpty()) {
            add_single_tab(int16_t(n));
        } else {
            // A report window's tab keeps its number's place on the strip,
            // so the input-window tabs after it stay at their positions.
            placeTab(*strip, n, QStringLiteral(" "), false);
            add_single_print_tab(int16_t(n));
            frm_print_menu::get().focus_lbl_tab_print(win_name);
        }
    });
}

void add_single_tab(int16_t n) {
    guarded(procedure("add_single_tab"), [&] {
        const WindowRegistryState& registry = windowRegistryState();
        if (n < 1 || n >= registry.arr_tabs.size())
            throw vb::VbError(vb::SubscriptOutOfRange);
        VORIREV& main = mainWindow();
        const tab_details& tab = registry.arr_tabs.at(n);
        const int at = placeTab(*main.tab_win, n, tab.tab_text, true);
        main.tab_win->setTabText(at, vb::Trim(tab.tab_text) + QStringLiteral("  (") + tab_label(n) + QLatin1Char(')'));
        // The strip fills the tab bar through the bar's layout, so it has
        // the bar's height and width once the bar shows.
        if (n == 1 && sessionState().g_knisa_level < 1)
            main.Toolbar_win->show();
    });
}

void add_single_print_tab(int16_t n) {
    guarded(procedure("add_single_print_tab"), [&] {
        const WindowRegistryState& registry = windowRegistryState();
        if (n < 1 || n >= registry.arr_tabs.size())
            throw vb::VbError(vb::SubscriptOutOfRange);
        frm_print_menu& window = frm_print_menu::get();
        window.load_tab_entry(n);
        QLabel* label = window.lbl_tab_print[n];
        QFrame* shape = window.shp_tab_print[n];
        const int labelHeight = twips::fromPixels(label->height());
        const int areaHeight = twips::fromPixels(mainWindow().mdi->height());
        const int top = twips::fromPixels(window.TabFrame->y()) + 800 + (n - 1) * (labelHeight + areaHeight / 55);
        label->move(label->x(), twips::toPixels(top));
        label->setText(QStringLiteral("(") + tab_label(n) + QStringLiteral(") ") + registry.arr_tabs.at(n).tab_text);
        shape->setGeometry(label->geometry());
        shape->raise();
        label->raise();
    });
}

int16_t get_win_name_tab(const QString& win_name) {
    const WindowRegistryState& s = windowRegistryState();
    for (int i = 1; i <= s.g_num_tabs && i < s.arr_tabs.size(); ++i)
        if (s.arr_tabs.at(i).win_name == win_name)
            return int16_t(i);
    return 0;
}

void remove_tabs() {
    guarded(procedure("remove_tabs"), [] {
        WindowRegistryState& registry = windowRegistryState();
        sizeList(registry.arr_tabs, 0, false);
        registry.g_num_tabs = 0;
        VORIREV& main = mainWindow();
        while (main.tab_win->count() > 0)
            main.tab_win->removeTab(0);
        main.Toolbar_win->hide();
    });
}

void save_last_tabs_details() {
    guarded(procedure("save_last_tabs_details"), [] {
        WindowRegistryState& registry = windowRegistryState();
        const TabStrip* strip = mainWindow().tab_win;
        registry.g_num_last_tabs = registry.g_num_tabs;
        sizeList(registry.arr_last_tabs, registry.g_num_tabs, false);
        for (int i = 1; i <= registry.g_num_tabs && i < registry.arr_tabs.size(); ++i) {
            tab_details& saved = registry.arr_last_tabs[i];
            copyTexts(saved, registry.arr_tabs.at(i));
            saved.sw_enabled = i - 1 < strip->count() ? strip->isTabEnabled(i - 1) : true;
        }
    });
}

void restore_last_tabs_details() {
    guarded(procedure("restore_last_tabs_details"), [] {
        WindowRegistryState& registry = windowRegistryState();
        TabStrip* strip = mainWindow().tab_win;
        registry.g_num_tabs = registry.g_num_last_tabs;
        sizeList(registry.arr_tabs, registry.g_num_tabs, false);
        for (int i = 1; i <= registry.g_num_tabs && i < registry.arr_last_tabs.size(); ++i) {
            const tab_details& saved = registry.arr_last_tabs.at(i);
            copyTexts(registry.arr_tabs[i], saved);
            // A number no declaration named was a placeholder and stays one.
            if (saved.win_name.isEmpty() && saved.tab_kind.isEmpty())
                placeTab(*strip, i, QStringLiteral(" "), false);
            else
                add_single_tab(int16_t(i));
            if (i - 1 < strip->count())
                strip->setTabEnabled(i - 1, saved.sw_enabled);
        }
        registry.g_num_last_tabs = 0;
        sizeList(registry.arr_last_tabs, 0, false);
    });
}

} // namespace veltra
