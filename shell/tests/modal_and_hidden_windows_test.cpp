// Modal and hidden windows: a modal window disabling the others and their
// tabs (and giving back each one's own state afterwards, also after windows
// closed out of order), one window disabled by the host, and every window
// hidden and shown again with the active one keeping the focus.

#include "window_registry_support.h"

#include "Tree.h"
#include "command_toolbar.h"
#include "frm_print_menu.h"
#include "mdl_nihul_windows.h"
#include "mdl_tabs.h"
#include "reports_state.h"
#include "tab_strip.h"

namespace veltra::testing {
namespace {

// Two kinds of call read these letters: as openWindow's second argument kYes makes the window
// modal, while in hide_all_kelet_win kYes hides the windows and kNo shows them again.
const QString kYes = QStringLiteral("כ");
const QString kNo = QStringLiteral("ל");

class ModalAndHiddenWindows : public WindowRegistryTest {
protected:
    // A tab for every window, numbered as the windows.
    void declareTabs(const QStringList& names) {
        // For the first name "a" the record is " 1", then "a" padded to 20 characters, 20 blanks
        // and "a" again, so the second copy of the name starts at offset 42.
        for (int n = 1; n <= names.size(); ++n)
            add_tab(QStringLiteral("DEC_TAB"), names[n - 1].leftJustified(20),
                    QString::number(n).rightJustified(2) + names[n - 1].leftJustified(20) + QString(20, ' ') +
                        names[n - 1]);
    }
    bool tabEnabled(int n) const { return main->tab_win->isTabEnabled(n - 1); }
    // Read from the registry, apart from the widget's isEnabled(): under a modal window a widget
    // can be disabled while its own state still says enabled.
    static bool ownState(int position) { return at(position).sw_enabled; }
};

TEST_F(ModalAndHiddenWindows, AModalWindowDisablesTheOthersAndTheirTabsUntilAnOrdinaryWindowIsActive) {
    kelet* a = openWindow("a");
    kelet* b = openWindow("b");
    kelet* c = openWindow("c", kYes);
    declareTabs({"a", "b", "c"});
    activate(c);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(c->isEnabled());
    EXPECT_FALSE(tabEnabled(1));
    EXPECT_FALSE(tabEnabled(2));
    EXPECT_TRUE(tabEnabled(3));
    // The strip as a whole is disabled although the modal window's own tab keeps its enabled flag,
    // so the two are separate states and need separate checks.
    EXPECT_FALSE(main->tab_win->isEnabled());
    EXPECT_FALSE(button("t_exit")->Enabled());
    EXPECT_EQ(button("t_exit")->Image(), QStringLiteral("dis_t_exit"));
    EXPECT_TRUE(main->isEnabled()) << "the other forms stay enabled";
    EXPECT_TRUE(ownState(0) && ownState(1) && ownState(2)) << "their own states are untouched";
    EXPECT_TRUE(windowRegistryState().sw_modaly_win);

    // The modal window opens an ordinary one: every window is available
    // again.
    kelet* d = openWindow("d");
    // c is still open here: the modal state follows the active window and ends with d's
    // activation, without c being closed.
    activate(d);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(tabEnabled(1) && tabEnabled(2));
    EXPECT_TRUE(main->tab_win->isEnabled());
    EXPECT_TRUE(button("t_exit")->Enabled());
    EXPECT_FALSE(windowRegistryState().sw_modaly_win);
}

TEST_F(ModalAndHiddenWindows, AWindowTheHostDisabledStaysDisabledWhenTheModalStateEnds) {
    kelet* a = openWindow("a");
    kelet* b = openWindow("b");
    kelet* c = openWindow("c", kYes);
    declareTabs({"a", "b", "c"});
    // Without the "modal_win " mark in the last argument, enabled_win also writes the window's own
    // state, which is what outlasts the modal state below.
    enabled_win(get_index_arr_window("a"), false, "a", QString());
    EXPECT_FALSE(ownState(0));
    EXPECT_FALSE(tabEnabled(1));
    activate(c);
    // Ending the modal state goes by sw_enabled instead of enabling everything: a, with false,
    // stays disabled, while b, with true, comes back.
    activate(openWindow("d"));
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(tabEnabled(1));
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(tabEnabled(2));
}

TEST_F(ModalAndHiddenWindows, ClosingTheModalWindowGivesTheOthersTheirStateAtTheNextActivation) {
    const struct {
        const char* what;
        bool outOfOrder;
    } cases[] = {{"in order", false}, {"after the first window closed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        windowRegistryState().reset();
        kelet* first = openWindow("first");
        kelet* a = openWindow("a");
        kelet* b = openWindow("b");
        // Closed here, "first" leaves a at position 1 and b at 2, and the modal window lands below
        // them. Left open, it keeps position 0 and the modal window goes to position 3.
        if (c.outOfOrder)
            closeWindow("first");
        // Out of order, the modal window takes the freed position 0 with
        // number 4.
        kelet* modal = openWindow("modal", kYes);
        declareTabs({"a", "b", "modal"});
        activate(modal);
        // A failure here stops the test: had the windows not been disabled, the later checks that
        // they are enabled would pass without proving a thing.
        ASSERT_FALSE(a->isEnabled());
        ASSERT_FALSE(b->isEnabled());
        closeWindow("modal");
        EXPECT_TRUE(windowRegistryState().sw_win_closed);
        // sw_win_closed carries the closing over to this activation, which clears it; the other
        // windows are checked after it, not straight after closeWindow.
        activate(b);
        EXPECT_FALSE(windowRegistryState().sw_win_closed);
        EXPECT_TRUE(a->isEnabled());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_TRUE(tabEnabled(1) && tabEnabled(2));
        remove_tabs();
        // The next case opens the same names again. "first" is already gone in the second case,
        // hence the lookup before closing.
        for (const char* name : {"a", "b", "first"})
            if (getIndexArrWindow(name) >= 0)
                closeWindow(name);
        Q_UNUSED(first);
    }
}

TEST_F(ModalAndHiddenWindows, OneWindowAndItsTabAreEnabledOrDisabledAndTheMenuTreeKeepsItsState) {
    kelet* a = openWindow("a");
    declareTabs({"a"});
    enabled_win(get_index_arr_window("a"), false, "a", QString());
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(tabEnabled(1));
    EXPECT_FALSE(ownState(0));
    enabled_win(get_index_arr_window("a"), true, "a", QStringLiteral("modal_win "));
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(ownState(0)) << "the modal state's calls keep the own state";
    // An unregistered window: only its tab.
    enabled_win(-1, false, "a", QString());
    EXPECT_FALSE(tabEnabled(1));
    EXPECT_TRUE(a->isEnabled());

    Tree& tree = Tree::load();
    // The tree is addressed by its place among the loaded forms, and a request to disable it there
    // leaves it enabled.
    const int16_t treePlace = int16_t(loadedForms().indexOf(&tree));
    enabled_win(treePlace, false, "Tree", QString());
    EXPECT_TRUE(tree.isEnabled());
}

TEST_F(ModalAndHiddenWindows, HidingAndShowingEveryWindowKeepsTheActiveWindowsFocus) {
    kelet* a = openWindow("a");
    kelet* b = openWindow("b");
    kelet* c = openWindow("c");
    activate(b);
    hide_all_kelet_win(kYes);
    for (kelet* screen : {a, b, c})
        EXPECT_TRUE(screen->parentWidget()->isHidden());
    EXPECT_EQ(windowRegistryState().g_hide_active_pos, 1);
    // Another window becomes active while they are hidden, so the show has to use the saved
    // position 1 and not the window that is active now.
    activate(c);
    hide_all_kelet_win(kNo);
    for (kelet* screen : {a, b, c})
        EXPECT_FALSE(screen->parentWidget()->isHidden());
    EXPECT_EQ(main->ActiveForm(), b);
    // -1 means that no position is saved, which is why the second show below leaves the focus on
    // c.
    EXPECT_EQ(windowRegistryState().g_hide_active_pos, -1);
    activate(c);
    hide_all_kelet_win(kNo);
    EXPECT_EQ(main->ActiveForm(), c) << "a second show does not move the focus";
}

TEST_F(ModalAndHiddenWindows, TheActiveWindowIsFoundByItsNumberWhenWindowsClosedOutOfOrder) {
    openWindow("a");
    openWindow("b");
    openWindow("c");
    closeWindow("b");
    // d takes the freed position 1, so positions 0, 1 and 2 hold the numbers 1, 4 and 3. Opening d
    // also makes it the active window.
    kelet* d = openWindow("d");
    // Window 4 stands at position 1, where the numbering by order would not
    // look for it.
    ASSERT_EQ(at(1).num, 4);
    hide_all_kelet_win(kYes);
    EXPECT_EQ(windowRegistryState().g_hide_active_pos, 1);
    hide_all_kelet_win(kNo);
    EXPECT_EQ(main->ActiveForm(), d);
    EXPECT_FALSE(programEndRequested());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ModalAndHiddenWindows, ShowingWithoutARegisteredActiveWindowFocusesNothing) {
    // No window is open, so position 3 is free. The show has to skip the focus and still put the
    // saved position back to -1.
    windowRegistryState().g_hide_active_pos = 3;
    hide_all_kelet_win(kNo);
    EXPECT_FALSE(programEndRequested()) << "no focus for a free position";
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(windowRegistryState().g_hide_active_pos, -1);
}

TEST_F(ModalAndHiddenWindows, NothingHappensForTheScreenPrintTargetOrAnotherLetter) {
    kelet* a = openWindow("a");
    // With this print target the hide request has no effect. It is cleared below, so that the
    // later calls depend on the letter alone.
    reportsState().g_print_target = QStringLiteral("screen");
    hide_all_kelet_win(kYes);
    EXPECT_FALSE(a->parentWidget()->isHidden());
    reportsState().g_print_target.clear();
    hide_or_show_kelet_loop(QStringLiteral("x"));
    EXPECT_FALSE(a->parentWidget()->isHidden());
    hide_or_show_kelet_loop(kYes);
    EXPECT_TRUE(a->parentWidget()->isHidden());
}

TEST_F(ModalAndHiddenWindows, TheReportTabWindowHidesWithTheWindowsAndShowsThemAgainItself) {
    // Report programs' windows: their activation loads the report tab window.
    kelet* a = openWindow("a", QStringLiteral(" "), QStringLiteral("prg"));
    kelet* b = openWindow("b", QStringLiteral(" "), QStringLiteral("prg"));
    activate(a);
    // a is disabled and b is not, so the show below can tell a restored own state from a blanket
    // enabling.
    enabled_win(get_index_arr_window("a"), false, "a", QString());
    frm_print_menu* tabs = &frm_print_menu::get();
    tabs->show();
    // Shown: "כ" hides the report tab window and the windows.
    hide_all_kelet_win(kYes);
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_TRUE(a->parentWidget()->isHidden() && b->parentWidget()->isHidden());
    // Hidden: "ל" shows the windows, each in its own enabled state, and the
    // report tab window over them.
    activate(b);
    simun_active_win_arr_win(1);
    hide_all_kelet_win(kNo);
    EXPECT_FALSE(tabs->isHidden());
    EXPECT_FALSE(a->parentWidget()->isHidden());
    EXPECT_FALSE(b->parentWidget()->isHidden());
    // isHidden() reports a widget's own hidden flag and not its parent's, so the screen and its
    // parent are checked apart.
    EXPECT_FALSE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    // Shown again: "ל" unloads it.
    hide_all_kelet_win(kNo);
    // The second show has unloaded the form, so the tabs pointer must not be used from here on.
    EXPECT_EQ(frm_print_menu::loaded(), nullptr);
    EXPECT_FALSE(windowRegistryState().sw_hiding_all_win);
}

TEST_F(ModalAndHiddenWindows, AReportTabWindowThatWasNotShowingStaysHiddenWhenTheWindowsShowAgain) {
    // A report program's screen loads the tab window without showing it; a
    // report's preview hides the windows and its end shows them again.
    kelet* a = openWindow("a", QStringLiteral(" "), QStringLiteral("prg"));
    activate(a);
    frm_print_menu* tabs = &frm_print_menu::get();
    ASSERT_TRUE(tabs->isHidden());
    hide_all_kelet_win(kYes);
    EXPECT_TRUE(a->parentWidget()->isHidden());
    hide_all_kelet_win(kNo);
    EXPECT_FALSE(a->parentWidget()->isHidden());
    EXPECT_TRUE(tabs->isHidden()) << "shown, it would cover the screen";
    // One show after one hide keeps the form loaded. In the test above it was a second show, with
    // the tab window already showing, that unloaded it.
    EXPECT_EQ(frm_print_menu::loaded(), tabs);
    EXPECT_EQ(main->ActiveForm(), a);
}

TEST_F(ModalAndHiddenWindows, TheTotalsWindowHidesTheWindowsAndGivesBackTheTabBar) {
    kelet* a = openWindow("a");
    // Shown first, so that the hidden state checked below comes from the call.
    main->Toolbar_win->show();
    sw_open_from_frm_total_sh(kYes, 0, false);
    EXPECT_TRUE(a->parentWidget()->isHidden());
    EXPECT_TRUE(main->Toolbar_win->isHidden());
    EXPECT_TRUE(main->Toolbar_main->isHidden());
    sw_open_from_frm_total_sh(kNo, 1, true);
    EXPECT_FALSE(a->parentWidget()->isHidden());
    EXPECT_FALSE(main->Toolbar_win->isHidden());
    EXPECT_FALSE(main->Toolbar_main->isHidden());
}

} // namespace
} // namespace veltra::testing
