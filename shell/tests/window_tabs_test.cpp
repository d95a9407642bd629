// The tab list: declarations with their numbers, labels, placeholders and
// texts, report-window entries, the look-up by window name, the typed
// character of a tab, and the list kept aside while the host hides its
// windows.

#include "shell_test_support.h"

#include "frm_print_menu.h"
#include "mdl_nihul_windows.h"
#include "mdl_tabs.h"
#include "tab_strip.h"

#include "geometry/twips.h"

#include <QFrame>
#include <QLabel>
#include <QToolBar>

namespace veltra::testing {
namespace {

// A declaration's data: number, tab name, program name and text.
QString declaration(int n, const QString& tab_name, const QString& prog_name = QString(),
                    const QString& text = QString()) {
    // The fields have fixed widths: the number right-aligned in characters 0 and 1, the tab name
    // in 2 to 21, the program name in 22 to 41 and the text from 42 on. Tab 4 therefore begins
    // with a blank and "4".
    return QString::number(n).rightJustified(2) + tab_name.leftJustified(20) + prog_name.leftJustified(20) + text;
}

class WindowTabs : public ShellTest {
protected:
    // The tab name is made from the number, "tab4" for 4. A program name matters only to the
    // report case, where it makes the tab a report window's entry.
    void declare(int n, const QString& window, const QString& text = QStringLiteral("text"),
                 const QString& prog_name = QString()) {
        add_tab(QStringLiteral("DEC_TAB"), window.leftJustified(20),
                declaration(n, QStringLiteral("tab") + QString::number(n), prog_name, text));
    }
    // name|caption|shown|enabled of every strip position.
    QStringList strip() const {
        // Position, caption, visibility and enabled state are compared together, so a tab that is
        // in the right place but wrongly shown or disabled also fails.
        QStringList tabs;
        for (int i = 0; i < main->tab_win->count(); ++i)
            tabs << main->tab_win->tabName(i) + QLatin1Char('|') + main->tab_win->tabText(i) + QLatin1Char('|') +
                        (main->tab_win->isTabVisible(i) ? "shown" : "hidden") + QLatin1Char('|') +
                        (main->tab_win->isTabEnabled(i) ? "on" : "off");
        return tabs;
    }
};

TEST_F(WindowTabs, SkippedNumbersGetHiddenPlaceholdersSoTabNStaysAtPositionNMinusOne) {
    declare(1, "orders", "הזמנות");
    declare(4, "stock", "מלאי");
    EXPECT_EQ(strip(), (QStringList{"t_win_1|הזמנות  (1)|shown|on", "t_win_2| |hidden|on", "t_win_3| |hidden|on",
                                    "t_win_4|מלאי  (4)|shown|on"}));
    // The count is the highest number declared, placeholders included: two declarations, 1 and 4,
    // give 4.
    EXPECT_EQ(windowRegistryState().g_num_tabs, 4);
    EXPECT_FALSE(main->Toolbar_win->isHidden()) << "the first tab shows the tab bar";
    // A later declaration of a skipped number takes its placeholder's place.
    declare(2, "prices", "מחירים");
    EXPECT_EQ(strip()[1], QStringLiteral("t_win_2|מחירים  (2)|shown|on"));
    // The placeholder was replaced, not pushed along; a fifth tab would have moved tab 4 away from
    // position 3.
    EXPECT_EQ(main->tab_win->count(), 4);
}

TEST_F(WindowTabs, LabelsAreDigitsThenLettersAndTheTypedCharacterGivesTheNumberBack) {
    // On an empty strip, number 12 brings eleven placeholders with it and stands at position 11.
    // Its label is C, since 10 is A and 11 is B, and the blanks around the text are dropped.
    declare(12, "w12", "  Twelve  ");
    EXPECT_EQ(main->tab_win->tabText(11), QStringLiteral("Twelve  (C)"));
    EXPECT_EQ(tab_label(9), QStringLiteral("9"));
    EXPECT_EQ(tab_label(10), QStringLiteral("A"));
    EXPECT_EQ(tab_label(35), QStringLiteral("Z"));
    // The digits 1 to 9 (49 to 57) give tabs 1 to 9 and the capitals A to Z (65 to 90) give 10 to
    // 35. Codes 97 to 105 give 1 to 9 again, not small letters. The codes just outside these
    // ranges give -1.
    const struct {
        int code;
        int tab;
    } keys[] = {{49, 1}, {57, 9}, {65, 10}, {67, 12}, {90, 35}, {97, 1}, {105, 9},
                {48, -1}, {96, -1}, {91, -1}, {106, -1}, {0, -1}};
    for (const auto& k : keys)
        EXPECT_EQ(get_tab_val(k.code), k.tab) << k.code;
}

TEST_F(WindowTabs, ABlankTextShowsTheTabNameAndANumberNotAboveZeroNamesNoTab) {
    add_tab(QStringLiteral(" DEC_ICON "), QStringLiteral("w").leftJustified(20),
            declaration(1, QStringLiteral("אייקון"), QString(), QStringLiteral("    ")));
    // The list is indexed by tab number from 1, the strip by position from 0, so this same tab is
    // position 0 below.
    const tab_details& tab = windowRegistryState().arr_tabs[1];
    EXPECT_EQ(tab.tab_kind, QStringLiteral("DEC_ICON"));
    EXPECT_EQ(tab.tab_text, QStringLiteral("אייקון").leftJustified(20));
    EXPECT_EQ(main->tab_win->tabText(0), QStringLiteral("אייקון  (1)"));
    // A zero, a negative number and text that is no number are all turned away before anything is
    // stored, so neither the strip nor the count changes.
    for (const char* number : {" 0", "-3", "xx"})
        add_tab(QStringLiteral("DEC_TAB"), QStringLiteral("w"), QString::fromLatin1(number) + QStringLiteral("name"));
    EXPECT_EQ(main->tab_win->count(), 1);
    EXPECT_EQ(windowRegistryState().g_num_tabs, 1);
}

TEST_F(WindowTabs, AReportWindowsTabIsAnEntryOfTheReportTabWindow) {
    declare(1, "orders", "הזמנות");
    declare(2, "report", "דוח", QStringLiteral("rpt01"));
    declare(3, "stock", "מלאי");
    frm_print_menu* report = frm_print_menu::loaded();
    ASSERT_NE(report, nullptr);
    // Entries are indexed by tab number, so entry 2 needs a size of at least 3. These are ASSERTs
    // because the lines below would otherwise reach past the end or through a null pointer.
    ASSERT_GE(report->lbl_tab_print.size(), 3);
    ASSERT_NE(report->lbl_tab_print[2], nullptr);
    EXPECT_EQ(report->lbl_tab_print[2]->text(), QStringLiteral("(2) דוח"));
    // The shape drawn for an entry has to cover exactly the same rectangle as its label.
    EXPECT_EQ(report->shp_tab_print[2]->geometry(), report->lbl_tab_print[2]->geometry());
    EXPECT_EQ(report->current_tab_win(), QStringLiteral("report").leftJustified(20));
    // Entry 2 stands 800 twips below the frame's top.
    EXPECT_EQ(report->lbl_tab_print[2]->y() - report->TabFrame->y(),
              twips::toPixels(800 + twips::fromPixels(report->lbl_tab_print[2]->height()) +
                              twips::fromPixels(main->mdi->height()) / 55));
    // No tab of the strip shows it; the input-window tabs keep their places.
    EXPECT_EQ(strip(), (QStringList{"t_win_1|הזמנות  (1)|shown|on", "t_win_2| |hidden|on", "t_win_3|מלאי  (3)|shown|on"}));
}

TEST_F(WindowTabs, AWindowFindsItsTabByItsPaddedName) {
    declare(1, "abc");
    declare(2, "def");
    EXPECT_EQ(get_win_name_tab(QStringLiteral("def").leftJustified(20)), 2);
    EXPECT_EQ(get_win_name_tab(QStringLiteral("abc").leftJustified(20)), 1);
    // The look-up does not pad the name itself: the caller must pass all twenty characters. 0
    // means no tab, which is free for that use because tabs start at 1.
    EXPECT_EQ(get_win_name_tab(QStringLiteral("abc")), 0);
    EXPECT_EQ(get_win_name_tab(QStringLiteral("ABC").leftJustified(20)), 0);
}

TEST_F(WindowTabs, HiddenModeKeepsTheListAsideAndBringsEveryTabBackWithItsState) {
    declare(1, "orders", "הזמנות");
    declare(3, "stock", "מלאי");
    declare(4, "report", "דוח", QStringLiteral("rpt01"));
    // A state other than the default, so that its return shows it was kept and not merely set
    // anew.
    main->tab_win->setTabEnabled(0, false);
    // A copy by value, which the removal and the restoring below cannot change.
    const QList<tab_details> before = windowRegistryState().arr_tabs;

    // The host's HIDE yes, then no.
    save_last_tabs_details();
    // Must come after the saving, because it empties the strip and sets the count to 0.
    remove_tabs();
    EXPECT_EQ(main->tab_win->count(), 0);
    EXPECT_EQ(windowRegistryState().g_num_tabs, 0);
    EXPECT_TRUE(main->Toolbar_win->isHidden());
    while (main->tab_win->count() > 0)
        main->tab_win->removeTab(0);
    restore_last_tabs_details();

    EXPECT_EQ(windowRegistryState().g_num_tabs, 4);
    // The list kept aside is used up by the restoring, so its own count goes back to 0.
    EXPECT_EQ(windowRegistryState().g_num_last_tabs, 0);
    // Runs over the number 2 as well, which was never declared: its placeholder record must come
    // back like the others, or the later tabs would lose their positions.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const tab_details& tab = windowRegistryState().arr_tabs[i];
        EXPECT_EQ(tab.win_name, before[i].win_name);
        EXPECT_EQ(tab.tab_name, before[i].tab_name);
        EXPECT_EQ(tab.tab_text, before[i].tab_text);
        EXPECT_EQ(tab.prog_name, before[i].prog_name);
        EXPECT_EQ(tab.tab_kind, before[i].tab_kind);
    }
    // The report window's record comes back on the strip too.
    EXPECT_EQ(strip(), (QStringList{"t_win_1|הזמנות  (1)|shown|off", "t_win_2| |hidden|on", "t_win_3|מלאי  (3)|shown|on",
                                    "t_win_4|דוח  (4)|shown|on"}));
}

} // namespace
} // namespace veltra::testing
